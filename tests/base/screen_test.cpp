/*
 * Drives the screen routines against an emulated 25 by 80 console and reads back characters,
 * attributes, cursor state and tones. setcolor sets the current attribute that says, the boxes and
 * clrbox then paint with, while saves and rests carry cells and attributes through a block that
 * starts with its own coordinates. Colours, the write position and the adapter type are global
 * state, so the fixture resets the console around each test.
 */
#include "base/screen.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "tests/support/console_for_tests.h"

using test_console::screen_attr;
using test_console::screen_row;
using test_console::screen_text;

namespace {

class Screen : public ::testing::Test {
 protected:
  void SetUp() override { test_console::reset_console(); }
  void TearDown() override { test_console::reset_console(); }
};

// One colour spec, kept in UTF-8 and converted to CP866 before the call, with the attributes it
// must give on the chosen adapter.
struct ColourCase {
  const char* spec;
  bool monochrome;
  int attr;
  int enh;  // -1: enh_attr stays as it was
};

TEST_F(Screen, SetcolorReadsColourSpecs) {
  // The foreground letter fills the low four bits and the background letter the next three. For
  // "Б/С+" that is 7 plus 8 for the plus sign over background 1, giving 0x1F; the asterisk adds
  // 0x80, so "К/Б*" turns 0x74 into 0xF4.
  const ColourCase cases[] = {
      {"Б/С+,К/Б", false, 0x1F, 0x74},
      {"К/Б*", false, 0xF4, -1},
      {"б/с+,к/б", false, 0x1F, 0x74},  // lower-case letters
      {"Б/С*+", false, 0x9F, -1},       // flags in either order
      {"Ж/К+", false, 0x4E, -1},
      {"X/Б", false, 0x70, -1},        // an unknown letter is black
      {"     ,     ", false, 0x00, 0x00},
      {"Б/Г", true, 0x07, -1},  // the foreground letter comes later: background lost
      {"Ч/Б", true, 0x70, -1},
      {"Б/Ч+,Ч/Б", true, 0x0F, 0x70},
      {"К/Ж", true, 0x00, -1},
  };
  for (const ColourCase& c : cases) {
    test_console::reset_console();
    if (c.monochrome) {
      platform::set_monochrome_adapter(true);
      vidmem = nullptr;
      vidinit();
      // A failed assertion leaves the whole test, so monochrome expectations are not compared
      // under a colour adapter.
      ASSERT_EQ(is_colour, 0);
    }
    // No case expects 0x55, so finding it afterwards proves that a spec without a second part left
    // enh_attr alone.
    enh_attr = 0x55;
    const std::string spec = cp866::from_utf8(c.spec);
    EXPECT_EQ(setcolor(spec), spec) << c.spec;
    EXPECT_EQ(cur_attr, c.attr) << c.spec;
    EXPECT_EQ(enh_attr, c.enh < 0 ? 0x55 : c.enh) << c.spec;
  }
}

TEST_F(Screen, SetcolorRemembersElevenCharactersAndEmptySpecChangesNothing) {
  EXPECT_EQ(setcolor(""), "Б*Ч  ,Ч*Б  "_cp);
  const std::string long_spec = "Б/С+,К/Б+*ЗЗЗ"_cp;
  // The spec has 13 characters and loses its last two. CP866 uses one byte a letter, so substr
  // counts characters here.
  EXPECT_EQ(setcolor(long_spec), long_spec.substr(0, 11));
  const unsigned char attr = cur_attr, enh = enh_attr;
  EXPECT_EQ(setcolor(""), long_spec.substr(0, 11));
  EXPECT_EQ(cur_attr, attr);
  EXPECT_EQ(enh_attr, enh);
  // A kept spec restores the colours.
  const std::string kept = setcolor("");
  setcolor("К/Б"_cp);
  setcolor(kept);
  EXPECT_EQ(cur_attr, attr);
}

TEST_F(Screen, SaysWrapsAndStops) {
  setcolor("Б/С"_cp);
  // Columns 78 and 79 take "ab", the rest goes on at the start of row 4, and the result is the
  // column after the last character, 2.
  EXPECT_EQ(says(3, 78, "abcd", 4096), 2);
  EXPECT_EQ(screen_text(3, 78, 2), "ab");
  EXPECT_EQ(screen_text(4, 0, 2), "cd");
  EXPECT_EQ(wrow(), 4);
  EXPECT_EQ(wcol(), 2);
  EXPECT_EQ(screen_attr(4, 1), 0x17);

  // Ten characters at (24, 75): five fit, the rest would lie past the screen.
  says(24, 75, "0123456789", 4096);
  EXPECT_EQ(screen_text(24, 75, 5), "01234");
  // The write position may stand one row below the last one, at row 25, column 0.
  EXPECT_EQ(wrow(), 25);
  EXPECT_EQ(wcol(), 0);

  // The line feed ends the output: the result is column 6 and the second name is not drawn.
  EXPECT_EQ(says(5, 0, "Иванов\nИван"_cp, 4096), 6);
  EXPECT_EQ(screen_text(5, 0, 8), "Иванов  ");
  says(6, 0, "ab\rcd", 4096);
  EXPECT_EQ(screen_text(6, 0, 3), "ab ");
  // The explicit length keeps the zero byte inside the view; a plain literal would end at it and
  // prove nothing.
  says(7, 0, std::string_view("ab\0cd", 5), 4096);
  EXPECT_EQ(screen_text(7, 0, 3), "ab ");
  // The last argument limits the count: three characters from column 10 end at 13.
  EXPECT_EQ(says(8, 10, "abcdef", 3), 13);
  EXPECT_EQ(screen_text(8, 10, 4), "abc ");

  // Cells before the screen are dropped; the rest of the text lands.
  says(0, -2, "xyz", 4096);
  EXPECT_EQ(screen_text(0, 0, 2), "z ");
  EXPECT_EQ(wrow(), 0);
  EXPECT_EQ(wcol(), 1);
}

TEST_F(Screen, SavesBlockHasHeaderAndCells) {
  setcolor("Б/С"_cp);
  says(5, 0, "0123456789", 4096);
  says(6, 0, "abcdefghij", 4096);
  scrsave block = saves(5, 0, 6, 9);
  // Eight header bytes come before 2 rows of 10 cells, with two bytes a cell, character first and
  // attribute second. The header holds top, left, bottom and right in two places each, and a zero
  // is written as blanks.
  ASSERT_EQ(block.size(), 8u + 40u);
  EXPECT_EQ(block.substr(0, 8), "5   6 9 ");
  EXPECT_EQ(block[8], '0');
  EXPECT_EQ(static_cast<unsigned char>(block[9]), 0x17);
  // The second row starts after the 10 cells, or 20 bytes, of the first.
  EXPECT_EQ(block[8 + 20], 'a');
  EXPECT_EQ(block.c_str()[48], '\0');
  EXPECT_EQ(saves(12, 10, 13, 11).substr(0, 8), "12101311");

  clrbox(5, 0, 6, 9);
  EXPECT_EQ(screen_text(5, 0, 10), "          ");
  // rests takes the place from the header and empties the block, so a block can be put back only
  // once.
  rests(block);
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(screen_text(5, 0, 10), "0123456789");
  EXPECT_EQ(screen_text(6, 0, 10), "abcdefghij");
  EXPECT_EQ(screen_attr(6, 9), 0x17);

  scrsave none;
  rests(none);  // a null block does nothing
  restat(0, 0, 1, 9, none, 1);
  EXPECT_EQ(screen_text(0, 0, 1), " ");

  // restat ignores the header; free 0 keeps the block.
  block = saves(5, 0, 6, 9);
  restat(10, 20, 11, 29, block, 0);
  EXPECT_EQ(screen_text(10, 20, 10), "0123456789");
  EXPECT_EQ(screen_text(11, 20, 10), "abcdefghij");
  EXPECT_FALSE(block.empty());
  restat(10, 20, 11, 29, block, 1);
  EXPECT_TRUE(block.empty());
}

TEST_F(Screen, RestsWritesNothingPastTheScreen) {
  setcolor("Б/С"_cp);
  scrsave block = saves(23, 70, 26, 79);  // rows 25 and 26 do not exist
  EXPECT_EQ(block.substr(0, 8), "23702679");
  says(24, 70, "abcdefghij", 4096);
  rests(block);
  EXPECT_EQ(screen_text(24, 70, 10), "          ");
  // A forged header cannot reach outside the cell array.
  scrsave forged = "9 0 9979" + std::string(2 * 91 * 80, 'x');
  // The header names rows 9 to 99 and columns 0 to 79, and the body really holds those 91 rows, so
  // the limit has to come from the screen and not from the block's length.
  rests(forged);
  EXPECT_TRUE(forged.empty());
}

TEST_F(Screen, BoxesAndLines) {
  setcolor("Ж/С"_cp);
  boxfill(2, 10, 5, 20, 1, '.');
  EXPECT_EQ(screen_text(2, 10, 11), "┌─────────┐");
  EXPECT_EQ(screen_text(3, 10, 11), "│.........│");
  EXPECT_EQ(screen_text(5, 10, 11), "└─────────┘");
  EXPECT_EQ(screen_attr(4, 15), 0x16);
  boxframe(10, 0, 12, 3, 2);
  EXPECT_EQ(screen_text(10, 0, 4), "╔══╗");
  EXPECT_EQ(screen_text(11, 0, 4), "║  ║");
  EXPECT_EQ(screen_text(12, 0, 4), "╚══╝");

  setcolor("Б/К"_cp);
  // Equal rows make a horizontal line and equal columns a vertical one; the last argument picks
  // the double or single stroke.
  hvline(3, 11, 3, 14, 2);
  hvline(3, 16, 4, 16, 1);
  EXPECT_EQ(screen_text(3, 10, 11), "│════.│...│");
  EXPECT_EQ(screen_text(4, 16, 1), "│");
  EXPECT_EQ(screen_attr(3, 12), 0x16);  // lines leave the attributes

  clrbox(3, 11, 3, 12);
  EXPECT_EQ(screen_text(3, 10, 4), "│  ═");
  // Unlike the lines, clrbox paints the current colour, so 0x47 replaces 0x16.
  EXPECT_EQ(screen_attr(3, 11), 0x47);
}

TEST_F(Screen, BoxWithOriginOffTheScreenMovesOntoIt) {
  setcolor("Б/С"_cp);
  scrsave under = saves(-2, -3, 1, 4);
  // The block moves down 2 and right 3 and keeps its size, giving 0, 0, 3, 7. boxfill shifts the
  // same way, which is why this saved area covers the whole box.
  EXPECT_EQ(under.substr(0, 8), "    3 7 ");
  boxfill(-2, -3, 1, 4, 1, ' ');
  EXPECT_EQ(screen_text(0, 0, 8), "┌──────┐");
  EXPECT_EQ(screen_text(3, 0, 8), "└──────┘");
  rests(under);
  EXPECT_EQ(screen_text(0, 0, 8), "        ");
  EXPECT_EQ(screen_text(3, 0, 8), "        ");

  boxframe(30, 90, 32, 95, 1);  // moved to the last row and column
  EXPECT_EQ(screen_text(24, 79, 1), "┌");
}

TEST_F(Screen, CursorShapeFollowsTheInsertState) {
  setcur(3, 4);
  EXPECT_EQ(platform::cursor_shape(), platform::kCursorReplace);
  EXPECT_EQ(platform::cursor_row(), 3);
  EXPECT_EQ(platform::cursor_col(), 4);
  platform::keyboard_flags() |= platform::kInsertState;
  setcur(5, 6);
  EXPECT_EQ(platform::cursor_shape(), platform::kCursorInsert);
  // A row past the screen hides the cursor: the write position follows to row 25 while the
  // platform cursor stays on row 5.
  EXPECT_EQ(setcur(25, 0), 0);
  EXPECT_EQ(platform::cursor_shape(), platform::kCursorHidden);
  EXPECT_EQ(wrow(), 25);
  EXPECT_EQ(platform::cursor_row(), 5);
}

TEST_F(Screen, BeepSoundsTheSpeaker) {
  beep(700, 25);
  ASSERT_EQ(platform::recorded_tones().size(), 1u);
  EXPECT_EQ(platform::recorded_tones()[0].freq, 700);
  EXPECT_EQ(platform::recorded_tones()[0].ms, 25);
}

TEST_F(Screen, PaletteFollowsTheAdapter) {
  M_ARRAY colours;
  palette(colours);
  // The array counts from 1, so the entries are 1 to 30. In the monochrome part they start at
  // index 2, behind the element already there.
  ASSERT_EQ(M_ALEN(colours), 30);
  EXPECT_EQ(colours[1], "З/Ч"_cp);
  EXPECT_EQ(colours[9], "Б/С+,К/Б"_cp);
  EXPECT_EQ(colours[21], "Б/С+"_cp);
  EXPECT_EQ(colours[22], "     ,     ");
  EXPECT_EQ(colours[30], "     ,     ");
  platform::set_monochrome_adapter(true);
  vidmem = nullptr;
  M_ARRAY mono;
  M_AADD(mono, "first");
  palette(mono);
  ASSERT_EQ(M_ALEN(mono), 31);  // appended behind what was there
  EXPECT_EQ(mono[1 + 1], "Б/Ч"_cp);
  EXPECT_EQ(mono[1 + 10], "Б/Б+,Ч/Б"_cp);
  EXPECT_EQ(mono[1 + 20], "Ч/Б,Ч/Б+"_cp);
}

// record_count reads this when it is called, so the test can change the table size without
// installing the function again.
long g_records = 0;
long record_count() { return g_records; }

TEST_F(Screen, ProgressBox) {
  double step = -1;
  set_progbox_record_count(nullptr);
  scrsave under = progbox(" Упаковка kart1"_cp, step, 22, 6, "б/с+"_cp);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(under.substr(0, 8), "226 2472");
  // The box spans columns 6 to 72. Inside the corners are 65 places, and the 15-character title
  // leaves 25 line characters on either side.
  EXPECT_EQ(screen_text(22, 6, 67),
            "┌" + std::string("─────────────────────────") + " Упаковка kart1" +
                "─────────────────────────" + "┐");
  EXPECT_EQ(screen_text(23, 10, 3), "   ");  // no track without a table
  EXPECT_EQ(screen_attr(23, 10), 0x1F);
  EXPECT_EQ(platform::recorded_tones().size(), 1u);
  EXPECT_EQ(platform::cursor_shape(), platform::kCursorHidden);
  rests(under);
  EXPECT_EQ(screen_row(22), std::string(80, ' '));

  g_records = 120;
  set_progbox_record_count(record_count);
  under = progbox(std::string(70, 'T'), step, 13, 6, "б/с+"_cp);
  // The track has 60 cells, so each of the 120 records advances it by 60 / 120.
  EXPECT_DOUBLE_EQ(step, 0.5);
  EXPECT_EQ(under.substr(0, 8), "136 1577");  // 72 columns wide
  EXPECT_EQ(screen_text(13, 77, 1), "┐");
  std::string track;
  for (int i = 0; i < 60; ++i) track += "▒";
  EXPECT_EQ(screen_text(14, 9, 62), " " + track + " ");
  g_records = 0;
  progbox("x", step, 13, 6, "б/с+"_cp);
  // An empty table must give a step of zero rather than a division by zero.
  EXPECT_EQ(step, 0);
  set_progbox_record_count(nullptr);
}

TEST_F(Screen, AnykeyAsksAndPutsTheRowBack) {
  setcolor("Ж/С"_cp);
  says(24, 0, "строка"_cp, 4096);
  // The key is queued before the call because anykey waits for one.
  platform::set_scripted_keys({'x'});
  anykey(24);
  EXPECT_EQ(last_key, 'x');
  EXPECT_EQ(screen_text(24, 0, 6), "строка");
  EXPECT_EQ(screen_attr(24, 0), 0x16);
  // The saved text ends at column 5, so blanks further right show that the prompt has gone too.
  EXPECT_EQ(screen_text(24, 17, 10), "          ");
}

}  // namespace
