// The field editor driven by key scripts over the cell array.
#include "base/field_editor.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/support/console_for_tests.h"

namespace {

using test_console::screen_attr;
using test_console::screen_text;
using test_console::type_keys;

constexpr int kEnter = 13, kEsc = 27, kTab = 9, kCtrlA = 1;
constexpr int kUp = 1072, kLeft = 1075, kRight = 1077, kDown = 1080, kF2 = 1060;

int beeps() { return static_cast<int>(platform::recorded_tones().size()); }

class FieldEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    test_console::reset_console();
    vidinit();
    setcolor("Б/Ч"_cp);
    clrbox(0, 0, 24, 79);
    setcolor("Ж/С,Ч/Б"_cp);  // normal colour 16h, edited text 70h
    setcur(0, 0);
    ed_editable = 1;
    ins_mode = 0;
    ed_showins = 1;
    ed_arrowexit = 0;
    ed_mode = 1;
    ed_marker = 1;
    platform::clear_recorded_tones();
  }
  void TearDown() override { EXPECT_EQ(platform::scripted_keys_left(), 0); }

  // Edits value as a one-row field at row 3 and returns the result.
  std::string edit(std::string value, const char* keys, char type = 'C', int dec = 0) {
    type_keys(keys);
    EXPECT_EQ(edfld(value, 3, 0, 0, 0, type, dec), 0);
    return value;
  }
};

TEST_F(FieldEditor, NumbersWithAFixedPoint) {
  struct Case {
    const char* value;
    int dec;
    const char* keys;
    const char* result;
  } cases[] = {
      // The value is normalised at once; the first typed digit clears it.
      {"    12.5", 2, "7 ENTER", "    7.00"},
      {"    12.5", 2, "1 2 . 5 ENTER", "   12.50"},
      {"    12.5", 2, "ENTER", "   12.50"},
      {"        ", 2, "3 ENTER", "    3.00"},
      // The point is written when the cursor reaches it.
      {"        ", 2, "\"123456\" ENTER", "12345.60"},
      {"      ", 0, "4 2 ENTER", "    42"},
      {"        ", 2, "- 5 ENTER", "   -5.00"},
      // Letters and a sign after the first place are refused.
      {"        ", 2, "a 1 + ENTER", "    1.00"},
      // A point typed behind the point is refused.
      {"        ", 2, "1 . 2 . 3 ENTER", "    1.23"},
      // DELETE keeps the point in place; nothing typed leaves it so.
      {"12.34", 2, "RIGHT DELETE ENTER", "13.4 "},
      // BACKSPACE steps over the point and blanks the digit before it.
      {"  12.50", 2, "RIGHT END BACKSPACE BACKSPACE 7 ENTER", "  17.00"},
      // A number too long for its width is left as it is.
      {"12345", 2, "ENTER", "12345"},
      // Zero reads as an empty field.
      {"    0.00", 2, "ENTER", "        "},
      // A value that does not begin as a number is not normalised.
      {"abc  ", 1, "ENTER", "abc  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit(c.value, c.keys, 'N', c.dec), c.result) << c.value << " / " << c.keys;
    EXPECT_EQ(last_key, kEnter);
  }
}

TEST_F(FieldEditor, ShownInTheEditColourAndRedrawnInTheNormalOne) {
  // Ctrl+R (the calendar hot key) lets the test look at the screen mid-edit.
  static std::string seen;
  static unsigned char seen_attr;
  set_hot_key_handler(18, [] {
    seen = screen_text(3, 0, 8);
    seen_attr = screen_attr(3, 0);
  });
  EXPECT_EQ(edit("    12.5", "CTRL+R ENTER", 'n', 2), "   12.50");
  set_hot_key_handler(18, nullptr);
  EXPECT_EQ(seen, "   12.50");
  EXPECT_EQ(seen_attr, 0x70);
  EXPECT_EQ(screen_text(3, 0, 8), "   12.50");
  EXPECT_EQ(screen_attr(3, 0), 0x16);
}

TEST_F(FieldEditor, TypingInReplaceAndInsertMode) {
  struct Case {
    const char* value;
    char type;
    int insert;
    const char* keys;
    const char* result;
  } cases[] = {
      {"abcdef", 'C', 0, "X Y ENTER", "XYcdef"},
      {"abcdef", 'C', 1, "X Y ENTER", "XYabcd"},
      {"abcdef", 'C', 0, "INSERT RIGHT X ENTER", "aXbcde"},
      // A date typed over its template: a plain text field.
      {"01.02.2024", 'D', 0, "1 5 ENTER", "15.02.2024"},
      // "O" and "R" clear at the first typed character, plain text does not.
      {"abcde", 'O', 0, "X ENTER", "X    "},
      {"abcde", 'O', 0, "RIGHT X ENTER", "aXcde"},
      {"abcde", 'r', 0, "X ENTER", "Xbcde"},  // only "R" is right-aligned
      {"  abc", 'R', 0, "1 2 ENTER", "   12"},
      {"  abc", 'R', 0, "x 1 ENTER", "    1"},
      {"  abc", 'R', 0, "ENTER", "  abc"},
      // Insert in the integer part of a number stops at the point.
      {"       ", 'N', 1, "1 2 LEFT 9 ENTER", " 192.00"},
      // More characters than places: the last place takes each in turn.
      {"abc", 'C', 0, "\"1234\" ENTER", "124"},
      // DELETE and BACKSPACE on plain text.
      {"abcdef", 'C', 0, "RIGHT DELETE ENTER", "acdef "},
      {"abcdef", 'C', 0, "RIGHT RIGHT BACKSPACE ENTER", "a cdef"},
      {"abcdef", 'C', 1, "RIGHT RIGHT BACKSPACE ENTER", "acdef "},
      // END goes behind the last character; BACKSPACE at index 0 is refused.
      {"ab    ", 'C', 0, "END c ENTER", "abc   "},
      {"      ", 'C', 0, "END c ENTER", "c     "},
      {"ab    ", 'C', 0, "BACKSPACE ENTER", "ab    "},
      {"abc", 'C', 0, "END HOME X ENTER", "Xbc"},
      // After filling the last place, BACKSPACE blanks that place.
      {"   ", 'C', 0, "a b c BACKSPACE BACKSPACE ENTER", "a  "},
  };
  for (const auto& c : cases) {
    ins_mode = static_cast<std::uint8_t>(c.insert);
    EXPECT_EQ(edit(c.value, c.keys, c.type, c.type == 'N' ? 2 : 0), c.result)
        << c.value << " / " << c.keys;
  }
}

TEST_F(FieldEditor, InsertKeyTogglesTheModeWithTheBiosStateAndTheIndicator) {
  edit("abc", "INSERT ENTER");
  EXPECT_EQ(ins_mode, 1);  // stays as the user left it
  EXPECT_NE(platform::keyboard_flags() & platform::kInsertState, 0);
  EXPECT_EQ(screen_text(0, 71, 9), " Вставка ");
  EXPECT_EQ(screen_attr(0, 71), 0x3F);  // "б/г+"
  EXPECT_EQ(cur_attr, 0x16);            // the caller's colours came back

  edit("abc", "INSERT ENTER");
  EXPECT_EQ(ins_mode, 0);
  EXPECT_EQ(platform::keyboard_flags() & platform::kInsertState, 0);
  EXPECT_EQ(screen_text(0, 71, 9), " Замена  ");

  ed_showins = 0;
  setcolor("Б/Ч"_cp);
  clrbox(0, 0, 0, 79);
  edit("abc", "ENTER");
  EXPECT_EQ(screen_text(0, 71, 9), "         ");
}

TEST_F(FieldEditor, EscRestoresTheValueAndASecondEscEnds) {
  EXPECT_EQ(edit("  12.50", "9 9 ESC ESC", 'N', 2), "  12.50");
  EXPECT_EQ(last_key, kEsc);
  // After the restore the field clears again at the next digit.
  EXPECT_EQ(edit("  12.50", "9 ESC 7 ENTER", 'N', 2), "   7.00");
  // RIGHT touches the field too: ESC restores, and the value stays.
  EXPECT_EQ(edit("abc", "RIGHT x ESC ENTER"), "abc");
  EXPECT_EQ(last_key, kEnter);
  // Untouched: the first ESC ends the edit.
  EXPECT_EQ(edit("abc", "ESC"), "abc");
  EXPECT_EQ(last_key, kEsc);
}

TEST_F(FieldEditor, KeysItDoesNotHandleEndTheEdit) {
  struct Case {
    const char* keys;
    int arrowexit;
    int last;
  } cases[] = {
      {"TAB", 0, kTab},   {"F2", 0, kF2},       {"UP", 0, kUp},
      {"DOWN", 0, kDown}, {"LEFT", 1, kLeft},   {"RIGHT", 1, kRight},
      {"RIGHT ENTER", 0, kEnter}, {"CTRL+A", 0, kCtrlA},
  };
  for (const auto& c : cases) {
    ed_arrowexit = static_cast<std::uint8_t>(c.arrowexit);
    EXPECT_EQ(edit("abc", c.keys), "abc");
    EXPECT_EQ(last_key, c.last) << c.keys;
  }
}

TEST_F(FieldEditor, RefusedKeysBeep) {
  struct Case {
    const char* keys;
    int beeps;
  } cases[] = {
      {"LEFT ENTER", 1},         // before the first place
      {"END RIGHT ENTER", 1},    // past the last character
      {"1 2 3 ENTER", 0},        // filling every place is quiet
      {"1 2 3 4 ENTER", 1},      // a further character beeps
      {"ALT+X", 0},              // ends the edit, no beep
  };
  for (const auto& c : cases) {
    platform::clear_recorded_tones();
    edit("abc", c.keys);
    EXPECT_EQ(beeps(), c.beeps) << c.keys;
    for (const auto& t : platform::recorded_tones()) {
      EXPECT_EQ(t.freq, 700);
      EXPECT_EQ(t.ms, 25);
    }
  }
}

TEST_F(FieldEditor, NotEditableOnlyBeeps) {
  ed_editable = 0;
  EXPECT_EQ(edit("abc", "x DELETE BACKSPACE RIGHT y ENTER"), "abc");
  EXPECT_EQ(beeps(), 4);
  EXPECT_EQ(last_key, kEnter);
}

TEST_F(FieldEditor, AreaOfTwoRows) {
  // Five columns, two rows, ten characters: BACKSPACE at the first column of
  // the second row works on the fifth character.
  struct Case {
    int insert;
    const char* result;
  } cases[] = {{0, "abcd fghij"}, {1, "abcdfghij "}};
  for (const auto& c : cases) {
    std::string text = "abcdefghij";
    ins_mode = static_cast<std::uint8_t>(c.insert);
    type_keys("DOWN BACKSPACE ENTER");
    edfld(text, 10, 20, 11, 24, 'C', 0);
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(screen_text(10, 20, 5), std::string(c.result).substr(0, 5));
    EXPECT_EQ(screen_text(11, 20, 5), std::string(c.result).substr(5, 5));
  }

  // Afterwards the cursor stands on the last column of the first row: there
  // UP ends the edit, and a typed character lands on the fifth place.
  ins_mode = 0;
  std::string text = "abcdefghij";
  type_keys("DOWN BACKSPACE x LEFT UP");
  edfld(text, 10, 20, 11, 24, 'C', 0);
  EXPECT_EQ(last_key, kUp);
  EXPECT_EQ(text, "abcdxfghij");

  text = "abcdefghij";
  type_keys("DOWN DOWN");  // at the bottom row DOWN ends the edit
  edfld(text, 10, 20, 11, 24, 'C', 0);
  EXPECT_EQ(last_key, kDown);

  text = "abcdefghij";
  type_keys("RIGHT RIGHT DOWN z UP z UP");  // the same column one row down and up
  edfld(text, 10, 20, 11, 24, 'C', 0);
  EXPECT_EQ(text, "abczefgzij");
}

TEST_F(FieldEditor, NarrowAreaScrollsAndMarksTheRest) {
  setcolor("Б/Ч"_cp);
  says(4, 2, "[", 1);
  says(4, 7, "]", 1);
  setcolor("Ж/С,Ч/Б"_cp);
  static std::string seen;
  set_hot_key_handler(18, [] { seen = screen_text(4, 2, 6); });

  std::string text = "abcdefghij";
  type_keys("CTRL+R END CTRL+R Z HOME A ENTER");
  edfld(text, 4, 3, 0, 6, 'C', 0);
  EXPECT_EQ(text, "AbcdefghiZ");
  EXPECT_EQ(seen, "[ghij]");  // scrolled to the end: no marker
  // Redrawn from the start in the normal colour, neighbours put back.
  EXPECT_EQ(screen_text(4, 2, 6), "[Abcd]");
  EXPECT_EQ(screen_attr(4, 3), 0x16);

  type_keys("CTRL+R ENTER");
  edfld(text, 4, 3, 0, 6, 'C', 0);
  EXPECT_EQ(seen, "[Abcd>");  // the text goes on beyond the area
  set_hot_key_handler(18, nullptr);

  // BACKSPACE on the area's first place is refused, also when the text
  // before it is scrolled out of sight; LEFT scrolls there instead.
  platform::clear_recorded_tones();
  type_keys("END LEFT LEFT LEFT BACKSPACE LEFT BACKSPACE ENTER");
  edfld(text, 4, 3, 0, 6, 'C', 0);
  EXPECT_EQ(text, "AbcdefghiZ");
  EXPECT_EQ(beeps(), 2);

  ed_marker = 0;
  edshow(text, 0, 4, 3, 4, 6);
  EXPECT_EQ(screen_text(4, 7, 1), "]");
  ed_marker = 1;
  edshow(text, 0, 4, 3, 4, 6);
  EXPECT_EQ(screen_text(4, 7, 1), ">");
  EXPECT_EQ(screen_attr(4, 7), 0x16);
}

TEST_F(FieldEditor, AFieldReachingPastTheRightEdgeStaysOnItsRow) {
  std::string text = "abcdefgh";
  type_keys("END x ENTER");
  edfld(text, 3, 76, 0, 0, 'C', 0);
  EXPECT_EQ(text, "abcdefgx");
  EXPECT_EQ(screen_text(3, 76, 4), "abcd");
  EXPECT_EQ(screen_text(4, 0, 4), "    ");

  text = "      ";
  type_keys("a b c d e ENTER");
  getpasw(text, 5, 77);
  EXPECT_EQ(text, "abcde ");
  EXPECT_EQ(screen_text(5, 77, 3), "***");
  EXPECT_EQ(screen_text(6, 0, 4), "    ");
}

TEST_F(FieldEditor, QueryModeAllowsComparisonsFirstInNumbers) {
  struct Case {
    int mode;
    const char* result;
  } cases[] = {{2, "  >5"}, {1, "   5"}};
  for (const auto& c : cases) {
    ed_mode = static_cast<std::uint8_t>(c.mode);
    EXPECT_EQ(edit("    ", "> 5 ENTER", 'N', 0), c.result);
  }
}

TEST_F(FieldEditor, PasswordEntryIsMasked) {
  std::string text = "      ";
  type_keys("a b c ENTER");
  EXPECT_EQ(getpasw(text, 12, 30), 0);
  EXPECT_EQ(text, "abc   ");
  EXPECT_EQ(screen_text(12, 30, 6), "***   ");
  EXPECT_EQ(last_key, kEnter);

  struct Case {
    const char* start;
    const char* keys;
    const char* result;
    int beeps;
  } cases[] = {
      {"xxxx", "a ESC", "axxx", 0},  // places not typed keep what they held
      {"    ", "BACKSPACE a BACKSPACE b ENTER", "b   ", 1},
      {"  ", "a b c ENTER", "ac", 2},  // the last place stays, with a beep
      {"  ", "a b BACKSPACE c ENTER", "ac", 2},
      {"   ", "F2 a ENTER", "a  ", 0},  // other keys are ignored
  };
  for (const auto& c : cases) {
    text = c.start;
    platform::clear_recorded_tones();
    type_keys(c.keys);
    getpasw(text, 12, 30);
    EXPECT_EQ(text, c.result) << c.start << " / " << c.keys;
    EXPECT_EQ(beeps(), c.beeps) << c.start << " / " << c.keys;
  }
}

}  // namespace
