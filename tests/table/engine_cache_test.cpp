// The records and index pages that the areas of one open file share in
// memory: every change through one area is seen at once through the other,
// with room for many blocks and pages and with room for only a few, and a
// table or index changed between two runs is read afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dbf_test_util.h"
#include "ntx_test_util.h"
#include "table/dbf.h"
#include "table/dbf_cache.h"
#include "table/dbf_engine.h"
#include "table/ntx.h"
#include "table/ntx_cursor.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

using namespace fixture;
using namespace tabletest;

namespace {

// Room for so many blocks of the tables here (block_recs 4) and pages.
struct CacheRoom {
  const char* name;
  std::size_t blocks;  // 0: the default
  std::size_t pages;
};
const CacheRoom kRooms[] = {{"default room", 0, 0}, {"two blocks, two pages", 2, 2}};

class EngineCache : public TempDirTest {
 protected:
  void TearDown() override {
    dbf_cache_set_limit(0);
    ntx_set_page_limit(0);
    Dbf_closeall();
    TempDirTest::TearDown();
  }
  static void use_room(const CacheRoom& room) {
    // Blocks of 4 records of the people table (record length 26).
    dbf_cache_set_limit(room.blocks * 4 * 26);
    ntx_set_page_limit(room.pages);
  }
  // Tab_n of every visible record in the current area's order.
  static std::vector<std::string> walk() {
    std::vector<std::string> out;
    for (Ntxtop(); !db_eof; Ntxskip(1)) out.push_back(value("tab_n"));
    return out;
  }
};

// A write, a delete, an append, an insert, a pack and a zap through the first
// area, each looked at through the second (natural order, then key order)
// right after.
TEST_F(EngineCache, ChangesThroughOneAreaAreSeenAtOnceThroughTheOther) {
  struct Step {
    const char* what;
    std::function<void()> change;            // through the first area
    std::vector<std::string> natural, keyed;  // what the second area then walks
  };
  auto put = [](int n, const char* fam) {
    Dbfgoto(n);
    Putfld("fam", 0, fam);
    Dbfwrite();
  };
  const std::vector<Step> steps = {
      {"write", [&] { put(3, "A"); }, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"3", "1", "10", "2", "4", "5", "6", "7", "8", "9"}},
      {"delete", [] { Dbfgoto(10); Dbfdel(); }, {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {"3", "1", "2", "4", "5", "6", "7", "8", "9"}},
      {"append",
       [] {
         Putfld("tab_n", 0, "11");
         Putfld("fam", 0, "B");
         Dbfappend();
       },
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11"}, {"3", "11", "1", "2", "4", "5", "6", "7", "8", "9"}},
      {"insert",
       [] {
         Putfld("tab_n", 0, "12");
         Putfld("fam", 0, "F0");
         Dbfinsert(2);
       },
       {"1", "12", "2", "3", "4", "5", "6", "7", "8", "9", "11"},
       {"3", "11", "12", "1", "2", "4", "5", "6", "7", "8", "9"}},
      {"pack", [] { Dbfpack(); }, {"1", "12", "2", "3", "4", "5", "6", "7", "8", "9", "11"},
       {"3", "11", "12", "1", "2", "4", "5", "6", "7", "8", "9"}},
      {"zap", [] { Dbfzap(); }, {}, {}},
  };
  for (const CacheRoom& room : kRooms) {
    SCOPED_TRACE(room.name);
    use_room(room);
    write_dbf("t.dbf", people_fields(), people(10));
    Dbfuse("t", "t", "fam", 4);
    T_obl* first = cur_area;
    Dbfuse("t", nullptr, nullptr, 4);
    T_obl* second = cur_area;
    Dbfuse("t", "t", "fam", 4);
    T_obl* keyed = cur_area;
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      // Everything read first, so that each area holds what it read.
      save_and_select(second);
      walk();
      save_and_select(keyed);
      walk();
      save_and_select(first);
      s.change();
      save_and_select(second);
      EXPECT_EQ(walk(), s.natural);
      save_and_select(keyed);
      EXPECT_EQ(walk(), s.keyed);
    }
    Dbf_closeall();
    ntxtest::expect_valid("t.ntx", 0);
  }
}

// Between two runs another program puts other data into the same files (the
// same inodes): the next open reads the table and its index afresh.
TEST_F(EngineCache, FilesChangedBetweenRunsAreReadAfresh) {
  namespace fs = std::filesystem;
  // Two versions of the table with their indexes, built one after another.
  auto make = [&](int from) {
    std::vector<Record> recs;
    for (int i = 0; i < 300; ++i) {
      std::string tab = std::to_string(from + i);
      recs.push_back({false, {std::string(5 - tab.size(), ' ') + tab, "F" + std::to_string(from + i), "0"}});
    }
    write_dbf("t.dbf", people_fields(), recs);
    fs::remove("t.ntx");
    Dbfuse("t", "t", "tab_n", 4);
    Dbf_close(nullptr);
  };
  make(50000);
  fs::copy_file("t.dbf", "b.dbf");
  fs::copy_file("t.ntx", "b.ntx");
  make(10000);
  for (const CacheRoom& room : kRooms) {
    SCOPED_TRACE(room.name);
    use_room(room);
    Dbfuse("t", "t", "tab_n", 4);
    EXPECT_EQ(Ntxfind("10123", 1), 1);
    EXPECT_EQ(walk().front(), "10000");
    Dbf_close(nullptr);
    // Written over in place, as another program would.
    fs::copy_file("b.dbf", "t.dbf", fs::copy_options::overwrite_existing);
    fs::copy_file("b.ntx", "t.ntx", fs::copy_options::overwrite_existing);
    Dbfuse("t", "t", "tab_n", 4);
    EXPECT_EQ(Ntxfind("10123", 1), 0);
    EXPECT_EQ(Ntxfind("50123", 1), 1);
    EXPECT_EQ(value("fam"), "F50123");
    const std::vector<std::string> all = walk();
    ASSERT_EQ(all.size(), 300u);
    EXPECT_EQ(all.front(), "50000");
    EXPECT_EQ(all.back(), "50299");
    Dbf_close(nullptr);
    make(10000);
  }
}

}  // namespace
