// Opening, selecting and closing indexes: stale tests, index lists, sharing.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "tests/support/console_for_tests.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "ntx_test_util.h"
#include "ntx_walk_util.h"
#include "tests/support/fatal_exit.h"

using namespace fixture;
using namespace ntxtest;

namespace {

class NtxOpen : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    platform::set_file_change_observer([this](const char* what) {
      if (std::string(what) == "truncate") ++builds_;
    });
  }
  void TearDown() override {
    platform::set_file_change_observer(nullptr);
    TempDirTest::TearDown();
  }
  // Every build cuts its file to 0 once; nothing else here truncates.
  int builds() {
    int n = builds_;
    builds_ = 0;
    return n;
  }
  std::vector<std::string> entry_names() {
    std::vector<std::string> out;
    for (Ntobl* x = cur_area->first_index; x; x = x->next) out.push_back(x->name);
    return out;
  }
  int builds_ = 0;
};

// God N 4, Mes N 2, Ngraf N 3: ten records.
void write_grafik() {
  std::vector<Record> recs;
  for (int i = 1; i <= 10; ++i) recs.push_back({false, {"2026", std::to_string(13 - i), std::to_string(i)}});
  write_dbf("grafik.dbf", {{"GOD", 'N', 4, 0, ""}, {"MES", 'N', 2, 0, ""}, {"NGRAF", 'N', 3, 0, ""}}, recs);
}

TEST_F(NtxOpen, MissingIndexIsBuiltOnceAndOpenedInItsOrder) {
  write_grafik();
  Dbfuse("grafik", "grafik", "god+mes+ngraf", 0);
  EXPECT_EQ(builds(), 1);
  EXPECT_STREQ(Ntxkeyexpr(), "god+mes+ngraf");
  // The first record in key order: month 3 is record 10.
  EXPECT_EQ(Dbfrecno(), 10);
  EXPECT_EQ(std::string(Ntxkey()), "202603010");
  Dbf_close(nullptr);
  ntx_check::Report r = expect_valid("grafik.ntx", 10);
  // The stamp written at close is the table's: header bytes 1, 2, 3, 12, 13, 14.
  std::string dbf = file_bytes("grafik.dbf");
  std::vector<std::uint8_t> table_stamp = {static_cast<std::uint8_t>(dbf[1]),  static_cast<std::uint8_t>(dbf[2]),
                                           static_cast<std::uint8_t>(dbf[3]),  static_cast<std::uint8_t>(dbf[12]),
                                           static_cast<std::uint8_t>(dbf[13]), static_cast<std::uint8_t>(dbf[14]), 0};
  EXPECT_EQ(r.stamp, table_stamp);
  Dbfuse("grafik", "grafik", "god+mes+ngraf", 0);
  EXPECT_EQ(builds(), 0);
}

TEST_F(NtxOpen, StaleTests) {
  write_grafik();
  Dbfuse("grafik", nullptr, nullptr, 0);
  Ntxbuild("GOD+MES+NGRAF  ", "grafik", 100, -1);
  // The build marks the table changed: its close gives it a new stamp, which
  // only an index open at that moment receives.
  Ntxuse("grafik", "GOD+MES+NGRAF  ");
  Dbf_close(nullptr);
  builds();
  const struct {
    const char* what;
    std::function<void()> before;
    const char* expr;
    int builds;
  } cases[] = {
      {"same expression in other case and blanks", [] {}, "god+mes+ngraf", 0},
      {"other expression", [] {}, "god+mes", 1},
      {"back to the first expression", [] {}, "god+mes+ngraf", 1},
      {"closed properly again", [] {}, "god+mes+ngraf", 0},
      {"never closed (zero stamp)",
       [] {
         std::string b = file_bytes("grafik.ntx");
         for (int i = 279; i < 285; ++i) b[static_cast<std::size_t>(i)] = 0;
         put_file("grafik.ntx", b);
       },
       "god+mes+ngraf", 1},
      {"table closed without the index: other stamp",
       [] {
         std::string b = file_bytes("grafik.dbf");
         b[13] = static_cast<char>(b[13] + 1);
         put_file("grafik.dbf", b);
       },
       "god+mes+ngraf", 1},
      {"impossible header",
       [] {
         std::string b = file_bytes("grafik.ntx");
         b[14] = 0;  // key length 0
         put_file("grafik.ntx", b);
       },
       "god+mes+ngraf", 1},
      {"file cut inside its header", [] { put_file("grafik.ntx", file_bytes("grafik.ntx").substr(0, 100)); },
       "god+mes+ngraf", 1},
      {"root page outside the file",
       [] {
         std::string b = file_bytes("grafik.ntx");
         b[5] = 0x40;
         put_file("grafik.ntx", b);
       },
       "god+mes+ngraf", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    Dbfuse("grafik", "grafik", c.expr, 0);
    EXPECT_EQ(builds(), c.builds);
    Dbf_close(nullptr);
    expect_valid("grafik.ntx", 10);
  }
}

TEST_F(NtxOpen, ChangedTableClosedWithItsIndexKeepsTheIndexInStep) {
  write_grafik();
  Dbfuse("grafik", "grafik", "god+mes+ngraf", 0);
  cur_db->modified = true;  // the header gets a new date and stamp at close
  Dbf_close(nullptr);
  builds();
  Dbfuse("grafik", "grafik", "god+mes+ngraf", 0);
  EXPECT_EQ(builds(), 0);
}

// A table and its indexes that were only read are opened and closed without
// a single write or sync; the first change of an index zeroes its stamp in
// the file before its page is written, and only that index's.
TEST_F(NtxOpen, ReadingWritesNothingAndTheFirstChangeMarksTheIndexOpen) {
  write_grafik();
  Dbfuse("grafik", "grafik*g2", "god+mes+ngraf*ngraf", 0);
  Dbf_close(nullptr);
  const std::string dbf = file_bytes("grafik.dbf"), ntx = file_bytes("grafik.ntx"), g2 = file_bytes("g2.ntx");
  std::vector<std::string> changes;
  platform::set_file_change_observer([&](const char* what) { changes.push_back(what); });
  Dbfuse("grafik", "grafik*g2", "god+mes+ngraf*ngraf", 0);
  Ntxfind("2026", 1);
  Ntxskip(3);
  Ntxscope("god=2026");
  Ntxselect("g2");
  Ntxbottom();
  Dbf_close(nullptr);
  EXPECT_EQ(changes, std::vector<std::string>{});
  EXPECT_TRUE(file_bytes("grafik.dbf") == dbf);
  EXPECT_TRUE(file_bytes("grafik.ntx") == ntx);
  EXPECT_TRUE(file_bytes("g2.ntx") == g2);

  Dbfuse("grafik", "grafik*g2", "god+mes+ngraf*ngraf", 0);
  Dbfgoto(4);
  Putfld("mes", 0, "55");  // moves the entry of grafik only
  Dbfwrite();
  // The header with a zero stamp and its sync, then the record, then the
  // pages: a crash after the record never leaves the index taken as in step.
  ASSERT_GE(changes.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(changes.begin(), changes.begin() + 3),
            (std::vector<std::string>{"write", "sync", "write"}));
  ntx_check::Expect open;
  open.closed = false;
  open.allow_empty_pages = true;
  expect_valid("grafik.ntx", 10, open);  // a crash now: rebuilt at the next open
  expect_valid("g2.ntx", 10);            // still in step: its stamp kept
  Dbf_close(nullptr);
  platform::set_file_change_observer(nullptr);
  ntx_check::Expect closed;
  closed.allow_empty_pages = true;
  expect_valid("grafik.ntx", 10, closed);
  expect_valid("g2.ntx", 10);
  std::vector<std::string> rebuilt;
  platform::set_file_change_observer([&](const char* what) { rebuilt.push_back(what); });
  Dbfuse("grafik", "grafik*g2", "god+mes+ngraf*ngraf", 0);
  Dbf_close(nullptr);
  EXPECT_EQ(rebuilt, std::vector<std::string>{});  // both in step with the table
}

TEST_F(NtxOpen, IndexListsWithNaturalEntriesAndTheFirstName) {
  write_dbf("kart1.dbf", {{"TAB_N", 'N', 5, 0, ""}, {"FIO", 'C', 20, 0, ""}},
            {{false, {"   42", "Petrov"}}, {false, {"    7", "Ivanov"}}});
  Dbfuse("kart1", "kart1*&2", "tab_n*fio", 0);
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"kart1", "kart12"}));
  EXPECT_EQ(cur_area->cur_index->name, "kart12");
  EXPECT_EQ(std::string(Getfld("fio", 0)).substr(0, 6), "Ivanov");
  Dbf_close(nullptr);
  EXPECT_TRUE(std::filesystem::exists("kart1.ntx"));
  EXPECT_TRUE(std::filesystem::exists("kart12.ntx"));

  Dbfuse("kart1", "kart1**kart12", "tab_n**fio", 0);
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"kart1", "Fikt_area", "kart12"}));
  EXPECT_EQ(builds(), 2);
  // The key expression Tab_n+@3Fio: the zero-filled number and three letters.
  Ntxuse("kart13", "Tab_n+@3Fio");
  EXPECT_EQ(std::string(Ntxkey()), "00007Iva");
  Dbf_close(nullptr);

  // Lists of different lengths open no index; the message waits for a key.
  test_console::reset_console();
  test_console::type_keys("ENTER");
  Dbfuse("kart1", "kart1*kart12", "tab_n", 0);
  EXPECT_EQ(cur_area->first_index, nullptr);
  EXPECT_EQ(test_console::screen_text(23, 0, 33), "Несоответствие списков NTX и VI !");
  EXPECT_EQ(last_key, 13);  // the message waited for the key
  Dbf_close(nullptr);
}

TEST_F(NtxOpen, SelectingAndClosingEntries) {
  write_grafik();
  Dbfuse("grafik", "grafik*0*g2", "god+mes+ngraf**ngraf", 0);
  EXPECT_EQ(Ntxselect("GRAFIK  "), 0);
  EXPECT_EQ(cur_area->cur_index->name, "grafik");
  EXPECT_EQ(Ntxselect("nothing"), 1);
  EXPECT_EQ(cur_area->cur_index->name, "grafik");
  EXPECT_EQ(Ntxselect("Fikt_area"), 0);
  EXPECT_TRUE(cur_area->cur_index->natural());
  EXPECT_EQ(Ntxkeyexpr(), std::string(""));

  test_console::reset_console();
  test_console::type_keys("ENTER");  // "Нет индекса nothing" is reported
  EXPECT_EQ(ntxclose("nothing"), 1);
  std::string g2_before = file_bytes("g2.ntx");
  EXPECT_EQ(ntxclose(nullptr), 0);  // the natural-order entry: no file touched
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"grafik", "g2"}));
  EXPECT_EQ(cur_area->cur_index->name, "grafik");  // the predecessor becomes current
  EXPECT_EQ(file_bytes("g2.ntx"), g2_before);
  EXPECT_EQ(ntxclose("grafik"), 0);
  EXPECT_EQ(cur_area->cur_index->name, "g2");
  // Both were only read: each keeps the stamp it was built with, open or not.
  expect_valid("grafik.ntx", 10);
  expect_valid("g2.ntx", 10);
  Dbf_close(nullptr);
  EXPECT_EQ(Ntxkey(), nullptr);
}

// One open file, one state: an index open in one area is never rebuilt under
// it from another; another expression there gets a private index.
TEST_F(NtxOpen, SecondAreaSharesTheOpenIndex) {
  write_grafik();
  Dbfuse("grafik", "grafik", "god+mes+ngraf", 0);
  builds();
  Dbfuse("grafik", "grafik", "god+mes+ngraf", 0);  // open elsewhere: shared, never rebuilt
  EXPECT_EQ(builds(), 0);
  EXPECT_EQ(Dbfrecno(), 10);
  Dbfuse("grafik", "grafik", "ngraf", 0);
  EXPECT_EQ(builds(), 1);  // the private index
  EXPECT_EQ(Dbfrecno(), 1);
  EXPECT_STREQ(Ntxkeyexpr(), "ngraf");
  Dbf_close(nullptr);
  Dbf_close(nullptr);
  ntx_check::Report r = expect_valid("grafik.ntx", 10);  // only read: its stamp kept
  EXPECT_EQ(r.expr, "god+mes+ngraf");
  Dbf_close(nullptr);
  expect_valid("grafik.ntx", 10);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

// A record appended through one area reaches every index of its table, in
// whichever area it is open: each is in step and opens without a rebuild.
TEST_F(NtxOpen, AppendReachesTheIndexesOfEveryArea) {
  write_grafik();
  Dbfuse("grafik", "grafik", "ngraf", 0);
  Dbfuse("grafik", "g2", "mes", 0);
  Dbfselect("grafik");  // the first area
  Putfld("ngraf", 0, "99");
  Dbfappend();
  Dbf_closeall();
  builds();
  Dbfuse("grafik", "grafik*g2", "ngraf*mes", 0);
  EXPECT_EQ(builds(), 0);
  Dbf_close(nullptr);
  expect_valid("grafik.ntx", 11);
  expect_valid("g2.ntx", 11);
}

// Two areas of one changed table closed a second apart: the second close
// finds the table as the first one stamped it, and both indexes stay in step.
TEST_F(NtxOpen, AreasClosedSecondsApartKeepTheirIndexesInStep) {
  write_grafik();
  int readings = 0;
  platform::set_local_time_source([&readings] {
    platform::LocalTime t{2026, 12, 29, 10, 0, 0, 0};
    t.second = readings++ % 60;  // the clock moves a second at every reading
    return t;
  });
  Dbfuse("grafik", "grafik", "ngraf", 0);  // both indexes are built
  Dbfuse("grafik", "g2", "mes", 0);
  Putfld("ngraf", 0, "98");
  Dbfappend();
  Dbfselect("grafik");
  Putfld("ngraf", 0, "99");
  Dbfappend();
  Dbf_closeall();
  platform::set_local_time_source({});
  builds();
  Dbfuse("grafik", "grafik*g2", "ngraf*mes", 0);
  EXPECT_EQ(builds(), 0);
  Dbf_close(nullptr);
  expect_valid("grafik.ntx", 12);
  expect_valid("g2.ntx", 12);
}

TEST_F(NtxOpen, PackAndZapRebuildTheIndexes) {
  std::vector<Record> recs = kod_records(6, [](int i) { return 10 - i; });
  recs[1].deleted = recs[4].deleted = true;
  write_dbf("t.dbf", kod_fields(), recs);
  Dbfuse("t", "t*0", "kod* ", 0);
  Dbfpack();
  // The list comes back in its order, the same entry current.
  EXPECT_EQ(entry_names(), (std::vector<std::string>{"t", "Fikt_area"}));
  EXPECT_TRUE(cur_area->cur_index->natural());
  Dbf_close(nullptr);
  expect_valid("t.ntx", 4);
  Dbfuse("t", "t", "kod", 0);
  Dbfzap();
  Dbf_close(nullptr);
  ntx_check::Report r = expect_valid("t.ntx", 0);
  EXPECT_EQ(r.file_pages, 2);
}

// A pack in one area rebuilds the table's indexes open in another area too,
// shared or its own, and that area walks the new trees.
TEST_F(NtxOpen, PackRebuildsTheIndexesOfOtherAreas) {
  std::vector<Record> recs = kod_records(6, [](int i) { return 10 - i; });
  recs[1].deleted = recs[4].deleted = true;
  write_dbf("t.dbf", kod_fields(), recs);
  Dbfuse("t", "t", "kod", 0);
  Dbfuse("t", "t*t2", "kod*kod", 0);
  Dbfselect("t");  // the first area
  Dbfpack();
  Dbf_close(nullptr);  // the second area is current now
  for (const char* name : {"t", "t2"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Ntxselect(name), 0);
    EXPECT_EQ(Ntxtop(), 4);  // the smallest key, 4, is record 4 after the pack
  }
  Dbf_close(nullptr);
  expect_valid("t.ntx", 4);
  expect_valid("t2.ntx", 4);
}

// Pack, zap and insert through an area that has no index of its own still
// rebuild the indexes of the table open in another area.
TEST_F(NtxOpen, StructuralChangesThroughAnAreaWithoutIndexes) {
  struct Case {
    const char* name;
    void (*change)();
    std::int32_t recno;  // where the changing area stands afterwards
    std::int32_t records;
    std::vector<int> walk;  // the indexed area's walk afterwards
  };
  const Case cases[] = {
      {"pack", [] { Dbfpack(); }, 0, 4, {4, 3, 2, 1}},
      {"zap", [] { Dbfzap(); }, 0, 0, {}},
      {"insert", [] { Dbfinsert(1); }, 1, 7, {7, 1, 5, 4, 2}},  // the new record 1 holds 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Record> recs = kod_records(6, [](int i) { return 10 - i; });
    recs[1].deleted = recs[4].deleted = true;
    write_dbf("t.dbf", kod_fields(), recs);
    Dbfuse("t", "t", "kod", 0);
    T_obl* indexed = cur_area;
    Dbfuse("t", nullptr, nullptr, 0);
    Putfld("kod", 0, "5");
    c.change();
    EXPECT_EQ(Dbfrecno(), c.recno);
    Dbfselect("t");
    ASSERT_EQ(cur_area, indexed);
    EXPECT_EQ(walk(), c.walk);
    Dbf_closeall();
    expect_valid("t.ntx", c.records);
  }
}

// An index opened in a second area after the first area changed the table
// without it is rebuilt, never taken as in step.
TEST_F(NtxOpen, IndexOpenedAfterAnotherAreaChangedTheTableIsRebuilt) {
  write_dbf("t.dbf", kod_fields(), kod_records(3, [](int i) { return 10 - i; }));
  Dbfuse("t", "t", "kod", 0);
  Dbf_close(nullptr);
  Dbfuse("t", nullptr, nullptr, 0);
  Putfld("kod", 0, "1");
  Dbfappend();
  builds();
  Dbfuse("t", "t", "kod", 0);
  EXPECT_EQ(builds(), 1);
  EXPECT_EQ(walk(), (std::vector<int>{4, 3, 2, 1}));
  Dbf_closeall();
  expect_valid("t.ntx", 4);
}

TEST_F(NtxOpen, UnknownFieldInTheExpressionIsFatal) {
  write_grafik();
  EXPECT_FILE_FATAL(Dbfuse("grafik", "grafik", "god+nothing", 0), "Getfld - Нет поля с указанным именем : nothing", 3,
                    "grafik.dbf");
}

}  // namespace
