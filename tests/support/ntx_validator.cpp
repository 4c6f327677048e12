// Walks a .ntx file page by page from its own bytes and lists every fault.
#include "tests/support/ntx_validator.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace ntx_check {

namespace {

constexpr int kPage = 1024;

// Little-endian: bytes FE 03 give 0x03FE, 1022. The casts stop a byte of 80 hex or more from being
// sign-extended. Callers must make sure that at + 1 lies inside b.
unsigned get16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t get32(const std::string& b, std::size_t at) {
  return get16(b, at) | (static_cast<std::uint32_t>(get16(b, at + 2)) << 16);
}

// One instance serves a whole walk: seen and leaf_depth carry over between the recursive calls.
// key_length and max must hold checked header values before walk starts, as item positions are
// worked out from them.
struct Walker {
  Walker(const std::string& b, Report& rep) : bytes(b), r(rep) {}
  const std::string& bytes;
  Report& r;
  int key_length = 0;
  int max = 0;
  std::set<std::uint32_t> seen;
  int leaf_depth = -1;
  bool allow_empty = false;

  void problem(const std::string& text) {
    if (r.problems.size() < 50) r.problems.push_back(text);
  }

  // Walks the page at offset at depth (0 = root); appends its entries in order.
  void walk(std::uint32_t offset, int depth) {
    std::ostringstream where;
    where << "page " << offset << ": ";
    // Page 0 is the header, so the lowest valid offset is 1024. Past this test the page lies
    // wholly inside bytes.
    if (offset % kPage != 0 || offset < static_cast<std::uint32_t>(kPage) ||
        offset + static_cast<std::size_t>(kPage) > bytes.size()) {
      problem(where.str() + "offset outside the file or off a page boundary");
      return;
    }
    // This also ends the recursion when child offsets form a loop. The page is entered before its
    // contents are checked, so validate counts it as in the tree even if it is broken.
    if (!seen.insert(offset).second) {
      problem(where.str() + "reached twice");
      return;
    }
    const std::size_t base = offset;
    const int count = static_cast<int>(get16(bytes, base));
    if (count > max) {
      problem(where.str() + "count above max");
      return;
    }
    // The offset table must be a permutation of the item slots.
    std::set<unsigned> slots;
    // Storage begins after the 2-byte count and max + 1 offsets of 2 bytes, at 2 * max + 4. With
    // key_length 10 and max 50 that is 104; items are 18 bytes, so the valid offsets run 104, 122
    // and on to 1004.
    for (int j = 0; j <= max; ++j) {
      unsigned off = get16(bytes, base + 2 + 2 * static_cast<std::size_t>(j));
      unsigned first = static_cast<unsigned>(2 * max + 4);
      if (off < first || (off - first) % static_cast<unsigned>(key_length + 8) != 0 ||
          off + static_cast<unsigned>(key_length + 8) > static_cast<unsigned>(kPage)) {
        problem(where.str() + "offset table entry outside the item storage");
        return;
      }
      slots.insert(off);
    }
    if (static_cast<int>(slots.size()) != max + 1) problem(where.str() + "offset table is not a permutation");
    if (count == 0 && !allow_empty && offset != r.root) problem(where.str() + "empty page");

    auto item_at = [&](int j) { return base + get16(bytes, base + 2 + 2 * static_cast<std::size_t>(j)); };
    // Slot 0 decides for the page, and it is read even when count is 0, because an inner page
    // without keys still has one child.
    const bool inner = get32(bytes, item_at(0)) != 0;
    if (static_cast<std::size_t>(depth) >= r.level_items.size()) {
      r.level_items.resize(static_cast<std::size_t>(depth) + 1);
      r.level_offsets.resize(static_cast<std::size_t>(depth) + 1);
    }
    r.level_items[static_cast<std::size_t>(depth)].push_back(count);
    r.level_offsets[static_cast<std::size_t>(depth)].push_back(offset);
    // Slot count holds no key, only the child to the right of the last one. Each child is walked
    // before the key of its slot, which puts entries in key order: with count 2 the sequence is
    // child 0, key 0, child 1, key 1, child 2.
    for (int j = 0; j <= count; ++j) {
      std::uint32_t child = get32(bytes, item_at(j));
      if (inner && child == 0) problem(where.str() + "inner page with a missing child");
      if (!inner && child != 0) problem(where.str() + "leaf item with a child");
      if (inner && child != 0) walk(child, depth + 1);
      if (j < count) {
        Entry e;
        e.recno = static_cast<std::int32_t>(get32(bytes, item_at(j) + 4));
        e.key = bytes.substr(item_at(j) + 8, static_cast<std::size_t>(key_length));
        r.entries.push_back(std::move(e));
      }
    }
    if (!inner) {
      if (leaf_depth < 0) leaf_depth = depth;
      if (leaf_depth != depth) problem(where.str() + "leaf at another depth than the first leaf");
    }
  }
};

}  // namespace

std::string Report::summary() const {
  std::ostringstream out;
  for (const std::string& p : problems) out << p << "\n";
  return out.str();
}

Report validate(const std::string& path, const Expect& expect) {
  Report r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.problems.push_back("cannot open " + path);
    return r;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 2 * static_cast<std::size_t>(kPage) || bytes.size() % kPage != 0) {
    r.problems.push_back("file size is not a whole number of pages (at least two)");
    return r;
  }
  r.file_pages = static_cast<long long>(bytes.size() / kPage);

  // Header.
  const int key_length = static_cast<int>(get16(bytes, 14));
  const int half = static_cast<int>(get16(bytes, 20));
  const int max = static_cast<int>(get16(bytes, 18));
  r.key_length = key_length;
  r.root = get32(bytes, 4);
  r.expr = std::string(bytes.c_str() + 22);
  r.stamp.assign(bytes.begin() + 279, bytes.begin() + 286);
  if (get16(bytes, 0) != 6 || get16(bytes, 2) != 1) r.problems.push_back("header: signature is not 6, 1");
  if (get32(bytes, 8) != 0 || get16(bytes, 16) != 0 || bytes[278] != 0) r.problems.push_back("header: reserved bytes set");
  // 330 is the longest key that leaves half at 1: 1022 / 340 is 3, and (3 - 1) / 2 is 1. At 331
  // the quotient drops to 2 and half to 0.
  if (key_length < 1 || key_length > 330) {
    r.problems.push_back("header: key length outside 1-330");
    return r;
  }
  if (static_cast<int>(get16(bytes, 12)) != key_length + 8) r.problems.push_back("header: item size");
  // A key length of 10 gives 1022 / 20 = 51, half 25 and max 50. A mismatch ends the check, since
  // the walk would look for items in the wrong places.
  if (half != (1022 / (key_length + 10) - 1) / 2 || max != 2 * half) {
    r.problems.push_back("header: half or max");
    return r;
  }
  // The text field runs from byte 22 to 277, 256 bytes, so a string that long has met no zero byte
  // inside it.
  if (r.expr.size() >= 256) r.problems.push_back("header: expression not terminated");
  if (r.stamp[6] != 0) r.problems.push_back("header: seventh stamp byte set");
  const bool stamp_zero = std::all_of(r.stamp.begin(), r.stamp.begin() + 6, [](std::uint8_t b) { return b == 0; });
  if (expect.closed && stamp_zero) r.problems.push_back("header: zero stamp on a closed index");
  if (!expect.closed && !stamp_zero) r.problems.push_back("header: stamp set on an open index");
  for (std::size_t i = 286; i < static_cast<std::size_t>(kPage); ++i) {
    if (bytes[i] != 0) {
      r.problems.push_back("header: bytes after 285 not zero");
      break;
    }
  }

  Walker w(bytes, r);
  w.key_length = key_length;
  w.max = max;
  w.allow_empty = expect.allow_empty_pages;
  w.walk(r.root, 0);

  // Order: by key bytes as unsigned values, then record number.
  for (std::size_t i = 1; i < r.entries.size(); ++i) {
    const Entry& a = r.entries[i - 1];
    const Entry& b = r.entries[i];
    // The keys were all cut to key_length, so one size serves both. Equal keys must have rising
    // record numbers, which also catches the same entry twice in a row.
    int c = std::memcmp(a.key.data(), b.key.data(), a.key.size());
    if (c > 0 || (c == 0 && a.recno >= b.recno)) {
      std::ostringstream out;
      out << "order: entry " << i << " (record " << b.recno << ") not above the one before (record " << a.recno << ")";
      r.problems.push_back(out.str());
      break;
    }
  }
  if (expect.records >= 0) {
    std::map<std::int32_t, int> times;
    for (const Entry& e : r.entries) ++times[e.recno];
    if (static_cast<std::int32_t>(r.entries.size()) != expect.records) {
      r.problems.push_back("entries: " + std::to_string(r.entries.size()) + " instead of " +
                           std::to_string(expect.records));
    }
    // The count alone would miss a record listed twice in place of another: entries 1, 1, 3 number
    // three, but record 1 is found twice. Indexing times adds a zero for a record with no entry.
    for (std::int32_t n = 1; n <= expect.records; ++n) {
      if (times[n] != 1) {
        r.problems.push_back("record " + std::to_string(n) + " reachable " + std::to_string(times[n]) + " times");
        break;
      }
    }
  }
  if (expect.key_of) {
    for (const Entry& e : r.entries) {
      if (e.key != expect.key_of(e.recno)) {
        r.problems.push_back("record " + std::to_string(e.recno) + " has key '" + e.key + "', expected '" +
                             expect.key_of(e.recno) + "'");
        break;
      }
    }
  }
  // The header page is in the file but not in the tree, hence one less.
  if (expect.every_page_reachable && static_cast<long long>(w.seen.size()) != r.file_pages - 1) {
    r.problems.push_back("pages: " + std::to_string(w.seen.size()) + " in the tree, " +
                         std::to_string(r.file_pages - 1) + " in the file");
  }
  return r;
}

}  // namespace ntx_check
