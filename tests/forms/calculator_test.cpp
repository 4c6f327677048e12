#include "forms/calculator.h"

#include "base/cp866.h"
#include "base/field_editor.h"
#include "forms/hint_line.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/forms/popup_test_util.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using popup_test::Picture;
using popup_test::pictures;
using popup_test::take_picture;

constexpr unsigned char kFrame = 0x17;  // "Б/С"
constexpr unsigned char kField = 0x70;  // "Ч/Б"
constexpr unsigned char kError = 0xCE;  // "Ж/К+*"

// The accumulator as the box shows it: right-aligned in 31 characters.
std::string acc31(const std::string& v) { return std::string(31 - v.size(), ' ') + v; }

// The accumulator as shown in a box at (top, left).
std::string shown_acc(const Picture& p, int top = 18, int left = 2) { return p.text(top + 1, left + 10, 31); }
std::string error_place(const Picture& p, int top = 18, int left = 2) { return p.text(top + 1, left + 2, 6); }
std::string input_line(const Picture& p, int top = 18, int left = 2) { return p.text(top + 3, left + 2, 39); }

class Calculator : public popup_test::PopupTest {};

TEST_F(Calculator, RunningResultTapeAndLayout) {
  test_console::type_keys("\"100\" ENTER CTRL+T \"*3\" ENTER \"-50/4\" ENTER CTRL+T F10");
  const std::optional<std::string> result = calc();
  EXPECT_EQ(result, std::optional<std::string>("287.5"));
  ASSERT_EQ(pictures().size(), 2u);

  const Picture& first = pictures()[0];
  EXPECT_EQ(shown_acc(first), acc31("100"));
  EXPECT_EQ(first.text(17, 2, 43), "│                                    +100=│");
  EXPECT_EQ(first.text(16, 2, 43), "┌─────────────────────────────────────────┐");
  EXPECT_EQ(first.text(15, 2, 43), "");

  const Picture& p = pictures()[1];
  EXPECT_EQ(shown_acc(p), acc31("287.5"));
  EXPECT_EQ(p.text(17, 2, 43), "│                                300-50/4=│");
  EXPECT_EQ(p.text(16, 2, 43), "│                                   100*3=│");
  EXPECT_EQ(p.text(15, 2, 43), "│                                    +100=│");
  EXPECT_EQ(p.text(14, 2, 43), "┌─────────────────────────────────────────┐");
  EXPECT_EQ(p.text(18, 2, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(p.text(20, 2, 43), "║─────────────────────────────────────────║");
  EXPECT_EQ(p.text(22, 2, 43), "║ Tочность <F7> (.5) │                    ║");
  EXPECT_EQ(p.text(23, 2, 43), "╚════════════════════╧════════════════════╝");
  EXPECT_EQ(p.text(24, 0, 80), "   ↕,Ctrl+►,◄ - Перемещение        ESC - Сброс        PG UP, PG DN - Просмотр");
  EXPECT_EQ(p.attr(18, 2), kFrame);
  EXPECT_EQ(p.attr(22, 20), 0x1F);  // the precision digit in "Б/С+"
  EXPECT_EQ(p.attr(19, 40), kField);
  EXPECT_EQ(p.attr(19, 4), kField);  // the blank error place
  EXPECT_EQ(p.attr(21, 4), kField);
  EXPECT_EQ(p.attr(24, 3), 0x0F);  // hint keys in "Б/Ч+"
  EXPECT_EQ(p.attr(24, 14), 0x07);  // hint texts in "Б/Ч"
  // the input line is empty again, the cursor on its first place
  EXPECT_EQ(input_line(p), "");
  EXPECT_EQ(p.cursor_row, 21);
  EXPECT_EQ(p.cursor_col, 4);
}

TEST_F(Calculator, KeysAndResults) {
  struct Case {
    const char* keys;  // then F10
    std::optional<std::string> result;
  };
  const std::vector<Case> cases = {
      {"\"2+3*4-6/3\" ENTER", "12"},
      {"F7 2 ENTER \"10\" ENTER \"/3\" ENTER", "3.33"},
      {"F7 0 ENTER \"10\" ENTER \"/3\" ENTER", "3"},
      {"\"1/3\" ENTER", ".33333"},
      // the precision takes only a digit
      {"F7 - ENTER \"1/3\" ENTER", ".33333"},
      // ESC with an empty input clears a tape and the result
      {"\"5\" ENTER ESC \"7\" ENTER", "7"},
      // ESC clears an input left by an error
      {"\"5\" ENTER \"5**3\" ENTER ESC \"2\" ENTER", "7"},
      // errors change nothing
      {"\"100\" ENTER \"/0\" ENTER", "100"},
      {"\"100\" ENTER \"5 + 3\" ENTER", "100"},
      {"", ""},
  };
  for (const auto& c : cases) {
    test_console::type_keys(std::string(c.keys) + " F10");
    EXPECT_EQ(calc(), c.result) << c.keys;
    EXPECT_EQ(platform::scripted_keys_left(), 0) << c.keys;
  }
  // ESC at once leaves without a result
  test_console::type_keys("ESC x");
  EXPECT_EQ(calc(), std::nullopt);
  EXPECT_EQ(platform::scripted_keys_left(), 1);
}

// A bad expression, a division by zero and a result too wide for the display
// show the error text with a beep and leave the accumulator and the input.
TEST_F(Calculator, ErrorsShowTheErrorText) {
  const std::vector<std::string> bad = {"5**3", "5 + 3", "/0", "1/0", "*1" + std::string(29, '0')};
  for (const std::string& input : bad) {
    pictures().clear();
    platform::clear_recorded_tones();
    test_console::type_keys("\"100\" ENTER \"" + input + "\" ENTER CTRL+T ESC \"1\" ENTER CTRL+T F10");
    EXPECT_EQ(calc(), std::optional<std::string>("101")) << input;
    ASSERT_EQ(pictures().size(), 2u) << input;
    const Picture& p = pictures()[0];
    EXPECT_EQ(error_place(p), "ОШИБКА") << input;
    EXPECT_EQ(p.attr(19, 4), kError) << input;
    EXPECT_EQ(shown_acc(p), acc31("100")) << input;
    EXPECT_EQ(input_line(p), input) << input;
    ASSERT_EQ(platform::recorded_tones().size(), 1u) << input;
    EXPECT_EQ(platform::recorded_tones()[0].freq, 700);
    // a good evaluation blanks the error place
    EXPECT_EQ(error_place(pictures()[1]), "") << input;
    EXPECT_EQ(pictures()[1].attr(19, 4), kField) << input;
  }
}

TEST_F(Calculator, BoxMovesWithinTheScreenAndLeavesNoTrace) {
  const Picture background = paint_background();
  std::string ups;
  for (int i = 0; i < 19; ++i) ups += "UP ";
  std::string rights;
  for (int i = 0; i < 35; ++i) rights += "CTRL+RIGHT ";
  test_console::type_keys("DOWN CTRL+T UP CTRL+T " + ups + "CTRL+T " + rights + "CTRL+T CTRL+LEFT CTRL+T F10");
  calc();
  ASSERT_EQ(pictures().size(), 5u);
  // DOWN at the lowest place changes nothing
  EXPECT_EQ(pictures()[0].text(18, 2, 1), "╔");
  // one row up: the old bottom row shows the screen under it again
  const Picture& up = pictures()[1];
  EXPECT_EQ(up.text(17, 2, 1), "╔");
  EXPECT_EQ(up.rows[23], background.rows[23]);
  EXPECT_EQ(up.attrs[23], background.attrs[23]);
  // nineteen more: at row 0, nothing above it
  EXPECT_EQ(pictures()[2].text(0, 2, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(pictures()[2].rows[6], background.rows[6]);
  // right as far as it goes: columns 36 to 78
  const Picture& right = pictures()[3];
  EXPECT_EQ(right.text(5, 36, 43), "╚════════════════════╧════════════════════╝");
  EXPECT_EQ(right.text(5, 79, 1), "F");
  EXPECT_EQ(right.text(3, 35, 1), "D");
  EXPECT_EQ(pictures()[4].text(0, 35, 1), "╔");
}

TEST_F(Calculator, TapeScrollsWithArrowsAtItsEnds) {
  std::string keys;
  for (int i = 0; i < 15; ++i) keys += "UP ";  // the box at row 3: two tape lines fit
  keys += "1 ENTER 2 ENTER 3 ENTER 4 ENTER CTRL+T PGUP CTRL+T PGUP PGUP CTRL+T PGDOWN PGDOWN PGDOWN CTRL+T F10";
  test_console::type_keys(keys);
  EXPECT_EQ(calc(), std::optional<std::string>("10"));
  ASSERT_EQ(pictures().size(), 4u);
  const auto tape = [](const Picture& p) {
    return std::vector<std::string>{p.text(0, 2, 43), p.text(1, 38, 7), p.text(2, 38, 7)};
  };
  const std::string head = "┌─────────────────────────────────────────┐";
  EXPECT_EQ(tape(pictures()[0]), (std::vector<std::string>{head, "  3+3=↑", "  6+4=│"}));
  EXPECT_EQ(tape(pictures()[1]), (std::vector<std::string>{head, "  1+2=↑", "  3+3=↓"}));
  EXPECT_EQ(tape(pictures()[2]), (std::vector<std::string>{head, "   +1=│", "  1+2=↓"}));
  EXPECT_EQ(tape(pictures()[3]), tape(pictures()[0]));
}

// Ctrl+K in any key wait: after the calculator the wait goes on with the
// screen, colours, hint colours, editor switch and cursor as they were.
TEST_F(Calculator, TheCalendarOverTheCalculatorGivesItBack) {
  long ticks = 0;
  platform::set_tick_source([&ticks] { return ticks += 4; });
  // the calendar over the calculator, and the calculator back as it was
  test_console::type_keys("CTRL+K \"7\" ENTER CTRL+T CTRL+R CTRL+T ESC CTRL+T F10 w");
  EXPECT_EQ(inkey(3), 'w');
  ASSERT_EQ(pictures().size(), 3u);
  EXPECT_EQ(pictures()[1].text(11, 31, 20), " Январь 2024г.");
  EXPECT_EQ(pictures()[2].rows, pictures()[0].rows);
  EXPECT_EQ(pictures()[2].attrs, pictures()[0].attrs);
}

}  // namespace
