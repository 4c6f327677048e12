// The pick list over an array of texts, driven by key scripts and read back
// from the cell array.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/screen.h"
#include "forms/pick_list.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/program_stub/program_calls.h"

using test_console::screen_attr;
using test_console::screen_text;

namespace {

// The list works on CP866 texts, where one character is one byte, so lengths and padding count
// columns.
M_ARRAY make_items(const std::vector<std::string>& texts) {
  M_ARRAY a;
  for (const std::string& t : texts) M_AADD(a, cp866::from_utf8(t));
  return a;
}

M_ARRAY numbered_items(int n) {
  M_ARRAY a;
  for (int i = 1; i <= n; ++i) M_AADD(a, "Item " + std::to_string(i));
  return a;
}

int beeps() { return static_cast<int>(platform::recorded_tones().size()); }

class StringPick : public ::testing::Test {
 protected:
  void SetUp() override {
    test_console::reset_console();
    program_stub::reset_program_calls();
    // The flag is global and is used up only by the next list, so it is cleared here to keep one
    // test from affecting another.
    strpick_menu_pages = 0;
  }
  void TearDown() override { test_console::reset_console(); }

  // Runs the list in rows 5 to 9 and columns 10 to 25 and puts the screen back afterwards. The
  // check for left-over keys catches a list that returns before the end of its script.
  int pick(M_ARRAY& items, const char* keys, int initial = 0, std::vector<int> exits = {}) {
    test_console::type_keys(keys);
    const int chosen = strpick(5, 10, 9, 25, items, initial, 1, 0, 0, exits, 1);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return chosen;
  }
};

// The chosen item counts from 1, and 0 means the list was left without a choice.
struct PickCase {
  const char* keys;
  int initial;
  int chosen;
  int beeps;
};

// Five rows of one-row items from row 5: item 1 to 5 fill the first page.
TEST_F(StringPick, KeysMoveChooseAndLeave) {
  // PGDOWN from the top chooses 5 and then 9: five rows move on by four, because neighbouring
  // pages share an item. LEFT and RIGHT act as PGUP and PGDOWN. A beep comes only when no move is
  // possible, so PGDOWN from 18 goes to 20 silently.
  const PickCase cases[] = {
      {"ENTER", 0, 1, 0},
      {"DOWN DOWN ENTER", 0, 3, 0},
      {"DOWN UP ENTER", 0, 1, 0},
      {"UP ENTER", 0, 1, 1},
      {"ESC", 3, 0, 0},
      {"SHIFT+F10", 3, 0, 0},
      {"ALT+X", 3, 0, 0},
      {"ENTER", 7, 7, 0},
      {"ENTER", 99, 20, 0},  // clamped to the list
      {"ENTER", -4, 1, 0},
      {"DOWN ENTER", 20, 20, 1},
      {"PGDOWN ENTER", 0, 5, 0},
      {"PGDOWN PGDOWN ENTER", 0, 9, 0},
      {"RIGHT RIGHT ENTER", 0, 9, 0},
      {"PGDOWN PGDOWN PGUP ENTER", 0, 5, 0},
      {"PGDOWN PGUP ENTER", 0, 5, 0},  // back on the first page: its last item
      {"PGDOWN PGUP PGUP ENTER", 0, 1, 0},
      {"PGDOWN LEFT LEFT ENTER", 0, 1, 0},
      {"PGUP ENTER", 0, 1, 1},
      {"PGDOWN ENTER", 18, 20, 0},  // the box already shows the last item
      {"PGDOWN ENTER", 20, 20, 1},
      {"DOWN DOWN DOWN DOWN DOWN DOWN ENTER", 0, 7, 0},
      {"F1 HOME ENTER", 2, 2, 0},  // other keys are ignored
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Recorded tones add up, so they are cleared to count those of one case alone.
    platform::clear_recorded_tones();
    // The array is built anew for each case because strpick pads the items in place.
    M_ARRAY items = numbered_items(20);
    EXPECT_EQ(pick(items, c.keys, c.initial), c.chosen);
    EXPECT_EQ(beeps(), c.beeps);
  }
}

TEST_F(StringPick, ExitKeysChooseTheCurrentItemBeforeTheListsOwnKeys) {
  M_ARRAY items = numbered_items(20);
  // RIGHT would page, but as an exit key (1077) it returns the current item 2 at once.
  EXPECT_EQ(pick(items, "DOWN RIGHT", 0, {1077, 0}), 2);
  // 1075 stands after the closing 0 and is therefore no exit key: LEFT pages back from item 2 to
  // 1, and ENTER chooses that.
  EXPECT_EQ(pick(items, "DOWN LEFT ENTER", 0, {1077, 0, 1075}), 1);  // the list ends at its 0
}

TEST_F(StringPick, DrawsTheBoxAndPutsTheScreenBack) {
  // A colour, a cleared screen and a text on row 24, where the hint goes, make it visible if the
  // list fails to restore any of them.
  setcolor("Ж/К"_cp);
  clrbox(0, 0, 24, 79);
  says(24, 0, "row 24", 80);
  const std::string before = test_console::screen_dump();
  const std::string colour = setcolor("");

  M_ARRAY items = make_items({"Январь", "Февраль", "Март"});
  test_console::type_keys("DOWN ESC");
  strpick(5, 10, 12, 25, items, 2, 0, 0, 0, {}, 1);
  EXPECT_EQ(test_console::screen_dump(), before);
  EXPECT_EQ(setcolor(""), colour);
  // Every item was padded to twice the column width.
  EXPECT_EQ(items[1], cp866::from_utf8("Январь") + std::string(26, ' '));
}

// A box left on the screen (restore 0) shows the list as it was left.
TEST_F(StringPick, ShortListGivesAShortBoxAsWideAsTheLongestItemAndOne) {
  M_ARRAY items = make_items({"Январь", "Февраль", "Март"});
  test_console::type_keys("DOWN ESC");
  strpick(5, 10, 12, 25, items, 0, 0, 0, 0, {}, 0);
  // Февраль has 7 characters, so the inside is 8 wide, columns 10 to 17, with the frame at 9 and
  // 18. Three items need only rows 5 to 7, although the call allows rows down to 12.
  EXPECT_EQ(screen_text(4, 9, 10), cp866::to_utf8("┌────────┐"_cp));
  EXPECT_EQ(screen_text(5, 9, 10), cp866::to_utf8("│Январь  │"_cp));
  EXPECT_EQ(screen_text(6, 9, 10), cp866::to_utf8("│Февраль │"_cp));
  EXPECT_EQ(screen_text(7, 9, 10), cp866::to_utf8("│Март    │"_cp));
  EXPECT_EQ(screen_text(8, 9, 10), cp866::to_utf8("└────────┘"_cp));
  const unsigned char box = spec_attribute("Б/Г+"_cp), current = spec_attribute("К/Б"_cp);
  EXPECT_EQ(screen_attr(4, 9), box);
  EXPECT_EQ(screen_attr(5, 10), box);
  EXPECT_EQ(screen_attr(6, 10), current);
  // The highlight covers the whole inner width, including the blanks after the text.
  EXPECT_EQ(screen_attr(6, 17), current);
  EXPECT_EQ(screen_attr(7, 10), box);
  // Row 24 held the hint and is put back.
  EXPECT_EQ(screen_text(24, 0, 10), std::string(10, ' '));
}

TEST_F(StringPick, InitialItemNearTheEndShowsTheEndOfTheList) {
  M_ARRAY items = numbered_items(20);
  test_console::type_keys("ESC");
  strpick(5, 10, 9, 25, items, 19, 1, 0, 0, {}, 0);
  // With 20 items on five rows the last page starts at 16, which puts item 19 on row 5 + 19 - 16 =
  // 8.
  EXPECT_EQ(screen_text(5, 10, 8), "Item 16 ");
  EXPECT_EQ(screen_text(8, 10, 8), "Item 19 ");
  EXPECT_EQ(screen_text(9, 10, 8), "Item 20 ");
  EXPECT_EQ(screen_attr(8, 10), spec_attribute("К/Б"_cp));
  // The marks replace the right side of the frame, here at column 10 + 8 = 18, on the first and
  // last rows.
  EXPECT_EQ(screen_text(5, 18, 1), "↑");  // items hidden above
  EXPECT_EQ(screen_text(9, 18, 1), "│");  // none below
}

TEST_F(StringPick, ScrollMarksFollowTheMoves) {
  M_ARRAY items = numbered_items(8);
  test_console::type_keys("DOWN DOWN DOWN DOWN DOWN ESC");
  strpick(5, 10, 9, 25, items, 0, 1, 0, 0, {}, 0);
  // Item 6 is current on the last row: the box scrolled up by one.
  EXPECT_EQ(screen_text(5, 10, 7), "Item 2 ");
  EXPECT_EQ(screen_text(9, 10, 7), "Item 6 ");
  // Both marks show, since item 1 is hidden above and items 7 and 8 below. The longest text has 6
  // characters here, so the side is at column 17.
  EXPECT_EQ(screen_text(5, 17, 1), "↑");
  EXPECT_EQ(screen_text(9, 17, 1), "↓");
}

TEST_F(StringPick, LongItemTakesTwoRowsSplitAfterTheColumnWidth) {
  // Column width 10 (columns 10 to 19).
  M_ARRAY items = make_items({"Короткий", "1234567890Продолжение", "Ещё"});
  test_console::type_keys("DOWN ESC");
  // The second item has 21 characters but gets two rows of 10, so its last letter does not show.
  // It takes rows 6 and 7, which moves the third item to row 8.
  strpick(5, 10, 12, 19, items, 0, 1, 0, 0, {}, 0);
  EXPECT_EQ(screen_text(5, 10, 10), cp866::to_utf8("Короткий  "_cp));
  EXPECT_EQ(screen_text(6, 10, 10), "1234567890");
  EXPECT_EQ(screen_text(7, 10, 10), cp866::to_utf8("Продолжени"_cp));
  EXPECT_EQ(screen_text(8, 10, 10), cp866::to_utf8("Ещё       "_cp));
  // The second row of a two-row item is lit together with its first.
  EXPECT_EQ(screen_attr(7, 10), spec_attribute("К/Б"_cp));
  EXPECT_EQ(screen_text(9, 9, 12), cp866::to_utf8("└──────────┘"_cp));
}

// An item is never shown by half. The box closes after two rows, one less than allowed, and the
// mark on row 6 tells that more follows.
TEST_F(StringPick, TwoRowItemThatDoesNotFitIsLeftOut) {
  M_ARRAY items = make_items({"A", "B", "1234567890XY"});
  test_console::type_keys("ESC");
  // Three rows: A and B fit, the two-row item does not.
  strpick(5, 10, 7, 19, items, 0, 1, 0, 0, {}, 0);
  EXPECT_EQ(screen_text(5, 10, 2), "A ");
  EXPECT_EQ(screen_text(6, 10, 2), "B ");
  EXPECT_EQ(screen_text(7, 9, 12), cp866::to_utf8("└──────────┘"_cp));
  EXPECT_EQ(screen_text(6, 20, 1), "↓");
}

TEST_F(StringPick, F3ChangesThePeriodOnlyFromTheMenusPageList) {
  M_ARRAY items = numbered_items(3);
  strpick_menu_pages = 1;
  // F3 calls the period change and the list goes on with item 2 still current.
  EXPECT_EQ(pick(items, "DOWN F3 ENTER"), 2);
  EXPECT_EQ(program_stub::chgdate_calls, 1);
  EXPECT_EQ(beeps(), 0);
  // The flag was taken by that list: the next list is another one.
  EXPECT_EQ(pick(items, "F3 ENTER"), 1);
  EXPECT_EQ(program_stub::chgdate_calls, 1);
  // Without the flag F3 beeps, unlike F1 and HOME, which are ignored silently.
  EXPECT_EQ(beeps(), 1);
}

// Both an array that was never sized and one of size 0 return before a key is read or anything is
// drawn, so the one ENTER is still waiting after two calls.
TEST_F(StringPick, EmptyListReturnsZeroAtOnce) {
  M_ARRAY none;
  M_ARRAY empty;
  M_ASIZE(empty, 0);
  test_console::type_keys("ENTER");
  EXPECT_EQ(strpick(5, 10, 9, 25, none, 1, 1, 0, 0, {}, 1), 0);
  EXPECT_EQ(strpick(5, 10, 9, 25, empty, 1, 1, 0, 0, {}, 1), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 1);
  EXPECT_EQ(screen_text(4, 9, 5), std::string(5, ' '));
}

TEST_F(StringPick, BoxAtTheScreenEdgeStaysOnTheScreen) {
  M_ARRAY items = numbered_items(3);
  test_console::type_keys("ESC");
  // A frame is normally drawn one row and column outside the given corner, which would be -1 here,
  // so the box moves in and its text starts at 1, 1.
  strpick(0, 0, 5, 15, items, 0, 1, 0, 0, {}, 0);
  EXPECT_EQ(screen_text(0, 0, 1), cp866::to_utf8("┌"_cp));
  EXPECT_EQ(screen_text(1, 1, 6), "Item 1");
}

}  // namespace
