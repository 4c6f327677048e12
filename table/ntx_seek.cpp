// Seeking: the first key with a prefix, one record's entry, an entry's place.
//
// Descents start at the root page, read again when another cursor changed
// the file. Pages without entries are passed: a search that ends in an empty
// leaf takes the nearest entry of the pages above it.
#include "table/ntx_seek.h"

#include <algorithm>
#include <cstring>

#include "base/cp866.h"
#include "base/errexit.h"
#include "table/dbf.h"
#include "table/ntx_engine.h"
#include "table/ntx_cursor.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek_box.h"

namespace {

// Real current index of the current area, or null.
Ntobl* current_index() {
  if (!cur_area || !cur_area->cur_index || cur_area->cur_index->natural()) return nullptr;
  return cur_area->cur_index;
}

int compare_prefix(const NtxPage& page, int j, std::string_view text, std::size_t n) {
  return std::memcmp(page.key(j), text.data(), n);
}

// Orders item j against (key over n bytes, recno).
int compare_entry(const NtxPage& page, int j, std::string_view key, std::size_t n, std::int32_t recno) {
  int c = compare_prefix(page, j, key, n);
  if (c != 0) return c;
  const std::int32_t r = page.recno(j);
  return r < recno ? -1 : (r > recno ? 1 : 0);
}

std::size_t compare_length(const Ntobl* x, std::string_view key) {
  return std::min(key.size(), static_cast<std::size_t>(x->header.key_length));
}

}  // namespace

bool ntx_index_empty(Ntobl* x) {
  if (ntx_cursor_fresh(x) != 0) return true;
  return x->root->count == 0 && ntx_child_at(x, x->root.get(), 0) == 0;
}

int key_pos(const NtxPage& page, int count, std::string_view key, std::int32_t recno) {
  const std::size_t n = std::min(key.size(), static_cast<std::size_t>(page.key_length()));
  return 1 + ntx_bisect(count, [&](int j) { return compare_entry(page, j, key, n, recno) <= 0; });
}

int ntx_seek_place(Ntobl* x, std::string_view key, std::int32_t recno) {
  x->anchored = false;
  return ntx_cursor_descend(x, [&](const NtxPage& page, int count) { return key_pos(page, count, key, recno) - 1; });
}

int ntx_key_find(Ntobl* x, std::string_view key, std::int32_t recno, std::uint32_t& offset) {
  if (int r = ntx_seek_place(x, key, recno); r < 0) errmsg("key_find - Ошибка чтения узла..."_cp, -r);
  offset = x->node->offset;
  return x->node->slot + 1;
}

int key_find(std::string_view key, std::uint32_t& offset, std::int32_t recno) {
  Ntobl* x = current_index();
  if (!x) return 0;
  return ntx_key_find(x, key, recno, offset);
}

int ntx_find(Ntobl* x, std::string_view text, bool& found) {
  found = false;
  x->anchored = false;
  if (int err = ntx_cursor_fresh(x)) {
    errmsg("Ntxfind - Ошибка чтения узла..."_cp, err);
    return 0;
  }
  if (ntx_index_empty(x)) return 0;
  const std::size_t n = compare_length(x, text);
  Uzel* equal_node = nullptr;
  int equal_slot = 0;
  // The position becomes the last equal item seen on the way down.
  auto on_equal = [&]() {
    equal_node->slot = equal_slot;
    x->node = equal_node;
    found = true;
    return 1;
  };
  Uzel* node = x->root.get();
  x->node = node;
  for (;;) {
    NtxPage page(node->page.data(), x->header.key_length);
    const int count = node->count;
    const int j = ntx_bisect(count, [&](int k) { return compare_prefix(page, k, text, n) < 0; });
    const bool equal = j < count && compare_prefix(page, j, text, n) == 0;
    if (equal) {
      equal_node = node;
      equal_slot = j;
    }
    const std::uint32_t child = page.child(j);
    if (child == 0) {
      // The leaf: an equal item here is the first equal entry; without one
      // an equal item seen above is.
      if (equal) {
        node->slot = j;
        x->node = node;
        found = true;
        return 1;
      }
      if (equal_node) return on_equal();
      x->node = node;
      if (j < count) {
        node->slot = j;
        return 1;
      }
      if (count > 0) {
        node->slot = count - 1;
        return 1;
      }
      // An empty leaf: the entry just before its place, or the one after.
      node->slot = 0;
      return ntx_cursor_from_gap(x, -1) || ntx_cursor_from_gap(x, 1);
    }
    node->slot = j;
    Uzel* below = ntx_child_node(node);
    if (int err = ntx_read_node(x, below, child)) {
      errmsg("Ntxfind - Ошибка чтения узла..."_cp, err);
      if (equal_node) return on_equal();
      x->node = node;
      if (j < count) return 1;
      return ntx_cursor_from_gap(x, -1);
    }
    node = below;
    x->node = node;
  }
}

int Ntxfind(std::string_view key, int position) {
  ntx_found = 0;
  Ntobl* x = current_index();
  if (!x) return 0;
  bool found = false;
  if (ntx_find(x, key, found) == 0) return 0;
  ntx_found = found ? 1 : 0;
  if (position == 0) return ntx_found;
  Dbfgo(ntx_cursor_recno(x));
  db_eof = 0;
  if (found && Dbfvisible()) return ntx_found = 1;
  if (found) {
    Ntxskip(1);
    const std::size_t n = compare_length(x, key);
    ntx_found = !db_eof && ntx_cursor_on_entry(x) && std::memcmp(ntx_cursor_key(x).data(), key.data(), n) == 0;
    return ntx_found;
  }
  return ntx_found = 0;
}

int ntx_gorec(Ntobl* x, std::string_view key, std::int32_t recno, bool show_box) {
  x->anchored = false;
  if (int err = ntx_cursor_fresh(x)) {
    errmsg("Ntxgorec - Ошибка чтения узла..."_cp, err);
    return 0;
  }
  if (ntx_index_empty(x)) return 0;
  const std::size_t n = compare_length(x, key);
  Uzel* node = x->root.get();
  x->node = node;
  for (;;) {
    NtxPage page(node->page.data(), x->header.key_length);
    const int count = node->count;
    const int j = ntx_bisect(count, [&](int k) { return compare_entry(page, k, key, n, recno) < 0; });
    node->slot = j;
    if (j < count && compare_entry(page, j, key, n, recno) == 0) return 1;
    const std::uint32_t child = page.child(j);
    if (child == 0) break;
    Uzel* below = ntx_child_node(node);
    if (int err = ntx_read_node(x, below, child)) {
      errmsg("Ntxgorec - Ошибка чтения узла..."_cp, err);
      return 0;
    }
    node = below;
    x->node = node;
  }
  // The entry is not in the index: the search stopped in this leaf.
  if (show_box) {
    NtxPage page(node->page.data(), x->header.key_length);
    const int at = std::min(node->slot, node->count - 1);
    std::string stop_key;
    std::int32_t stop_recno = 0;
    if (at >= 0) {
      stop_key.assign(reinterpret_cast<const char*>(page.key(at)), n);
      stop_recno = page.recno(at);
    }
    ntx_show_missing_entry_box({Dbfname(), x->name, recno, std::string(key), stop_key, stop_recno, Dbflastrec()});
  }
  return 0;
}

void Ntxgorec(std::string_view key, std::int32_t recno) {
  if (Ntobl* x = current_index()) ntx_gorec(x, key, recno, true);
}
