// Index entries following appends and key changes: splits, moves, pages
// emptied by moves, and one table written through two areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "table/dbf.h"
#include "table/dbf_cache.h"
#include "table/dbf_engine.h"
#include "table/ntx.h"
#include "table/ntx_cursor.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "dbf_test_util.h"
#include "ntx_test_util.h"
#include "ntx_walk_util.h"

using namespace fixture;
using namespace ntxtest;
using tabletest::save_and_select;

namespace {

class NtxUpdate : public TempDirTest {
 protected:
  // Two areas of one table with two shared indexes, a filter in one, against
  // a model (below).
  void two_areas_random_run();
  // An empty table KOD N 10 with its index on kod.
  void open_empty() {
    write_dbf("t.dbf", kod_fields(), {});
    Dbfuse("t", "t", "kod", 0);
  }
  static void append(long v) {
    Putfld("kod", 0, std::to_string(v));
    Dbfappend();
  }
  static void rewrite(std::int32_t n, long v) {
    Dbfgoto(n);
    Putfld("kod", 0, std::to_string(v));
    Dbfwrite();
  }
  // The open index, checked: pages emptied by moves allowed.
  static ntx_check::Report check_open(const std::string& path, std::int32_t records,
                                      const std::function<std::string(std::int32_t)>& key_of = nullptr) {
    ntx_check::Expect e;
    e.closed = false;
    e.allow_empty_pages = true;
    e.every_page_reachable = false;
    e.key_of = key_of;
    return expect_valid(path, records, e);
  }
};

TEST_F(NtxUpdate, AscendingAppendsSplitTheLeafThenTheRoot) {
  open_empty();
  for (int i = 1; i <= 51; ++i) append(i);
  ntx_check::Report r = check_open("t.ntx", 51, [](std::int32_t n) { return zero_filled(n); });
  // The root leaf split: the first 25 entries in a new page, the 26th in a
  // new root at the end of the file, the old page keeping 25.
  ASSERT_EQ(r.level_items.size(), 2u);
  EXPECT_EQ(r.level_items[0], (std::vector<int>{1}));
  EXPECT_EQ(r.level_items[1], (std::vector<int>{25, 25}));
  EXPECT_EQ(r.root, static_cast<std::uint32_t>((r.file_pages - 1) * 1024));
  EXPECT_EQ(r.level_offsets[1][0], r.root - 1024);  // the lower half, written just before
  EXPECT_EQ(r.entries[25].recno, 26);
  // Each later split leaves 25 entries behind; the 51st split of a leaf
  // fills the root over its max, which splits into a third level.
  for (int i = 52; i <= 1350; ++i) append(i);
  EXPECT_EQ(check_open("t.ntx", 1350).level_items.size(), 2u);
  append(1351);
  r = check_open("t.ntx", 1351, [](std::int32_t n) { return zero_filled(n); });
  ASSERT_EQ(r.level_items.size(), 3u);
  EXPECT_EQ(r.level_items[0], (std::vector<int>{1}));
  EXPECT_EQ(r.level_items[1], (std::vector<int>{25, 25}));
  // Every key is found, and the walks see every record.
  for (int i = 1; i <= 1351; i += 7) {
    ASSERT_EQ(Ntxfind(zero_filled(i), 1), 1) << i;
    ASSERT_EQ(Dbfrecno(), i);
  }
  EXPECT_EQ(walk().size(), 1351u);
  EXPECT_EQ(walk_back().size(), 1351u);
  Dbf_close(nullptr);
  expect_valid("t.ntx", 1351, {.records = -1, .key_of = nullptr, .every_page_reachable = true,
                                .allow_empty_pages = false, .closed = true});
}

TEST_F(NtxUpdate, EqualKeysAreOrderedByRecordNumber) {
  open_empty();
  for (int i = 1; i <= 120; ++i) append(i % 2 ? 7 : 3);
  ntx_check::Report r = check_open("t.ntx", 120);
  std::vector<int> expected;
  for (int i = 2; i <= 120; i += 2) expected.push_back(i);
  for (int i = 1; i <= 120; i += 2) expected.push_back(i);
  EXPECT_EQ(walk(), expected);
}

TEST_F(NtxUpdate, KeyChangesMoveTheEntryAndUnchangedWritesTouchNothing) {
  write_dbf("t.dbf", kod_fields(), kod_records(200, [](int i) { return i * 10; }));
  Dbfuse("t", "t", "kod", 0);
  const std::string before = file_bytes("t.ntx");
  Dbfgoto(50);
  Dbfwrite();
  EXPECT_EQ(file_bytes("t.ntx"), before);
  const struct {
    std::int32_t recno;
    long to;
  } moves[] = {{50, 5}, {1, 1999}, {120, 1201}, {120, 3}, {200, 2001}, {26, 2000}};
  std::map<std::int32_t, long> keys;
  for (int i = 1; i <= 200; ++i) keys[i] = i * 10;
  for (const auto& m : moves) {
    const long old = keys[m.recno];
    rewrite(m.recno, m.to);
    keys[m.recno] = m.to;
    EXPECT_EQ(Ntxfind(zero_filled(m.to), 1), 1);
    EXPECT_EQ(Dbfrecno(), m.recno);
    EXPECT_EQ(Ntxfind(zero_filled(old), 0), 0) << old;
  }
  check_open("t.ntx", 200, [&](std::int32_t n) { return zero_filled(keys[n]); });
  Dbf_close(nullptr);
}

TEST_F(NtxUpdate, ChangesInTheRootOfAThreeLevelTreeKeepEveryEntryReachable) {
  open_empty();
  for (int i = 1; i <= 1400; ++i) append(i * 2);
  ntx_check::Report r = check_open("t.ntx", 1400);
  ASSERT_EQ(r.level_items.size(), 3u);
  // The root's entries and some of the second level's move far away.
  std::map<std::int32_t, long> keys;
  for (int i = 1; i <= 1400; ++i) keys[i] = i * 2;
  // The root's entry, then entries of the second level and of leaves.
  const std::string bytes = file_bytes("t.ntx");
  auto first_recno_of_page = [&](std::uint32_t page) {
    const auto u = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const std::size_t item = page + (u(page + 2) | (u(page + 3) << 8));
    return static_cast<std::int32_t>(u(item + 4) | (u(item + 5) << 8));
  };
  const std::int32_t in_root = first_recno_of_page(r.root);
  const std::int32_t in_middle = first_recno_of_page(r.level_offsets[1].back());
  long next = 100000;
  // The leaf just before the root's entry empties first, so that the
  // entry's predecessor is the last entry of an inner page.
  for (std::int32_t n = in_root - 25; n < in_root; ++n) {
    rewrite(n, next);
    keys[n] = next++;
  }
  check_open("t.ntx", 1400, [&](std::int32_t n) { return zero_filled(keys[n]); });
  for (std::int32_t n : {in_root, in_middle, first_recno_of_page(r.level_offsets[1][0]), 1, 1399}) {
    rewrite(n, next);
    keys[n] = next;
    next += 3;
  }
  for (std::int32_t n : {in_middle, in_root}) {
    rewrite(n, 1);  // to the front
    keys[n] = 1;
  }
  check_open("t.ntx", 1400, [&](std::int32_t n) { return zero_filled(keys[n]); });
  for (const auto& [n, v] : keys) {
    ASSERT_EQ(Ntxfind(zero_filled(v), 1), 1) << n;
    if (v != 1) {
      ASSERT_EQ(Dbfrecno(), n);
    }
  }
  EXPECT_EQ(walk().size(), 1400u);
}

TEST_F(NtxUpdate, WalksAndSeeksPassPagesEmptiedByMoves) {
  open_empty();
  for (int i = 1; i <= 300; ++i) append(i);
  // Ascending appends leave leaves of 25 between the separators 26, 52, 78,
  // ...: the second and third leaves move behind every other key and stay
  // in the tree empty.
  std::map<std::int32_t, long> keys;
  for (int i = 1; i <= 300; ++i) keys[i] = i;
  for (int i = 27; i <= 77; ++i) {
    if (i == 52) continue;
    rewrite(i, 1000 + i);
    keys[i] = 1000 + i;
  }
  auto key_of = [&](std::int32_t n) { return zero_filled(keys[n]); };
  ntx_check::Report r = check_open("t.ntx", 300, key_of);
  ASSERT_EQ(r.level_items.size(), 2u);
  EXPECT_EQ(r.level_items[1][1], 0);
  EXPECT_EQ(r.level_items[1][2], 0);
  auto in_key_order = [&] {
    std::vector<std::pair<long, int>> order;
    for (const auto& [n, v] : keys) order.push_back({v, n});
    std::sort(order.begin(), order.end());
    std::vector<int> out;
    for (const auto& o : order) out.push_back(o.second);
    return out;
  };
  EXPECT_EQ(walk(), in_key_order());
  EXPECT_EQ(walk_back(), [&] { auto v = in_key_order(); return std::vector<int>(v.rbegin(), v.rend()); }());
  // A seek into an emptied leaf stands on the entry just before its place.
  EXPECT_EQ(Ntxfind(zero_filled(30), 1), 0);
  EXPECT_EQ(Dbfrecno(), 26);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 52);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 78);
  Ntxskip(-1);
  Ntxskip(-1);
  EXPECT_EQ(Dbfrecno(), 26);
  // The separators beside the empty leaves move too (their left subtrees
  // hold nothing), then keys come back into the emptied range.
  for (int n : {52, 26, 78}) {
    rewrite(n, 5000 + n);
    keys[n] = 5000 + n;
  }
  for (int n = 30; n <= 40; ++n) {
    rewrite(n, n);
    keys[n] = n;
  }
  check_open("t.ntx", 300, key_of);
  EXPECT_EQ(walk(), in_key_order());
  EXPECT_EQ(walk_back(), [&] { auto v = in_key_order(); return std::vector<int>(v.rbegin(), v.rend()); }());
  EXPECT_EQ(Ntxfind(zero_filled(26), 1), 0);
  EXPECT_EQ(Dbfrecno(), 30);
}

// One table in two areas, the index shared and a second index only in the
// second area: writes through either area reach every index, and each
// area's walk goes on from where it stood.
TEST_F(NtxUpdate, OneTableWrittenThroughTwoAreas) {
  write_dbf("t.dbf", kod_fields(), kod_records(100, [](int i) { return i * 10; }));
  Dbfuse("t", "t", "kod", 0);                  // area A
  Dbfuse("t", "t*t2", "kod*kod", 0);           // area B: t shared, t2 a second file
  T_obl* b = cur_area;
  Ntxselect("t");
  Ntxfind(zero_filled(500), 1);                // B stands on record 50
  Dbfselect("t");                              // area A
  T_obl* a = cur_area;
  ASSERT_NE(a, b);
  rewrite(51, 5);                              // the record after B's moves to the front
  append(505);                                 // record 101, between 50 and 52
  Dbfgoto(101);
  ASSERT_EQ(Dbfrecno(), 101);
  // B: the next record after 50 is now 101, then 52.
  save_and_select(b);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 101);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 52);
  EXPECT_EQ(Dbflastrec(), 101);
  // B writes: A's index (shared) and B's second index both follow.
  rewrite(52, 1);
  Ntxselect("t2");
  EXPECT_EQ(Ntxtop(), 52);
  save_and_select(a);
  EXPECT_EQ(Ntxtop(), 52);
  Ntxskip(1);
  EXPECT_EQ(Dbfrecno(), 51);
  auto key_of = [](std::int32_t n) {
    if (n == 51) return zero_filled(5);
    if (n == 52) return zero_filled(1);
    if (n == 101) return zero_filled(505);
    return zero_filled(n * 10);
  };
  check_open("t.ntx", 101, key_of);
  check_open("t2.ntx", 101, key_of);
  Dbf_closeall();
  expect_valid("t.ntx", 101, {.records = -1, .key_of = key_of, .every_page_reachable = true,
                               .allow_empty_pages = true, .closed = true});
  expect_valid("t2.ntx", 101);
}

// A step off either end after the entries changed under the cursor (its
// own append, or a write through another area) stays on the record and sets
// only the flag of that end; a record deleted through another area is not
// stayed on.
TEST_F(NtxUpdate, StepsOffTheEndsAfterTheEntriesChanged) {
  enum Change { own_append, other_append, other_delete };
  const struct {
    const char* name;
    std::vector<long> appends;
    Change change;  // the last append, or the deletion of the record stood on
    int step;
    int recno;
  } cases[] = {
      {"own append, forward", {1, 2, 3}, own_append, 1, 3},
      {"own append, back", {3, 2, 1}, own_append, -1, 3},
      {"other area, forward", {2, 3, 1}, other_append, 1, 2},
      {"other area, back", {2, 1, 3}, other_append, -1, 2},
      {"deleted elsewhere, forward", {1, 2, 3}, other_delete, 1, 2},
      {"deleted elsewhere, back", {1, 2, 3}, other_delete, -1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_empty();
    T_obl* a = cur_area;
    const std::size_t before = c.appends.size() - (c.change == other_delete ? 0 : 1);
    for (std::size_t i = 0; i < before; ++i) append(c.appends[i]);
    if (c.step > 0) Ntxbottom();
    else Ntxtop();
    const std::int32_t on = Dbfrecno();
    if (c.change == own_append) {
      append(c.appends.back());
    } else {
      Dbfuse("t", "t", "kod", 0);
      if (c.change == other_append) {
        append(c.appends.back());
      } else {
        Dbfgoto(on);
        Dbfdel();
      }
      save_and_select(a);
    }
    Ntxskip(c.step);
    EXPECT_EQ(db_eof, c.step > 0 ? 1 : 0);
    EXPECT_EQ(db_bof, c.step < 0 ? 1 : 0);
    EXPECT_EQ(Dbfrecno(), c.recno);
    Dbf_closeall();
  }
}

}  // namespace

namespace {

// A long random run of appends, key changes, deletions, seeks and steps,
// each checked against an ordered model, the file checked after each phase.
TEST_F(NtxUpdate, RandomRunAgainstAnOrderedModel) {
  open_empty();
  std::mt19937 rng(20261226);
  std::vector<long> key(1, 0);      // key[n] of record n (1-based)
  std::vector<bool> deleted(1, false);
  auto visible_in_order = [&] {
    std::vector<std::pair<long, int>> order;
    for (std::size_t n = 1; n < key.size(); ++n)
      if (!deleted[n]) order.push_back({key[n], static_cast<int>(n)});
    std::sort(order.begin(), order.end());
    return order;
  };
  auto pick = [&](std::size_t n) { return static_cast<std::int32_t>(rng() % n) + 1; };
  for (int phase = 0; phase < 6; ++phase) {
    for (int op = 0; op < 1500; ++op) {
      const unsigned what = rng() % 10;
      const std::size_t records = key.size() - 1;
      if (what < 3 || records < 5) {
        const long v = static_cast<long>(rng() % 400);
        append(v);
        key.push_back(v);
        deleted.push_back(false);
      } else if (what < 6) {
        const std::int32_t n = pick(records);
        const long v = static_cast<long>(rng() % 400);
        rewrite(n, v);
        key[static_cast<std::size_t>(n)] = v;
        deleted[static_cast<std::size_t>(n)] = false;
      } else if (what < 7) {
        const std::int32_t n = pick(records);
        Dbfgoto(n);
        Dbfdel();
        deleted[static_cast<std::size_t>(n)] = true;
      } else if (what < 8) {
        const long v = static_cast<long>(rng() % 420);
        int lowest = 0;
        for (std::size_t n = 1; n < key.size() && !lowest; ++n)
          if (!deleted[n] && key[n] == v) lowest = static_cast<int>(n);
        ASSERT_EQ(Ntxfind(zero_filled(v), 1), lowest ? 1 : 0) << "seek " << v;
        if (lowest) {
          ASSERT_EQ(Dbfrecno(), lowest) << "seek " << v;
        }
      } else {
        const auto order = visible_in_order();
        if (order.empty()) continue;
        std::size_t at = rng() % order.size();
        Dbfgoto(order[at].second);
        const int dir = rng() % 2 ? 1 : -1;
        for (int k = 0; k < 4; ++k) {
          Ntxskip(dir);
          const bool past = dir > 0 ? at + 1 >= order.size() : at == 0;
          if (past) {
            ASSERT_EQ(dir > 0 ? db_eof : db_bof, 1);
            ASSERT_EQ(Dbfrecno(), order[at].second);
            break;
          }
          at = dir > 0 ? at + 1 : at - 1;
          ASSERT_EQ(Dbfrecno(), order[at].second) << "phase " << phase << " op " << op;
        }
      }
    }
    check_open("t.ntx", static_cast<std::int32_t>(key.size() - 1),
               [&](std::int32_t n) { return zero_filled(key[static_cast<std::size_t>(n)]); });
    std::vector<int> expected;
    for (const auto& o : visible_in_order()) expected.push_back(o.second);
    ASSERT_EQ(walk(), expected) << "phase " << phase;
  }
  Dbf_close(nullptr);
  expect_valid("t.ntx", static_cast<std::int32_t>(key.size() - 1),
                                     {.records = -1, .key_of = nullptr, .every_page_reachable = false,
                                      .allow_empty_pages = true, .closed = true});
}

}  // namespace

namespace {

// The second area opens the index file with another expression and gets a
// private index: writes through the first area reach it too.
TEST_F(NtxUpdate, PrivateIndexOfASecondAreaFollowsWrites) {
  std::vector<Record> recs;
  for (int i = 1; i <= 60; ++i) recs.push_back({false, {std::to_string(i), "n" + std::to_string(100 + i)}});
  write_dbf("t.dbf", {{"KOD", 'N', 10, 0, ""}, {"NAM", 'C', 5, 0, ""}}, recs);
  Dbfuse("t", "t", "kod", 0);
  T_obl* a = cur_area;
  Dbfuse("t", "t", "nam", 0);
  T_obl* b = cur_area;
  EXPECT_EQ(walk().size(), 60u);
  Ntxfind("n130", 1);
  save_and_select(a);
  Putfld("kod", 0, "61");
  Putfld("nam", 0, "a0");
  Dbfappend();
  Dbfgoto(31);
  Putfld("nam", 0, "zz");
  Dbfwrite();
  save_and_select(b);
  Ntxskip(1);  // from n130 (record 30): record 31 moved away, 32 follows
  EXPECT_EQ(Dbfrecno(), 32);
  EXPECT_EQ(Ntxtop(), 61);
  EXPECT_EQ(Ntxbottom(), 31);
  EXPECT_EQ(walk().size(), 61u);
  Dbf_close(nullptr);
  Dbf_close(nullptr);
  expect_valid("t.ntx", 61);
}

}  // namespace

namespace {

// Two areas on one table, both with the two indexes of its file (shared), the
// second with a natural-order entry and a filter: appends, key changes,
// deletions, inserts, packs, a zap, seeks, scoped walks and steps through
// either area, each checked against a model; after each phase both files are
// checked and every walk of both areas compared.
void NtxUpdate::two_areas_random_run() {
  write_dbf("t.dbf", {{"KOD", 'N', 20, 0, ""}, {"NAM", 'C', 40, 0, ""}}, {});
  struct Rec {
    long kod;
    std::string nam;
    bool del;
  };
  struct Area {
    T_obl* area = nullptr;
    bool filtered = false;
    std::string index;  // the current index
    bool known = false;  // the entry the cursor stands on is (key, recno)
    std::string key;
    int recno = 0;
    int eof = 0, bof = 0;
  };
  std::vector<Rec> recs;
  Dbfuse("t", "t1*t2", "kod*nam+kod", 0);
  Area areas[2];
  areas[0].area = cur_area;
  areas[0].filtered = false;
  areas[0].index = "t2";
  Dbfuse("t", "t2*0*t1", "nam+kod* *kod", 0);
  Dbffilter("NAM!=b");
  areas[1].area = cur_area;
  areas[1].filtered = true;
  areas[1].index = "t1";
  std::mt19937 rng(20261226);
  auto rnd = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const char* names[] = {"a", "b", "ab", "ba", "c", "abc"};
  auto key_of = [&](const std::string& index, int n) {
    const Rec& r = recs[static_cast<std::size_t>(n) - 1];
    std::string nam = r.nam + std::string(40 - r.nam.size(), ' ');
    return index == "t1" ? zero_filled(r.kod, 20) : nam + zero_filled(r.kod, 20);
  };
  using Entry = std::pair<std::string, int>;
  // The entries of each index in order: kept up to date as records are
  // added and changed, made again when records are renumbered.
  std::map<std::string, std::vector<Entry>> orders;
  auto order = [&](const std::string& index) -> const std::vector<Entry>& {
    if (auto it = orders.find(index); it != orders.end()) return it->second;
    std::vector<Entry>& out = orders[index];
    for (int n = 1; n <= static_cast<int>(recs.size()); ++n) out.push_back({key_of(index, n), n});
    std::sort(out.begin(), out.end());
    return out;
  };
  auto entry_in = [&](int n, bool add) {
    for (auto& [index, o] : orders) {
      const Entry e{key_of(index, n), n};
      if (add) o.insert(std::upper_bound(o.begin(), o.end(), e), e);
      else o.erase(std::lower_bound(o.begin(), o.end(), e));
    }
  };
  auto visible = [&](const Area& s, int n) {
    const Rec& r = recs[static_cast<std::size_t>(n) - 1];
    return !r.del && !(s.filtered && r.nam == "b");
  };
  auto go = [&](Area& s) {
    save_and_select(s.area);
    return &s;
  };
  auto stand = [&](Area& s, int n) {
    s.known = true;
    s.key = key_of(s.index, n);
    s.recno = n;
  };
  auto put = [&](long kod, const std::string& nam) {
    Putfld("kod", 0, std::to_string(kod));
    Putfld("nam", 0, nam);
  };
  auto forget = [&] {
    for (Area& s : areas) s.known = false;
  };
  // One step of the model in the area's current order.
  auto model_step = [&](Area& s, int dir) {
    if ((dir > 0 && s.eof) || (dir < 0 && s.bof)) return;
    const std::vector<Entry>& o = order(s.index);
    const Entry at{s.key, s.recno};
    auto shown = [&](const Entry& e) { return visible(s, e.second); };
    auto first = std::find_if(o.begin(), o.end(), shown);
    auto last = std::find_if(o.rbegin(), o.rend(), shown);
    if (first == o.end()) {
      s.eof = s.bof = 1;
      s.known = false;
      return;
    }
    if (dir > 0) {
      auto it = std::find_if(std::upper_bound(o.begin(), o.end(), at), o.end(), shown);
      s.eof = it == o.end();
      s.bof = 0;
      stand(s, it == o.end() ? last->second : it->second);
    } else {
      auto it = std::find_if(std::make_reverse_iterator(std::lower_bound(o.begin(), o.end(), at)), o.rend(), shown);
      s.eof = 0;
      s.bof = it == o.rend();
      stand(s, it == o.rend() ? first->second : it->second);
    }
  };
  auto expect_at = [&](const Area& s, const char* what) {
    if (s.eof && s.bof) {
      ASSERT_TRUE(db_eof && db_bof) << what;
      return;
    }
    ASSERT_EQ(db_eof, s.eof) << what;
    ASSERT_EQ(db_bof, s.bof) << what;
    ASSERT_EQ(Dbfrecno(), s.recno) << what;
  };
  auto visible_walk = [&](const Area& s, const std::string& index) {
    std::vector<int> out;
    for (const Entry& e : order(index))
      if (visible(s, e.second)) out.push_back(e.second);
    return out;
  };
  for (int phase = 0; phase < 6; ++phase) {
    for (int op = 0; op < 1000; ++op) {
      if (HasFatalFailure()) return;
      Area& s = *go(areas[rnd(2)]);
      const int records = static_cast<int>(recs.size());
      const unsigned what = static_cast<unsigned>(rnd(1000));
      SCOPED_TRACE(::testing::Message() << "phase " << phase << " op " << op << " what " << what);
      if (what < 250 || records < 5) {
        Rec r{static_cast<long>(rnd(300)), names[rnd(6)], false};
        put(r.kod, r.nam);
        Dbfappend();
        recs.push_back(r);
        entry_in(static_cast<int>(recs.size()), true);
        stand(s, static_cast<int>(recs.size()));
        s.eof = s.bof = 0;
      } else if (what < 500) {
        const int n = static_cast<int>(rnd(static_cast<std::size_t>(records))) + 1;
        Dbfgoto(n);
        Rec& r = recs[static_cast<std::size_t>(n) - 1];
        entry_in(n, false);
        if (rnd(3)) r.kod = static_cast<long>(rnd(300));
        if (rnd(3)) r.nam = names[rnd(6)];
        r.del = false;
        entry_in(n, true);
        put(r.kod, r.nam);
        Dbfwrite();
        stand(s, n);
        s.eof = s.bof = 0;
      } else if (what < 600) {
        const int n = static_cast<int>(rnd(static_cast<std::size_t>(records))) + 1;
        Dbfgoto(n);
        Dbfdel();
        recs[static_cast<std::size_t>(n) - 1].del = true;
        stand(s, n);
        s.eof = s.bof = 0;
      } else if (what < 603) {
        Dbfpack();
        std::vector<Rec> kept;
        for (const Rec& r : recs)
          if (!r.del) kept.push_back(r);
        recs = kept;
        orders.clear();
        forget();
      } else if (what < 606) {
        const int n = static_cast<int>(rnd(static_cast<std::size_t>(records) + 2));
        Rec r{static_cast<long>(rnd(300)), names[rnd(6)], false};
        put(r.kod, r.nam);
        Dbfinsert(n);
        int place = n < 1 ? 1 : n;
        if (records == 0) place = 1;
        else if (place >= records) place = records;
        recs.insert(recs.begin() + (place - 1), r);
        orders.clear();
        forget();
      } else if (what < 607 && phase == 3) {
        Dbfzap();
        recs.clear();
        orders.clear();
        forget();
      } else if (what < 700) {
        // A seek of the current index: a key prefix of some record, or of none.
        const int n = static_cast<int>(rnd(static_cast<std::size_t>(records))) + 1;
        std::string text = key_of(s.index, n);
        if (rnd(4) == 0) text = key_of(s.index == "t1" ? "t2" : "t1", n);
        text.resize(1 + rnd(text.size()));
        const std::vector<Entry>& o = order(s.index);
        auto begins = [&](const Entry& e) { return e.first.compare(0, text.size(), text) == 0; };
        auto first = std::find_if(o.begin(), o.end(), begins);
        int expect = 0;
        if (!s.known) s.bof = db_bof;  // a seek leaves it as it is
        s.known = false;
        s.eof = 0;
        if (first != o.end()) {
          stand(s, first->second);
          if (visible(s, first->second)) expect = 1;
          else {
            model_step(s, 1);
            expect = s.known && !s.eof && begins({s.key, s.recno}) ? 1 : 0;
          }
        }
        ASSERT_EQ(Ntxfind(text, 1), expect) << "seek '" << text << "'";
        if (first == o.end()) continue;
        expect_at(s, "seek");
      } else if (what < 730) {
        // A scoped walk of the current index.
        const int n = static_cast<int>(rnd(static_cast<std::size_t>(records))) + 1;
        const int m = static_cast<int>(rnd(static_cast<std::size_t>(records))) + 1;
        std::string low = key_of(s.index, n), high = key_of(s.index, m);
        // Bounds of one length, the low one not above the high one.
        low.resize(1 + rnd(low.size()));
        high.resize(low.size());
        if (high < low) std::swap(low, high);
        const bool ranged = rnd(2) != 0;
        std::vector<int> expected;
        for (const Entry& e : order(s.index)) {
          const bool in = ranged ? e.first.compare(0, low.size(), low) >= 0 && e.first.compare(0, high.size(), high) <= 0
                                 : e.first.compare(0, low.size(), low) == 0;
          if (in && visible(s, e.second)) expected.push_back(e.second);
        }
        std::vector<int> got;
        Ntxscope(("s=" + low + (ranged ? "=" + high : std::string())).c_str());
        for (; !db_eof; Ntxskip(1)) got.push_back(Dbfrecno());
        std::vector<int> back;
        for (Ntxbottom(); !db_bof && !db_eof; Ntxskip(-1)) back.push_back(Dbfrecno());
        Ntxscope("");
        ASSERT_EQ(got, expected) << "scope '" << low << "' '" << high << "' " << ranged;
        std::reverse(back.begin(), back.end());
        ASSERT_EQ(back, expected) << "scope back '" << low << "' '" << high << "' " << ranged;
        s.known = false;
      } else if (what < 760) {
        s.index = s.index == "t1" ? "t2" : "t1";
        ASSERT_EQ(Ntxselect(s.index), 0);
        s.known = false;
      } else if (what < 780) {
        const std::vector<int> w = visible_walk(s, s.index);
        const bool top = rnd(2) != 0;
        if (top) Ntxtop();
        else Ntxbottom();
        if (w.empty()) {
          ASSERT_TRUE(db_eof) << "top/bottom of nothing";
          s.known = false;
          continue;
        }
        stand(s, top ? w.front() : w.back());
        s.eof = s.bof = 0;
        expect_at(s, top ? "top" : "bottom");
      } else {
        if (records == 0) continue;
        if (!s.known) {
          const int n = static_cast<int>(rnd(static_cast<std::size_t>(records))) + 1;
          Dbfgoto(n);
          stand(s, n);
          s.eof = s.bof = 0;
        }
        const int dir = rnd(2) ? 1 : -1;
        for (int k = 0; k < 4 && s.known; ++k) {
          Ntxskip(dir);
          model_step(s, dir);
          expect_at(s, dir > 0 ? "step forward" : "step back");
        }
      }
    }
    forget();
    auto key_t1 = [&](std::int32_t n) { return key_of("t1", n); };
    auto key_t2 = [&](std::int32_t n) { return key_of("t2", n); };
    check_open("t1.ntx", static_cast<std::int32_t>(recs.size()), key_t1);
    check_open("t2.ntx", static_cast<std::int32_t>(recs.size()), key_t2);
    for (Area& s : areas) {
      go(s);
      for (const char* index : {"t1", "t2"}) {
        SCOPED_TRACE(::testing::Message() << "phase " << phase << " " << index);
        ASSERT_EQ(Ntxselect(index), 0);
        std::vector<int> expected = visible_walk(s, index);
        ASSERT_EQ(walk(), expected);
        std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(walk_back(), expected);
      }
      Ntxselect(s.index);
    }
  }
  Dbf_closeall();
  for (const char* file : {"t1.ntx", "t2.ntx"})
    expect_valid(file, static_cast<std::int32_t>(recs.size()),
                 {.records = -1, .key_of = nullptr, .every_page_reachable = false, .allow_empty_pages = true,
                  .closed = true});
}

TEST_F(NtxUpdate, TwoAreasTwoIndexesRandomRun) { two_areas_random_run(); }

// The same with room for only three blocks of records and three inner pages
// in memory: blocks and pages are dropped and read again all the time.
TEST_F(NtxUpdate, TwoAreasTwoIndexesRandomRunWithTinyCaches) {
  dbf_cache_set_limit(3 * 2100);
  ntx_set_page_limit(3);
  two_areas_random_run();
  dbf_cache_set_limit(0);
  ntx_set_page_limit(0);
}

}  // namespace
