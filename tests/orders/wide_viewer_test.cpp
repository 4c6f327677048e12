// The wide-text viewer on a file of 200-character lines: the frozen heading
// lines and columns, the sideways steps up to the longest line's end, the
// pages, the print and a missing file.
#include "orders/wide_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/forms/print_test_fixture.h"

namespace {

using test_console::type_keys;

// Line k (1 the first) of the file: its name, then digits up to the 200th
// character, which is "Z".
std::string wide_line(int k) {
  std::string line = (k <= 7 ? "H" : "B") + std::to_string(k) + ":";
  while (line.size() < 199) line += static_cast<char>('0' + line.size() % 10);
  return line + "Z";
}

class WideViewer : public print_test::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    test_console::keep_screens_at_keys();
    platform::clear_recorded_tones();
    std::vector<std::string> lines;
    for (int k = 1; k <= 47; ++k) lines.push_back(wide_line(k));  // 7 heading lines, 40 body lines
    fixture::put_file("wide.prn", print_test::prn_text(lines));
  }
  std::int16_t view(const std::string& keys) {
    type_keys(keys);
    const std::int16_t result = ftxt_view("wide.prn", 200, 39, 7, 5, 5);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return result;
  }
  std::int16_t view_missing() {
    type_keys("ESC");
    return ftxt_view("none.prn", 200, 39, 7, 5, 5);
  }
  static std::size_t beeps() { return platform::recorded_tones().size(); }
};

std::string repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key + " ";
  return s;
}

TEST_F(WideViewer, RightUntilTheLastCharacterShowsThenTheBeepAndLeftBackToTheStart) {
  // 39 columns stay; the other 41 show 120 steps of 5 further on at the most.
  EXPECT_EQ(view(repeat("RIGHT", 24) + "RIGHT " + repeat("LEFT", 24) + "LEFT ESC"), 0);
  const auto& shots = test_console::screens_at_keys();
  const test_console::KeptScreen& start = shots[0];
  EXPECT_EQ(start.row(0), wide_line(1).substr(0, 80));
  EXPECT_EQ(start.row(7), wide_line(8).substr(0, 80));
  EXPECT_EQ(start.row(24).find("F7-Печать") != std::string::npos, true) << start.dump();

  const test_console::KeptScreen& right = shots[24];  // after 24 steps
  const std::string line8 = wide_line(8);
  EXPECT_EQ(right.row(7), line8.substr(0, 39) + line8.substr(159, 41));
  EXPECT_EQ(right.text(7, 79, 1), "Z");
  // The first five heading lines never move; lines 6 and 7 do.
  EXPECT_EQ(right.row(4), wide_line(5).substr(0, 80));
  EXPECT_EQ(right.row(6), wide_line(7).substr(0, 39) + wide_line(7).substr(159, 41));
  EXPECT_EQ(shots[25].row(7), right.row(7));  // the 25th step only beeps
  const test_console::KeptScreen& left = shots[shots.size() - 2];  // back at 0, before the last Left
  EXPECT_EQ(left.row(7), wide_line(8).substr(0, 80));
  EXPECT_EQ(beeps(), 2u);
}

TEST_F(WideViewer, PagesDownToTheLastBlockAndUpToTheFirst) {
  EXPECT_EQ(view("PGDOWN PGDOWN PGDOWN PGDOWN PGUP PGUP PGUP UP ESC"), 0);
  const auto& shots = test_console::screens_at_keys();
  // Body lines 1-16, 17-32, then 33-40 and the rest blank.
  EXPECT_EQ(shots[1].row(7), wide_line(24).substr(0, 80));
  EXPECT_EQ(shots[2].row(7), wide_line(40).substr(0, 80));
  EXPECT_EQ(shots[2].row(14), wide_line(47).substr(0, 80));
  EXPECT_EQ(shots[2].row(15), std::string(80, ' '));
  EXPECT_EQ(shots[2].row(0), wide_line(1).substr(0, 80));  // the heading stays
  EXPECT_EQ(shots[3].row(23).rfind("Последний блок на экране !", 0), 0u);
  EXPECT_EQ(shots[6].row(7), wide_line(8).substr(0, 80));  // back on the first page
  EXPECT_EQ(shots[8].row(23).rfind("Первая строка текста !", 0), 0u);
  // The fourth PgDn and the third PgUp beep.
  EXPECT_EQ(beeps(), 2u);
}

TEST_F(WideViewer, DownToTheEndAndCtrlL) {
  EXPECT_EQ(view(repeat("DOWN", 24) + "DOWN DOWN CTRL+L ESC"), 0);
  const auto& shots = test_console::screens_at_keys();
  EXPECT_EQ(shots[24].row(22), wide_line(47).substr(0, 80));
  EXPECT_EQ(shots[24].row(7), wide_line(32).substr(0, 80));
  EXPECT_EQ(shots[25].row(23).rfind("Конец текста !", 0), 0u);
  EXPECT_EQ(beeps(), 1u);  // the second Down at the end
  EXPECT_EQ(shots[27].row(7), wide_line(32).substr(0, 80));
}

TEST_F(WideViewer, F7PrintsTheWholeFile) {
  EXPECT_EQ(view("F7 ENTER"), 1);
  std::string expected;
  for (int k = 1; k <= 47; ++k) expected += wide_line(k) + "\r\n";
  EXPECT_EQ(printed(), expected);
}

TEST_F(WideViewer, AMissingFileIsSaidAndGivesMinusOne) {
  // The message waits for a key or 2 seconds; the key ends it here.
  EXPECT_EQ(view_missing(), -1);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_EQ(test_console::screens_at_keys()[0].row(23).rfind("FTXT_EDIT: Не найден файл данных !", 0), 0u);
}

}  // namespace
