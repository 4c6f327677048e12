// Building an index: the planned page layouts, the order of writes, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/cp866.h"
#include "base/screen.h"
#include "platform/dos_files.h"
#include "tests/support/console_for_tests.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/sort.h"
#include "ntx_test_util.h"

using namespace fixture;
using namespace ntxtest;

namespace {

class NtxBuild : public TempDirTest {
 protected:
  void TearDown() override {
    platform::set_file_change_observer(nullptr);
    TempDirTest::TearDown();
  }
};

// For 10-byte keys (50 items a page) the worked sizes give these trees.
TEST_F(NtxBuild, PageLayoutsOfTheWorkedSizes) {
  std::vector<int> level3(52, 48);
  for (int i = 0; i < 4; ++i) level3[static_cast<std::size_t>(i)] = 49;
  std::vector<int> leaves2550(51, 49);
  leaves2550[0] = 50;
  const struct {
    int records;
    std::vector<std::vector<int>> levels;
    long long file_pages;
  } cases[] = {
      {0, {{0}}, 2},
      {51, {{1}, {25, 25}}, 4},
      {2550, {{50}, leaves2550}, 53},
      {2551, {{1}, {25, 25}, level3}, 56},
  };
  std::mt19937 rng(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    write_dbf("t.dbf", kod_fields(), kod_records(c.records, [&](int) { return rng() % 100000; }));
    std::filesystem::remove("t.ntx");
    Dbfuse("t", "t", "kod", 0);
    Dbf_close(nullptr);
    ntx_check::Report r = expect_valid("t.ntx", c.records);
    EXPECT_EQ(r.level_items, c.levels);
    EXPECT_EQ(r.file_pages, c.file_pages);
    // The root is written last, behind every other page.
    EXPECT_EQ(r.root, static_cast<std::uint32_t>((c.file_pages - 1) * 1024));
    EXPECT_EQ(r.key_length, 10);
    EXPECT_EQ(r.expr, "kod");
  }
}

// Key orders and sizes that exercise every page size, the two-item pages of
// long keys included; the sort goes through its work file.
// Built through batches small enough to need runs merged in passes, and
// again sorting in memory: the same bytes, and no work file in memory.
TEST_F(NtxBuild, EveryRecordReachableOnceInKeyOrder) {
  const struct {
    int width;
    int records;
    int modulo;  // values repeat: duplicates ordered by record number
  } cases[] = {{10, 3000, 1000000}, {10, 3000, 3}, {36, 1200, 50}, {100, 700, 1000000}, {200, 300, 7}, {250, 41, 5}};
  std::mt19937 rng(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    std::vector<long> values;
    for (int i = 0; i < c.records; ++i) values.push_back(static_cast<long>(rng() % static_cast<unsigned>(c.modulo)));
    // KOD alone gives 10-byte keys; a NAME field widens them.
    const std::size_t name_width = static_cast<std::size_t>(c.width - 10);
    std::vector<FieldSpec> fields = {{"KOD", 'N', 10, 0, ""}};
    if (name_width > 0) fields.push_back({"NAME", 'C', c.width - 10, 0, ""});
    std::vector<Record> recs;
    for (long v : values) {
      std::string s = std::to_string(v);
      Record r{false, {std::string(10 - s.size(), ' ') + s}};
      if (name_width > 0) r.values.push_back("x" + std::string(name_width - 1, ' '));
      recs.push_back(r);
    }
    write_dbf("t.dbf", fields, recs);
    std::filesystem::remove("t.ntx");
    std::filesystem::remove("m.ntx");
    const char* expr = name_width > 0 ? "kod+name" : "kod";
    Dbfuse("t", nullptr, nullptr, 0);
    sort_set_limits(4096, 3);
    ASSERT_EQ(Ntxbuild(expr, "t", 100, -1), 0);
    sort_set_limits(0, 0);
    const std::int64_t work = sort_work_bytes_written();
    ASSERT_EQ(Ntxbuild(expr, "m", 100, -1), 0);
    EXPECT_EQ(sort_work_bytes_written(), work);
    Dbf_close(nullptr);
    EXPECT_TRUE(file_bytes("m.ntx") == file_bytes("t.ntx"));
    ntx_check::Expect e;
    e.key_of = [&](std::int32_t n) {
      std::string key = zero_filled(values[static_cast<std::size_t>(n) - 1]);
      if (name_width > 0) key += "x" + std::string(name_width - 1, ' ');
      return key;
    };
    expect_valid("t.ntx", c.records, e);
  }
}

// The box shows the file being built and a bar of 60 characters once every
// record is read; afterwards the screen and the colours are as before.
TEST_F(NtxBuild, ProgressBoxWhileTheRecordsAreRead) {
  test_console::reset_console();
  write_dbf("t.dbf", kod_fields(), kod_records(7, [](int i) { return i; }));
  Dbfuse("t", nullptr, nullptr, 0);
  const std::string colours = setcolor("");
  std::string title_row, bar_row;
  platform::set_file_change_observer([&](const char* what) {
    if (std::string(what) == "truncate" && title_row.empty()) {
      title_row = test_console::screen_row(22);
      bar_row = test_console::screen_row(23);
    }
  });
  ASSERT_EQ(Ntxbuild("kod", "t", 100, -1), 0);
  EXPECT_NE(title_row.find(" Индексация t.ntx "), std::string::npos) << title_row;
  std::string bar;
  for (int i = 0; i < 60; ++i) bar += "█";
  EXPECT_EQ(bar_row.find(bar), std::string("║   ").size() + 6) << bar_row;
  EXPECT_EQ(bar_row.find(bar + "█"), std::string::npos) << bar_row;
  EXPECT_EQ(test_console::screen_row(22), std::string(80, ' '));
  EXPECT_EQ(setcolor(""), colours);
}

TEST_F(NtxBuild, DeletedRecordsHaveEntries) {
  std::vector<Record> recs = kod_records(5, [](int i) { return 6 - i; });
  recs[1].deleted = recs[3].deleted = true;
  write_dbf("t.dbf", kod_fields(), recs);
  Dbfuse("t", "t", "kod", 0);
  Dbf_close(nullptr);
  ntx_check::Report r = expect_valid("t.ntx", 5);
  EXPECT_EQ(r.entries.front().recno, 5);
}

// The header goes first with root 0 and no stamp; the real header only after
// the data reached the disk. A build cut short before any of its file
// changes is never taken for a finished index: the next open builds it
// again, and nothing of the cut build stays beside it.
TEST_F(NtxBuild, BuildCutShortIsRebuiltOnTheNextOpen) {
  write_dbf("t.dbf", kod_fields(), kod_records(3000, [](int i) { return i * 7 % 1000; }));
  // Count the changing operations of a whole build.
  int operations = 0;
  platform::set_file_change_observer([&](const char*) { ++operations; });
  Dbfuse("t", "t", "kod", 0);
  platform::set_file_change_observer(nullptr);
  Dbf_close(nullptr);
  ASSERT_GT(operations, 5);
  for (int stop = 1; stop <= operations; ++stop) {
    SCOPED_TRACE("ended before change " + std::to_string(stop));
    std::filesystem::remove("t.ntx");
    EXPECT_EXIT(
        {
          int seen = 0;
          platform::set_file_change_observer([&](const char*) {
            if (++seen == stop) std::_Exit(3);
          });
          Dbfuse("t", "t", "kod", 0);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    if (std::filesystem::exists("t.ntx")) {
      // A file that reads as finished (a root and a stamp) must be the whole
      // index: only its last changes (the sync) may be missing.
      ntx_check::Report cut = ntx_check::validate("t.ntx");
      const bool unstamped = std::all_of(cut.stamp.begin(), cut.stamp.end(), [](auto b) { return b == 0; });
      if (cut.root != 0 && !unstamped) expect_valid("t.ntx", 3000);
    }
    Dbfuse("t", "t", "kod", 0);
    Dbf_close(nullptr);
    expect_valid("t.ntx", 3000);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(".")) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"t.dbf", "t.ntx"}));
  }
}

TEST_F(NtxBuild, KeysLongerThanAPageHoldsAreRefused) {
  write_dbf("t.dbf", {{"A", 'C', 200, 0, ""}, {"B", 'C', 200, 0, ""}}, {{false, {"a", "b"}}});
  Dbfuse("t", nullptr, nullptr, 0);
  test_console::reset_console();
  test_console::type_keys("ENTER");  // the refusal is reported
  EXPECT_EQ(Ntxbuild("a+b", "t", 100, -1), -1);
  EXPECT_FALSE(std::filesystem::exists("t.ntx"));
  EXPECT_EQ(Ntxbuild("a+@9b", "t", 100, -1), 0);
  Dbf_close(nullptr);
  expect_valid("t.ntx", 1);
}

}  // namespace
