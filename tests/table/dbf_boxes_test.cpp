// What the user sees while a pack or a long insert runs, and that the screen
// comes back afterwards.
#include <gtest/gtest.h>

#include "dbf_test_util.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"

using namespace fixture;
using namespace tabletest;

namespace {

class DbfBoxes : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    write_dbf("t.dbf", people_fields(), people(6));
    Dbfuse("t", nullptr, nullptr, 0);
    // The screen as it stands when the new table file is put in place.
    platform::set_file_change_observer([this](const char* what) {
      if (std::string(what) == "rename") during_ = test_console::screen_dump();
    });
  }
  void TearDown() override {
    platform::set_file_change_observer(nullptr);
    db_waitmin = 500;
    TempDirTest::TearDown();
  }
  std::string during_;
};

TEST_F(DbfBoxes, PackShowsItsProgressAndPutsTheScreenBack) {
  const std::string before = test_console::screen_dump();
  for (int n : {2, 5}) {
    Dbfgoto(n);
    Dbfdel();
  }
  Dbfpack();
  EXPECT_NE(during_.find("Упаковка t"), std::string::npos) << during_;
  // Four records kept, 60 / 6 = 10 places of the bar for each.
  std::string bar;
  for (int i = 0; i < 40; ++i) bar += "█";
  EXPECT_NE(during_.find(bar), std::string::npos) << during_;
  EXPECT_EQ(during_.find(bar + "█"), std::string::npos) << during_;
  EXPECT_EQ(test_console::screen_dump(), before);
}

TEST_F(DbfBoxes, LongInsertShowsTheWaitingBox) {
  const std::string before = test_console::screen_dump();
  db_waitmin = 5;
  Dbfinsert(2);
  EXPECT_NE(during_.find("Минуточку..."), std::string::npos) << during_;
  EXPECT_EQ(test_console::screen_dump(), before);
  db_waitmin = 7;  // the table now holds 7 records, not more: no box
  during_.clear();
  Dbfinsert(2);
  EXPECT_EQ(during_.find("Минуточку..."), std::string::npos);
}

}  // namespace
