// The F2 key of the protocol forms: the record saved, then computed into a
// fresh protocol file and shown; a refused save computes nothing.
#include "payroll/record_protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "tests/payroll/payroll_dir_test.h"

namespace {

int g_calls = 0;
std::int16_t g_first_seen = -1;

// Writes one line per call: the record's field as written.
int routine(int file, std::int16_t& first) {
  ++g_calls;
  g_first_seen = first;
  first = 1;
  platform::write_text(file, std::string("\nA=") + Getfld("A", 0));
  return 0;
}

class RecordProtocol : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    g_calls = 0;
    g_first_seen = -1;
    std::filesystem::create_directories("1126");
    fixture::write_dbf("1126/t.dbf", {{"A", 'C', 5, 0, ""}}, {{false, {"old  "}}});
    Dbfuse("1126\\t", nullptr, nullptr, 0);
    Dbfgo(1);
    Dbfread();
    // A form of one mandatory field bound to A, over the table.
    cr_onef(form_, SL_FN, "A");
    cr_onef(form_, SL_FD, "5");
    cr_onef(form_, SL_F0, "x1");
    cr_onef(form_, SL_FB, "x1");
    tbl_name = "1126\\t";
    ed_mode = 1;
    frm_modified = 1;
    frm_repaint = 0;
  }
  void TearDown() override {
    frm_free(form_);
    tbl_name.clear();
    PayrollDirTest::TearDown();
  }
  frm_rec* form_ = nullptr;
};

TEST_F(RecordProtocol, RefusedSaveComputesNothing) {
  int verdict = 0;
  save_and_show_protocol(form_, verdict, "p.prn", routine);
  EXPECT_EQ(verdict, 10);
  EXPECT_EQ(frm_repaint, 1);
  EXPECT_EQ(g_calls, 0);
  EXPECT_FALSE(std::filesystem::exists("1126/p.prn"));
  EXPECT_EQ(test_console::screen_now().text(23, 0, 28), "Обязателен ввод значения !!!");
  EXPECT_EQ(std::string(Getfld("A", 0)), "old  ");
}

TEST_F(RecordProtocol, SavedRecordComputedIntoAFreshFileAndShown) {
  fixture::put_file("1126/p.prn", "an older protocol, longer than the new one");
  *frm_item_ref(form_, SL_VAL, 1) = "new  ";
  test_console::type_keys("ESC");
  int verdict = 0;
  save_and_show_protocol(form_, verdict, "p.prn", routine);
  EXPECT_EQ(platform::scripted_keys_left(), 0);  // the viewer took the Esc
  EXPECT_EQ(verdict, 10);
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_first_seen, 0);
  EXPECT_EQ(fixture::file_bytes("1126/p.prn"), "\r\nA=new  ");
  EXPECT_EQ(frm_modified, 0);
  // The screen as it was before the viewer.
  EXPECT_EQ(test_console::screen_now().text(1, 0, 10), std::string(10, ' '));
}

TEST_F(RecordProtocol, AProtocolFileThatCannotBeMadeIsSaidAndNothingComputed) {
  // A directory stands where the protocol file would be.
  std::filesystem::create_directories("1126/p.prn");
  *frm_item_ref(form_, SL_VAL, 1) = "new  ";
  int verdict = 0;
  save_and_show_protocol(form_, verdict, "p.prn", routine);
  EXPECT_EQ(verdict, 10);
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(test_console::screen_now().text(23, 0, 41), "Не создаётся файл 1126\\p.prn: Общий сбой ");
}

TEST_F(RecordProtocol, AProgramsFirstFlagIsClearedBeforeEachProtocol) {
  *frm_item_ref(form_, SL_VAL, 1) = "new  ";
  std::int16_t first = 1;  // left set by the protocol before
  for (int n = 1; n <= 2; ++n) {
    test_console::type_keys("ESC");
    int verdict = 0;
    save_and_show_protocol(form_, verdict, "p.prn", routine, &first);
    EXPECT_EQ(g_first_seen, 0) << n;
    EXPECT_EQ(first, 1) << "the routine's setting stays in the program's flag";
  }
  EXPECT_EQ(g_calls, 2);
}

}  // namespace
