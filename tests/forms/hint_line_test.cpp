// Hint lines on the cell array.
#include "forms/hint_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/keyboard.h"

namespace {

std::string shown(int row, int col, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += static_cast<char>(vidmem[row * 160 + (col + k) * 2]);
  return cp866::to_utf8(s);
}
unsigned char attr_at(int row, int col) { return vidmem[row * 160 + col * 2 + 1]; }

class HintLine : public ::testing::Test {
 protected:
  void SetUp() override {
    vidinit();
    platform::reset_keyboard();
    hint_colors.clear();
    setcolor("Ж/К"_cp);  // 46h: what the rows hold before a hint
    clrbox(0, 0, 24, 79);
    setcolor("Г/С"_cp);
  }
};

TEST_F(HintLine, ItemsAreSpreadOverTheRowInTwoColours) {
  hint_line("F1-помощь;ESC-выход"_cp, 24, 1);
  // Two items of 9: 61 free columns, gaps of 31, the first item at 15.
  EXPECT_EQ(shown(24, 0, 15), std::string(15, ' '));
  EXPECT_EQ(shown(24, 15, 9), "F1-помощь");
  EXPECT_EQ(shown(24, 55, 9), "ESC-выход");
  EXPECT_EQ(attr_at(24, 15), 0x0F);  // key part "Б/Ч+"
  EXPECT_EQ(attr_at(24, 17), 0x07);  // text part from the "-", "Б/Ч"
  EXPECT_EQ(attr_at(24, 57), 0x0F);
  EXPECT_EQ(attr_at(24, 58), 0x07);
  EXPECT_EQ(attr_at(24, 0), 0x07);   // cleared in "Б/Ч"
  EXPECT_EQ(attr_at(24, 79), 0x07);
  // The caller's colours are kept.
  EXPECT_EQ(cur_attr, 0x13);
}

TEST_F(HintLine, ClearOnlyWhenAsked) {
  hint_line("A-b"_cp, 5, 0);
  EXPECT_EQ(attr_at(5, 0), 0x46);  // not cleared
  // One item of 3: 77 free, the item at (0 + 77) / 2.
  EXPECT_EQ(shown(5, 38, 3), "A-b");

  hint_line("", 6, 0);
  EXPECT_EQ(attr_at(6, 0), 0x46);
  hint_line(";", 6, 1);  // a trailing ";" adds no item
  EXPECT_EQ(shown(6, 0, 80), std::string(80, ' '));
  EXPECT_EQ(attr_at(6, 40), 0x07);
}

TEST_F(HintLine, HintColorsGiveTheKeyAndTextColours) {
  hint_colors = "Б/С+,Ж/С"_cp;
  hint_line("F1-помощь;ESC-выход"_cp, 24, 1);
  EXPECT_EQ(attr_at(24, 15), 0x1F);
  EXPECT_EQ(attr_at(24, 17), 0x16);
  hint_colors.clear();
}

TEST_F(HintLine, TooWideItemsStartAtColumnZeroAndStayOnTheRow) {
  const std::string item = std::string(30, 'k') + "-" + std::string(19, 't');  // 50 wide
  hint_line(item + ";" + item, 10, 1);
  EXPECT_EQ(shown(10, 0, 50), item);
  EXPECT_EQ(shown(10, 50, 1), " ");
  EXPECT_EQ(shown(10, 51, 29), item.substr(0, 29));
  EXPECT_EQ(attr_at(11, 0), 0x46);  // nothing ran on into the next row
}

// The row holds exactly these items at these columns, blanks elsewhere.
void expect_items_at(int row, const std::vector<std::pair<int, std::string>>& items) {
  std::string expect(80, ' ');
  std::string got;
  for (int k = 0; k < 80; ++k) got += static_cast<char>(vidmem[row * 160 + k * 2]);
  for (const auto& [col, text] : items) {
    const std::string cp = cp866::from_utf8(text);
    expect.replace(static_cast<std::size_t>(col), cp.size(), cp);
  }
  EXPECT_EQ(cp866::to_utf8(got), cp866::to_utf8(expect));
}

// The free room of the row, 80 less the items and one blank between each
// two, is shared out: every gap grows by free / n, and the first item starts
// at (free mod n + free / n) / 2.
TEST_F(HintLine, ItemsStandAtTheirColumnsForEveryCount) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, std::string>> items;
  } cases[] = {
      // free 77 = 1 * 77
      {"A-b", {{38, "A-b"}}},
      // free 57 = 2 * 28 + 1: gaps of 29, first at (1 + 28) / 2
      {"F10-печать;ESC-отменить", {{14, "F10-печать"}, {53, "ESC-отменить"}}},
      // free 62 = 3 * 20 + 2: gaps of 21, first at (2 + 20) / 2
      {"F1-a;F2-bb;F3-cccc", {{11, "F1-a"}, {36, "F2-bb"}, {62, "F3-cccc"}}},
      // free 58 = 4 * 14 + 2: gaps of 15, first at (2 + 14) / 2
      {"K1-x;K2-yy;K3-zzz;K4-w", {{8, "K1-x"}, {27, "K2-yy"}, {47, "K3-zzz"}, {68, "K4-w"}}},
      // free 61 = 5 * 12 + 1: gaps of 13, first at (1 + 12) / 2
      {"A-1;B-2;C-3;D-4;E-5;", {{6, "A-1"}, {22, "B-2"}, {38, "C-3"}, {54, "D-4"}, {70, "E-5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    hint_line(cp866::from_utf8(c.text), 24, 1);
    expect_items_at(24, c.items);
  }
}

TEST_F(HintLine, HintKeysNameThePhysicalKeys) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, std::string>> items;
  } cases[] = {
      // ESC-выход;ENTER-выбор: free 59, gaps of 30, first at 15
      {"ES-выход;NF-выбор", {{15, "ESC-выход"}, {54, "ENTER-выбор"}}},
      {"SU-страница", {{31, "CTRL+PGUP-страница"}}},
      {"XX-нет", {{34, "Invalid-нет"}}},
      // blanks before the code belong to the item
      {"  ES-выход", {{34, "  ESC-выход"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    setcolor("Ж/К"_cp);
    clrbox(24, 0, 24, 79);
    hint_keys(cp866::from_utf8(c.text), 24);
    expect_items_at(24, c.items);
    EXPECT_EQ(attr_at(24, 0), 0x07);  // row 24 is always cleared
  }
}

TEST_F(HintLine, HintKeysClearOnlyRowsZeroAndTwentyFour) {
  hint_keys("", 0);
  EXPECT_EQ(attr_at(0, 0), 0x07);
  hint_keys("", 12);
  EXPECT_EQ(attr_at(12, 0), 0x46);
}

}  // namespace
