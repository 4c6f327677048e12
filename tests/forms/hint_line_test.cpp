// Hint lines on the cell array.
#include "forms/hint_line.h"

#include <gtest/gtest.h>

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

TEST_F(HintLine, HintKeysNameThePhysicalKeys) {
  struct Case {
    const char* text;
    int col;
    const char* shown;
  } cases[] = {
      {"ES-выход;NF-выбор", -1, "ESC-выход ENTER-выбор"},
      {"SU-страница", -1, "CTRL+PGUP-страница"},
      {"XX-нет", -1, "Invalid-нет"},
      {"  ES-выход", -1, "  ESC-выход"},
  };
  for (const auto& c : cases) {
    setcolor("Ж/К"_cp);
    clrbox(24, 0, 24, 79);
    hint_keys(cp866::from_utf8(c.text), 24);
    // Every item sits somewhere on the row; compare the row without its margins.
    std::string row = shown(24, 0, 80);
    const auto b = row.find_first_not_of(' ');
    const auto e = row.find_last_not_of(' ');
    std::string trimmed = row.substr(b, e - b + 1);
    // Gaps collapse to single blanks for the comparison.
    std::string collapsed;
    for (char ch : trimmed)
      if (!(ch == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += ch;
    const std::string expect = std::string(c.shown).substr(std::string(c.shown).find_first_not_of(' '));
    EXPECT_EQ(collapsed, expect) << c.text;
    EXPECT_EQ(attr_at(24, 0), 0x07) << c.text;  // row 24 is always cleared
  }
}

TEST_F(HintLine, HintKeysClearOnlyRowsZeroAndTwentyFour) {
  hint_keys("", 0);
  EXPECT_EQ(attr_at(0, 0), 0x07);
  hint_keys("", 12);
  EXPECT_EQ(attr_at(12, 0), 0x46);
}

}  // namespace
