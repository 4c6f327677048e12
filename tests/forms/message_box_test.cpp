// Message boxes, the message row, the choice bar, confirmation and the
// printer prompt, on the cell array with scripted keys.
#include "forms/message_box.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/keyboard.h"
#include "platform/printer_port.h"
#include "platform/speaker.h"
#include "tests/support/console_for_tests.h"

namespace {

using test_console::screen_attr;
using test_console::screen_dump;
using test_console::screen_text;
using test_console::type_keys;

constexpr int kCtrlR = 18;

int beeps() { return static_cast<int>(platform::recorded_tones().size()); }

// The screen as the dialog showed it at the script's CTRL+R.
std::string seen;
unsigned char seen_cells[4000];
void look() {
  seen = screen_dump();
  std::copy(vidmem, vidmem + 4000, seen_cells);
}
std::string seen_text(int row, int col, int len) {
  std::string s;
  for (int k = 0; k < len; ++k) s += static_cast<char>(seen_cells[row * 160 + (col + k) * 2]);
  return cp866::to_utf8(s);
}
unsigned char seen_attr(int row, int col) { return seen_cells[row * 160 + col * 2 + 1]; }
// The first text inside the box on a row of the captured screen.
std::string first_word_in_box(int row) {
  const std::string r = seen_text(row, 0, 80);
  auto p = r.find("║");
  if (p == std::string::npos) return "";
  p = r.find_first_not_of(' ', p + std::string("║").size());
  return r.substr(p, r.find(' ', p) - p);
}

class MessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    test_console::reset_console();
    vidinit();
    setcolor("Ж/К"_cp);  // 46h: the screen the dialogs are drawn over
    clrbox(0, 0, 24, 79);
    says(12, 0, std::string(80, '.'), 80);
    setcolor("Г/С,Ч/Б"_cp);
    setcur(5, 7);
    msg_row = 23;
    platform::clear_recorded_tones();
    before_ = screen_dump();
    set_hot_key_handler(kCtrlR, look);
  }
  void TearDown() override {
    set_hot_key_handler(kCtrlR, nullptr);
    platform::set_printer_status_source(nullptr);
    EXPECT_EQ(platform::scripted_keys_left(), 0);
  }
  std::string before_;
};

TEST_F(MessageBox, MsgBoxSpansTheTextPlusElevenColumns) {
  const std::string text(20, 'x');
  scrsave under = msg_box(text, ""_cp);
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(screen_text(10, 24, 1), "╔");
  EXPECT_EQ(screen_text(10, 55, 1), "╗");
  EXPECT_EQ(screen_text(14, 24, 1), "╚");
  EXPECT_EQ(screen_text(14, 55, 1), "╝");
  EXPECT_EQ(screen_text(12, 24, 32), "║    " + text + "      ║");
  EXPECT_EQ(screen_text(11, 25, 30), std::string(30, ' '));
  EXPECT_EQ(screen_attr(10, 24), 0x3F);  // frame "Б/Г+"
  EXPECT_EQ(screen_attr(12, 29), 0xBE);  // text "Ж/Г+*"
  EXPECT_EQ(screen_text(12, 23, 1), ".");  // nothing left of the box
  EXPECT_EQ(screen_text(12, 56, 1), ".");
  EXPECT_EQ(cur_attr, 0x13);  // the caller's colours came back
  rests(under);
  EXPECT_EQ(screen_dump(), before_);
}

TEST_F(MessageBox, BoxesStayOnTheScreen) {
  // A text too long for the box's place: the box is cut to the screen.
  scrsave under = msg_box(std::string(75, 'y'), "Б/С+,Ж/С+"_cp);
  EXPECT_EQ(screen_text(10, 0, 1), "╔");
  EXPECT_EQ(screen_text(10, 79, 1), "╗");
  EXPECT_EQ(screen_text(12, 5, 74), std::string(74, 'y'));
  EXPECT_EQ(screen_text(12, 79, 1), "║");
  EXPECT_EQ(screen_text(13, 0, 1), "║");
  rests(under);
  EXPECT_EQ(screen_dump(), before_);

  // A box asked for below the screen is moved up onto it.
  under = msg_lines("a;b;c"_cp, ""_cp, 0, 23, 70);
  EXPECT_EQ(screen_text(20, 67, 1), "╔");
  EXPECT_EQ(screen_text(24, 79, 1), "╝");
  rests(under);
  EXPECT_EQ(screen_dump(), before_);
}

TEST_F(MessageBox, MsgLinesCentresEachLine) {
  scrsave under = msg_lines("Первая;Вторая строка"_cp, ""_cp, 0, -1, -1);
  // Longest line 13: columns 27 to 51, rows 10 to 13.
  EXPECT_EQ(screen_text(10, 27, 1), "╔");
  EXPECT_EQ(screen_text(10, 51, 1), "╗");
  EXPECT_EQ(screen_text(13, 27, 1), "╚");
  EXPECT_EQ(screen_text(11, 28, 23), "        Первая         ");
  EXPECT_EQ(screen_text(12, 28, 23), "     Вторая строка     ");
  EXPECT_EQ(screen_attr(10, 27), 0x1F);  // "Б/С+"
  EXPECT_EQ(screen_attr(11, 36), 0x1E);  // "Ж/С+"
  EXPECT_EQ(beeps(), 1);
  rests(under);

  under = msg_lines("Мигает"_cp, ""_cp, 1, 3, 5);
  EXPECT_EQ(screen_text(3, 5, 1), "╔");
  EXPECT_EQ(screen_attr(4, 14), 0x9E);  // the lines blink
  EXPECT_EQ(screen_attr(3, 5), 0x1F);   // the frame does not
  rests(under);
  EXPECT_EQ(screen_dump(), before_);
}

TEST_F(MessageBox, MsgLineUsesTheMessageRow) {
  struct Case {
    const char* text;
    int quiet;
    int beeps;
  } cases[] = {{"Запись сохранена   ", 0, 1}, {"Тихо", 1, 0}, {"", 0, 0},
               {"   ", 0, 1}};  // blanks are a text: announced, then trimmed away
  for (const auto& c : cases) {
    platform::clear_recorded_tones();
    const std::string text = cp866::from_utf8(c.text);
    msg_line(text, 0, "Б/Ч+"_cp, 0, c.quiet);
    EXPECT_EQ(beeps(), c.beeps) << c.text;
    std::string want = c.text;
    while (!want.empty() && want.back() == ' ') want.pop_back();
    EXPECT_EQ(screen_text(23, 0, static_cast<int>(cp866::from_utf8(want).size())), want);
    EXPECT_EQ(screen_attr(23, 79), 0x0F);  // the row is cleared in the colours
    EXPECT_EQ(cur_attr, 0x13);
  }

  // Another message row; the logical cursor kept on request.
  msg_row = 2;
  setcur(5, 7);
  msg_line("Ошибка"_cp, 1, "Б/Ч+"_cp, 0, 0);
  EXPECT_EQ(screen_text(2, 0, 6), "Ошибка");
  EXPECT_EQ(wrow(), 5);
  EXPECT_EQ(wcol(), 7);
  msg_line("Ошибка"_cp, 0, "Б/Ч+"_cp, 0, 0);
  EXPECT_GT(wrow(), 24);  // hidden
}

TEST_F(MessageBox, MsgLineWithAWaitPutsTheRowBack) {
  type_keys("CTRL+R x");
  msg_line("Подождите"_cp, 0, "Б/Ч+"_cp, 5, 0);
  EXPECT_EQ(seen_text(23, 0, 9), "Подождите");
  EXPECT_EQ(seen_attr(23, 0), 0x0F);
  EXPECT_EQ(screen_dump(), before_);
}

TEST_F(MessageBox, ChoiceBarKeys) {
  struct Case {
    const char* keys;
    int initial;
    int result;
  } cases[] = {
      {"ENTER", 0, 1},          {"RIGHT ENTER", 0, 2},   {"RIGHT RIGHT RIGHT F10", 1, 3},
      {"LEFT ENTER", 1, 1},     {"ESC", 3, 0},           {"RIGHT ESC", 1, 0},
      {"x TAB LEFT ENTER", 2, 1},
  };
  for (const auto& c : cases) {
    type_keys(c.keys);
    EXPECT_EQ(choice_bar(20, 10, 2, 60, "Б/Г+,К/Б"_cp, c.initial, "Один;Два;Три;"_cp), c.result)
        << c.keys;
  }
}

TEST_F(MessageBox, ChoiceBarLayout) {
  // A gap of 2 from left + 1; the current button in the second colour.
  type_keys("RIGHT ENTER");
  choice_bar(20, 10, 2, 60, "Б/Г+,К/Б"_cp, 1, "Один;Два;Три"_cp);
  EXPECT_EQ(screen_text(20, 11, 16), "Один  Два  Три  ");
  EXPECT_EQ(screen_attr(20, 11), 0x3F);
  EXPECT_EQ(screen_attr(20, 17), 0x74);  // Два is current after RIGHT
  EXPECT_EQ(screen_attr(20, 22), 0x3F);

  // Automatic gaps between columns 10 and 60: 49 places, 11 of text and two
  // single gaps leave 36 free. Gap 0: gaps of at most 3, the rest halved on
  // the left. Gap -1: the free width spread without a cap.
  type_keys("ENTER");
  choice_bar(21, 10, 0, 60, ""_cp, 1, "Один;Два;Три"_cp);
  EXPECT_EQ(screen_text(21, 25, 18), " Один   Два   Три ");
  type_keys("ENTER");
  choice_bar(22, 10, -1, 60, ""_cp, 1, "Один;Два;Три"_cp);
  const std::string gap(13, ' ');
  EXPECT_EQ(screen_text(22, 10, 38), " Один" + gap + "Два" + gap + "Три ");
}

TEST_F(MessageBox, ConfirmBuiltInQuestions) {
  type_keys("CTRL+R ENTER");
  EXPECT_EQ(confirm("", "", -1, -1), 1);
  // Two lines: rows 6 to 10; the longest line of 51 gives columns 8 to 68.
  EXPECT_EQ(seen_text(6, 8, 1), "╔");
  EXPECT_EQ(seen_attr(6, 8), 0x34);  // "К/Г"
  EXPECT_EQ(seen_text(10, 68, 1), "╝");
  EXPECT_EQ(seen_text(7, 9, 59), "    Вы изменили информацию и не сделали запись в базу !    ");
  EXPECT_EQ(seen_text(8, 9, 59), std::string(24, ' ') + "Записать ?" + std::string(25, ' '));
  EXPECT_EQ(first_word_in_box(9), "Да");
  EXPECT_EQ(screen_dump(), before_);
  EXPECT_EQ(wrow(), 5);
  EXPECT_EQ(wcol(), 7);
  EXPECT_EQ(cur_attr, 0x13);

  // The deletion question puts Нет first: ENTER at once answers No.
  type_keys("CTRL+R ENTER");
  EXPECT_EQ(confirm("-"_cp, "", -1, -1), 1);
  EXPECT_NE(seen.find("Вы действительно желаете удалить информацию ?"), std::string::npos);
  EXPECT_EQ(first_word_in_box(9), "Нет");
  type_keys("RIGHT ENTER");
  EXPECT_EQ(confirm("-"_cp, "", -1, -1), 2);
  type_keys("ESC");
  EXPECT_EQ(confirm("", "", -1, -1), 0);
}

TEST_F(MessageBox, ConfirmWithOwnLinesAndButtons) {
  struct Case {
    const char* spec;
    const char* keys;
    int result;
    const char* first_button;
  } cases[] = {
      {"Продолжить ?;;1", "ENTER", 1, "Нет"},
      {"Продолжить ?", "RIGHT ENTER", 2, "Да"},
      {"Продолжить ?;;", "ENTER", 1, "Да"},
      {"Печать;;Принтер;Экран;Отмена", "RIGHT RIGHT ENTER", 3, "Принтер"},
      {"Печать;;Принтер;Экран;Отмена", "RIGHT RIGHT RIGHT LEFT ENTER", 2, "Принтер"},
  };
  for (const auto& c : cases) {
    type_keys(std::string("CTRL+R ") + c.keys);
    EXPECT_EQ(confirm(cp866::from_utf8(c.spec), "", -1, -1), c.result) << c.spec;
    // One line: rows 7 to 10, the buttons on row 9.
    EXPECT_EQ(seen_text(7, 0, 80).find("╔"), seen_text(10, 0, 80).find("╚"));
    EXPECT_EQ(first_word_in_box(9), c.first_button) << c.spec << "\n" << seen;
    EXPECT_EQ(screen_dump(), before_);
  }
}

TEST_F(MessageBox, ConfirmColoursAndPlace) {
  type_keys("CTRL+R ENTER");
  confirm("Строка;;А;Б"_cp, "Б/С;Ж/С;Б/Ч,Ч/Б"_cp, 2, 4);
  EXPECT_EQ(seen_text(2, 4, 1), "╔");
  EXPECT_EQ(seen_text(5, 4, 1), "╚");
  EXPECT_EQ(seen_text(3, 5, 14), "    Строка    ");  // width 6, right = 4 + 6 + 9
  EXPECT_EQ(seen_text(2, 19, 1), "╗");
  EXPECT_EQ(seen_attr(2, 4), 0x17);
  EXPECT_EQ(seen_attr(3, 9), 0x16);
  EXPECT_EQ(first_word_in_box(4), "А");
}

TEST_F(MessageBox, WaitPrnPromptsUntilThePrinterIsReady) {
  // Ready at once: nothing shown, no key read.
  static int status_calls;
  status_calls = 0;
  platform::set_printer_status_source([] { return platform::kPrinterReady; });
  EXPECT_EQ(wait_prn(), 1);
  EXPECT_EQ(beeps(), 0);
  EXPECT_EQ(screen_dump(), before_);

  // Busy twice, then ready: two prompts, each with a key.
  platform::set_printer_status_source([] { return ++status_calls > 2 ? 0x90 : 0x10; });
  type_keys("CTRL+R x y");
  EXPECT_EQ(wait_prn(), 1);
  EXPECT_NE(seen.find("Подготовьте принтер и нажмите на любую клавишу..."), std::string::npos);
  EXPECT_EQ(status_calls, 3);
  EXPECT_EQ(screen_dump(), before_);

  // ESC at the prompt gives up.
  platform::set_printer_status_source([] { return 0x30; });
  type_keys("ESC");
  EXPECT_EQ(wait_prn(), 0);
  EXPECT_EQ(last_key, 27);
  EXPECT_EQ(screen_dump(), before_);
}

}  // namespace
