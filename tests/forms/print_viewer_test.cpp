// The print-file viewer driven by key scripts: what the window shows, the
// line number on the frame, paging and its beeps, horizontal steps, blocks
// and printing from the viewer.
#include "forms/print_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "tests/forms/print_test_fixture.h"

namespace {

using print_test::prn_text;
using test_console::screen_attr;
using test_console::screen_text;
using test_console::type_keys;

// What the screen shows at a CTRL+R in the key script.
struct Snapshot {
  std::vector<std::string> rows;  // rows 0-24
  int cursor_row = 0;
  std::size_t tones = 0;
};
// Filled by the CTRL+R handler and emptied in SetUp, so each test counts its snapshots from index
// 0 in the order of the CTRL+R keys in its script.
std::vector<Snapshot> snapshots;

// Installed as a hot key handler, this runs while FTXT_EDIT is still reading keys, so it records
// the screen as the keys before CTRL+R left it. The tone count is the total so far, not the tones
// of the last key.
void take_snapshot() {
  Snapshot s;
  for (int r = 0; r < 25; ++r) s.rows.push_back(test_console::screen_row(r));
  s.cursor_row = platform::cursor_row();
  s.tones = platform::recorded_tones().size();
  snapshots.push_back(s);
}

// Only ASCII blanks are cut; frame characters stay.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The line number on the bottom frame row of a snapshot (frame from column 0).
std::string number_on(const Snapshot& s, int bottom) { return trimmed(s.rows[bottom].substr(5 * 3, 6)); }

std::size_t tones() { return platform::recorded_tones().size(); }

class PrintViewer : public print_test::PrintTest {
 protected:
  void SetUp() override {
    print_test::PrintTest::SetUp();
    snapshots.clear();
    set_hot_key_handler(kHotKeyCalendar, take_snapshot);
  }
  void TearDown() override {
    // The handler is taken out again so that CTRL+R in a later test does not write to this list.
    set_hot_key_handler(kHotKeyCalendar, nullptr);
    print_test::PrintTest::TearDown();
  }
};

TEST_F(PrintViewer, ShortFileShowsItsLinesStrippedAndPrintsWhole) {
  // Four file lines give three on the screen: the escape sequences are hidden, the \xF6PAGE line
  // takes no row, and the form feed shows as a rule of dashes.
  const std::string file = prn_text({"\x1b&l1OFirst line", "\xF6PAGE", "\x0C\x1b(s3B", "Третья"_cp});
  fixture::put_file("r.prn", file);
  // The script ends with ESC, yet the viewer must hand back the last_key its caller had.
  last_key = 1068;
  type_keys("DOWN CTRL+R F10 ENTER ENTER ESC");  // F10: the PAGE pause, the wait line
  FTXT_EDIT("r.prn", 256, 1, 0, 0, 22, 79, "", 0);
  EXPECT_EQ(last_key, 1068);

  ASSERT_EQ(snapshots.size(), 1u);
  const Snapshot& s = snapshots[0];
  // Offsets into a row count UTF-8 bytes: the left frame character takes 3, so column 1 begins at
  // byte 3. A Cyrillic letter takes 2, so six letters and a blank are 13 bytes.
  EXPECT_EQ(s.rows[1].substr(3, 11), "First line ");
  EXPECT_EQ(s.rows[2].substr(3, 3 + 1 + 76), "♀ " + std::string(76, '-'));
  EXPECT_EQ(s.rows[3].substr(3, 13), "Третья ");
  // number_on skips 15 bytes, which are five frame characters of 3 bytes each. The number is 3,
  // not 4, because the PAGE line is not counted.
  EXPECT_EQ(number_on(s, 22), "3");
  // The viewer opens with the last line of the first page current, here row 3, which is why a
  // single DOWN already beeps.
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.tones, 1u) << "DOWN at the end of the file beeps";
  // The current line is lit, the others not.
  EXPECT_EQ(screen_attr(3, 1), 0x70);
  EXPECT_EQ(screen_attr(1, 1), 0x07);
  EXPECT_EQ(screen_attr(4, 1), 0x07);
  // The printer gets the escape sequences and the form feed unchanged, while the PAGE line leaves
  // no bytes.
  EXPECT_EQ(printed(), "\x1b&l1OFirst line\r\n\x0C\x1b(s3B\r\n"_cp + std::string("Третья\r\n"_cp));
  EXPECT_EQ(platform::scripted_keys_left(), 0);
}

TEST_F(PrintViewer, PagingCountsNoControlLinesAndBeepsAtTheEnds) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 12; ++k) {
    char name[8];
    // Two digits keep each name at three characters, so a three-byte substr compares the whole
    // name.
    std::snprintf(name, sizeof name, "L%02d", k);
    lines.push_back(name);
    if (k == 3) lines.push_back("\xF6PAGE");
  }
  fixture::put_file("r.prn", prn_text(lines));
  // A window of 5 rows.
  type_keys(
      "PGDOWN CTRL+R PGDOWN CTRL+R PGDOWN "  // lines 5-9, 9-12, beep
      "PGUP CTRL+R UP CTRL+R UP UP "         // lines 4-8, scroll to 3, up to 1 (beep)
      "CTRL+PGUP DOWN DOWN CTRL+PGUP CTRL+R ESC");  // at the top: beep; later the first page
  FTXT_EDIT("r.prn", 256, 1, 0, 0, 6, 39, "", 0);

  ASSERT_EQ(snapshots.size(), 5u);
  struct Want {
    std::string top, number;
    int cursor_row;
  } want[] = {{"L05", "9", 5}, {"L09", "12", 4}, {"L04", "4", 1}, {"L03", "3", 1}, {"L01", "5", 5}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(snapshots[i].rows[1].substr(3, 3), want[i].top) << i;
    EXPECT_EQ(number_on(snapshots[i], 6), want[i].number) << i;
    EXPECT_EQ(snapshots[i].cursor_row, want[i].cursor_row) << i;
  }
  EXPECT_EQ(snapshots[0].rows[2].substr(3, 3), "L06");
  // Trimming takes off the blank columns to the right of the window, which ends at column 39; both
  // sides of the frame and the blanks between them remain.
  EXPECT_EQ(trimmed(snapshots[1].rows[5]), "│                                      │") << "a short page ends in blank rows";
  EXPECT_EQ(tones(), 3u);
}

TEST_F(PrintViewer, StartOfFileAfterTheEndLetsTheLinesMoveAgain) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 30; ++k) lines.push_back("line " + std::to_string(k));
  fixture::put_file("r.prn", prn_text(lines));
  type_keys("CTRL+PGDOWN CTRL+R CTRL+PGUP DOWN CTRL+R PGDOWN CTRL+R ESC");
  FTXT_EDIT("r.prn", 256, 1, 0, 0, 6, 39, "", 0);
  ASSERT_EQ(snapshots.size(), 3u);
  EXPECT_EQ(number_on(snapshots[0], 6), "30");
  EXPECT_EQ(number_on(snapshots[1], 6), "6");
  EXPECT_EQ(number_on(snapshots[2], 6), "10");
  EXPECT_EQ(tones(), 0u);
}

// The frame leaves 78 columns, so a line of 100 characters allows an offset of at most 100 - 78 =
// 22. A step is 20: the second RIGHT stops at 22 instead of 40 and the third beeps. LEFT goes 22,
// 2, 0 and then beeps.
TEST_F(PrintViewer, HorizontalStepsStopAtTheLongestLine) {
  std::string longline;
  for (int i = 0; i < 100; ++i) longline += static_cast<char>('A' + i % 26);
  fixture::put_file("r.prn", prn_text({"short", longline}));
  type_keys("RIGHT CTRL+R RIGHT CTRL+R RIGHT LEFT CTRL+R LEFT CTRL+R LEFT ESC");
  FTXT_EDIT("r.prn", 256, 1, 0, 0, 22, 79, "", 0);
  ASSERT_EQ(snapshots.size(), 4u);
  const char* firsts[] = {"U", "W", "C", "A"};  // offsets 20, 22 (the line's end at the edge), 2, 0
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(snapshots[i].rows[2].substr(3, 1), firsts[i]) << i;
  // The last character has index 99, and 99 % 26 = 21 is V. It stands in the 78th inner column, 77
  // bytes after the first.
  EXPECT_EQ(snapshots[1].rows[2].substr(3 + 77, 1), "V") << "the last character at the right edge";
  EXPECT_EQ(tones(), 2u);
}

TEST_F(PrintViewer, LongFileToItsEndThenABlockMarkedUpwardsIsPrinted) {
  std::string file = "\x1b&l1O\x1b(3R" + prn_text({"Строка 1"_cp});
  for (int k = 2; k <= 200000; ++k) file += "Строка "_cp + std::to_string(k) + "\r\n";
  fixture::put_file("r.prn", file);
  type_keys("CTRL+PGDOWN CTRL+R F7 UP UP UP F10 ENTER CTRL+R ESC");
  FTXT_EDIT("r.prn", 256, 1, 0, 0, 22, 79, "", 0);

  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_EQ(number_on(snapshots[0], 22), "200000");
  EXPECT_EQ(snapshots[0].rows[1].substr(3, 19), "Строка 199980");
  EXPECT_EQ(snapshots[0].rows[21].substr(3, 19), "Строка 200000");
  EXPECT_EQ(snapshots[0].cursor_row, 21);
  EXPECT_EQ(number_on(snapshots[1], 22), "199997");
  EXPECT_NE(snapshots[1].rows[24].find("F7-отметить блок"), std::string::npos) << "the hint is back";
  EXPECT_EQ(screen_attr(17, 1), 0x07);
  for (int r = 18; r <= 21; ++r) EXPECT_EQ(screen_attr(r, 1), 0x70) << r;
  // The block is printed in file order although it was marked upwards, and the control sequences
  // from the start of the file go before it.
  EXPECT_EQ(printed(), "\x1b&l1O\x1b(3R"_cp + std::string("Строка 199997\r\nСтрока 199998\r\n"
                                                           "Строка 199999\r\nСтрока 200000\r\n"_cp));
}

TEST_F(PrintViewer, WindowWithoutFrameAndWithTitle) {
  fixture::put_file("r.prn", prn_text({"one", "two", "three", "four", "five"}));
  // No frame: the whole rectangle holds lines, and no number is written.
  type_keys("ESC");
  FTXT_EDIT("r.prn", 256, 0, 2, 10, 4, 30, "", 0);
  EXPECT_EQ(screen_text(2, 10, 21), "one                  ");
  EXPECT_EQ(screen_text(4, 10, 21), "three                ");
  // The current line is lit over the full width, up to column 30. The cursor stands at its first
  // column.
  EXPECT_EQ(screen_attr(4, 30), 0x70);
  EXPECT_EQ(screen_text(5, 10, 5), "     ");
  EXPECT_EQ(platform::cursor_row(), 4);
  EXPECT_EQ(platform::cursor_col(), 10);

  // A double frame with a title on its top row.
  test_console::reset_console();
  type_keys("ESC");
  FTXT_EDIT("r.prn", 256, 2, 5, 15, 17, 55, "Справка"_cp, 3);
  EXPECT_EQ(screen_text(5, 15, 10), "╔══Справка");
  // The title starts 3 columns from the left corner, 15 + 3 = 18, as the last argument asks.
  EXPECT_EQ(screen_attr(5, 18), 0x0F);
  EXPECT_EQ(screen_text(6, 16, 5), "one  ");
  // The number is right-aligned in five columns from column 20 and followed by a blank, the six
  // characters number_on reads.
  EXPECT_EQ(screen_text(17, 15, 12), "╚════    5 ═");
}

TEST_F(PrintViewer, MissingFileGivesABoxAndAKeyWait) {
  last_key = 27;
  type_keys("ENTER");
  FTXT_EDIT("none.prn", 256, 1, 0, 0, 22, 79, "", 0);
  // The ENTER that answers the box is used up but does not stay in last_key.
  EXPECT_EQ(last_key, 27);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  EXPECT_EQ(test_console::screen_row(1), std::string(80, ' ')) << "nothing is drawn";
}

}  // namespace
