// The screen's part in the error exits, as the screen layer installs it: a
// report clears row 23 and leaves the cursor there, a fatal end stops the
// clock and blanks the corner of row 24 before its lines.
#include "base/console_hooks.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/errexit.h"
#include "base/keyboard.h"
#include "base/running_clock.h"
#include "base/screen.h"
#include "platform/video.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/fatal_exit.h"

namespace {

class ConsoleHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    test_console::reset_console();  // the screen starts and installs its hooks
    setcolor("Ж/К"_cp);
    clrbox(0, 0, 24, 79);
    says(23, 3, "прежний текст строки 23"_cp, 4096);
    says(24, 0, "X"_cp, 4096);
    setcur(5, 7);
    clockon(19, 55, ':', "Ч/Б"_cp);
  }
  void TearDown() override { test_console::reset_console(); }
};

TEST_F(ConsoleHooks, AReportClearsRowTwentyThreeAndLeavesItsKey) {
  test_console::type_keys("ENTER");
  std::string printed;
  {
    fatal_test::ConsoleCapture console;
    errmsg("Dbfread - Ошибка чтения файла..."_cp, 5);
    printed = console.take();
  }
  EXPECT_EQ(printed, fatal_test::message_lines("Dbfread - Ошибка чтения файла...", 5));
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
  EXPECT_EQ(test_console::screen_attr(23, 0), 0x07);  // cleared in Б/Ч
  EXPECT_EQ(test_console::screen_attr(23, 79), 0x07);
  EXPECT_EQ(test_console::screen_text(24, 0, 1), "X");  // row 24 untouched
  EXPECT_EQ(cur_row, 23);
  EXPECT_EQ(cur_col, 0);
  EXPECT_EQ(inkey(-1), 13);  // the key waited for is still there
}

TEST_F(ConsoleHooks, AFatalEndStopsTheClockAndBlanksTheCorner) {
  error_exit_hooks().before_fatal_lines();
  EXPECT_EQ(clockon(-1, 0, ':', ""), 0);  // already stopped
  EXPECT_EQ(test_console::screen_text(24, 0, 1), " ");
  EXPECT_EQ(test_console::screen_attr(24, 0), 0x07);
  EXPECT_EQ(test_console::screen_text(23, 3, 7), "прежний");  // the rest stays for the user to read
}

}  // namespace
