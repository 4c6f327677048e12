// A file change that fails (as on a full disk) is reported and never taken
// for success: the table is left as it was, or wholly changed.
#include <gtest/gtest.h>

#include <functional>

#include "dbf_test_util.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/fatal_exit.h"

using namespace fixture;
using namespace tabletest;

namespace {

class DbfFailures : public TempDirTest {
 protected:
  void TearDown() override {
    platform::set_file_change_fault(nullptr);
    platform::reset_keyboard();
    TempDirTest::TearDown();
  }
  // Fails the k-th change of op for every k until op makes no more changes;
  // each time the table must be in one of the two states, and the failure
  // must have been reported with one of the texts given, with the error's code.
  void each_change_failing(const std::function<void()>& op, const std::vector<std::string>& before,
                           const std::vector<std::string>& after, const std::vector<std::string>& reports) {
    for (int k = 1; k < 100; ++k) {
      SCOPED_TRACE("change " + std::to_string(k) + " fails");
      auto recs = people(4);
      recs[2].deleted = true;
      write_dbf("t.dbf", people_fields(), recs);
      Dbfuse("t", nullptr, nullptr, 0);
      Dbfgoto(2);
      int seen = 0;
      platform::set_file_change_fault([&](const char*) { return ++seen == k ? platform::kDosGeneralFailure : 0; });
      test_console::type_keys("ENTER");
      std::string printed;
      {
        fatal_test::ConsoleCapture console;
        op();
        printed = console.take();
      }
      platform::set_file_change_fault(nullptr);
      const bool failed = seen >= k;
      const bool waited = platform::scripted_keys_left() == 0;
      platform::reset_keyboard();
      Dbf_close(nullptr);
      const auto found = tab_numbers("t.dbf", true, true);
      EXPECT_EQ(waited, failed);
      if (failed) {
        bool known = false;
        for (const std::string& text : reports)
          known = known || printed == fatal_test::message_lines(text, platform::kDosGeneralFailure);
        EXPECT_TRUE(known) << printed;
      } else {
        EXPECT_EQ(printed, "");
      }
      if (failed) EXPECT_TRUE(found == before || found == after) << testing::PrintToString(found);
      else EXPECT_EQ(found, after);
      if (!failed) return;
    }
    FAIL() << "never finished";
  }
};

const std::vector<std::string> kBefore = {"1", "2", "*3", "4"};

TEST_F(DbfFailures, Append) {
  each_change_failing([] { Putfld("tab_n", 0, "5"), Dbfappend(); }, kBefore, {"1", "2", "*3", "4", "5"}, {"Dbfappend - Ошибка записи файла..."});
}

TEST_F(DbfFailures, Write) {
  each_change_failing([] { Putfld("tab_n", 0, "7"), Dbfwrite(); }, kBefore, {"1", "7", "*3", "4"}, {"Dbfwrite - Ошибка записи файла..."});
}

TEST_F(DbfFailures, Delete) {
  each_change_failing(Dbfdel, kBefore, {"1", "*2", "*3", "4"}, {"Dbfdel - Ошибка записи файла..."});
}

TEST_F(DbfFailures, Insert) {
  each_change_failing([] { Putfld("tab_n", 0, "9"), Dbfinsert(1); }, kBefore, {"9", "1", "2", "*3", "4"}, {"Dbfinsert - Ошибка записи файла..."});
}

TEST_F(DbfFailures, Pack) {
  each_change_failing(Dbfpack, kBefore, {"1", "2", "4"}, {"Dbfpack - Ошибка записи файла..."});
}

// A pack whose new file is in place but whose directory could not be synced
// is reported, and the table goes on in the new file: what is written
// afterwards must not go to the old, unlinked one.
TEST_F(DbfFailures, PackWithAFailedDirectorySyncGoesOnInTheNewFile) {
  auto recs = people(4);
  recs[2].deleted = true;
  write_dbf("t.dbf", people_fields(), recs);
  Dbfuse("t", nullptr, nullptr, 0);
  platform::set_file_change_fault(
      [](const char* what) { return std::string(what) == "dirsync" ? platform::kDosGeneralFailure : 0; });
  test_console::type_keys("ENTER");
  {
    fatal_test::ConsoleCapture console;
    Dbfpack();
    EXPECT_EQ(console.take(), fatal_test::message_lines("Dbfpack - Ошибка записи файла...", platform::kDosGeneralFailure));
  }
  platform::set_file_change_fault(nullptr);
  Putfld("tab_n", 0, "5");
  Dbfappend();
  Dbf_close(nullptr);
  EXPECT_EQ(tab_numbers("t.dbf", true, true), (std::vector<std::string>{"1", "2", "4", "5"}));
}

TEST_F(DbfFailures, Zap) {
  each_change_failing([] { Dbfzap(); }, kBefore, {}, {"Dbfzap - Ошибка усечения файла..."});
}

}  // namespace
