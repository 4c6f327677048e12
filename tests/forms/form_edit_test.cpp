// The field loop: which field comes next, what can be typed, what the
// triggers decide, and the sideways scroll of a columnar grid.
#include <gtest/gtest.h>

#include "forms/trigger.h"
#include "tests/forms/form_editor_fixture.h"

namespace formtest {
namespace {

// Four fields of a card, one a row from row 2, column 10: a text, a number,
// a short date and a masked entry.
std::vector<std::string> card_form() {
  return {"FN=Fio,Tab_n,Datp,Pasw", "FT=C,N,D,P", "FL=10,4,8,6", "FD=10,4,8,6",
          "FP=0,0,0,0",             "FS=2,3,4,5", "FC=10,10,10,10"};
}

struct LoopCase {
  const char* what;
  std::vector<std::string> lines = {};  // added to the card form
  int mode = 1;
  bool wrap = false, chww = false, zap = false;
  bool updown = true, arrowexit = false;
  int start = 1;
  std::vector<int> verdicts = {};  // of the hook t_seq
  const char* keys = "";
  const char* key_left = "";
  int field_left = 0;
  int field = 0;                  // a value afterwards (0: none checked)
  const char* value = "";
  const char* screen_text = nullptr;  // at the field's place afterwards
  const char* message = nullptr;      // on row 23 in the Ctrl+T snapshot
  int hook_calls = 0;
  int modified = -1;  // frm_modified afterwards (-1: not checked)
};

using FieldLoop = FormEditorTest;

TEST_F(FieldLoop, FieldsKeysAndTriggers) {
  const LoopCase cases[] = {
      {.what = "nothing enterable: one key, then out", .lines = {"FE=x0000"}, .keys = "F5",
       .key_left = "F5", .field_left = 4},
      {.what = "Enter on the last field without wrap leaves", .start = 4, .keys = "ENTER",
       .key_left = "ENTER", .field_left = 4},
      {.what = "with wrap it goes on at field 1", .wrap = true, .start = 4, .keys = "ENTER ESC",
       .key_left = "ESC", .field_left = 1},
      {.what = "Tab before field 1 leaves with field 0", .keys = "TAB", .key_left = "TAB", .field_left = 0},
      {.what = "Tab with wrap goes to the last field", .wrap = true, .keys = "TAB ESC", .key_left = "ESC",
       .field_left = 4},
      {.what = "Down moves on in a one-row page", .keys = "DOWN ESC", .key_left = "ESC", .field_left = 2},
      {.what = "Up moves back", .start = 2, .keys = "UP ESC", .key_left = "ESC", .field_left = 1},
      {.what = "Down leaves under NUD", .updown = false, .keys = "DOWN", .key_left = "DOWN", .field_left = 1},
      {.what = "Down leaves a page of several rows", .lines = {"BMB=5;1"}, .keys = "DOWN", .key_left = "DOWN",
       .field_left = 1},
      {.what = "Right moves on under LROUT", .arrowexit = true, .keys = "RIGHT ESC", .key_left = "ESC",
       .field_left = 2},
      {.what = "Left moves back under LROUT", .arrowexit = true, .start = 2, .keys = "LEFT ESC",
       .key_left = "ESC", .field_left = 1},
      {.what = "Right stays in the text otherwise", .keys = "RIGHT ESC ESC", .key_left = "ESC", .field_left = 1},
      {.what = "skipped fields are stepped over", .lines = {"FE=x1010"}, .keys = "ENTER TAB ESC",
       .key_left = "ESC", .field_left = 1},
      {.what = "FO verdict above 0 on the last field: field 1 even without wrap",
       .lines = {"FO=,,,t_seq"}, .start = 4, .verdicts = {1}, .keys = "ESC ESC", .key_left = "ESC",
       .field_left = 1, .hook_calls = 1},
      {.what = "FO verdict below 0 stays in the field", .lines = {"FO=,t_seq"}, .start = 2,
       .verdicts = {-1, 0}, .keys = "ENTER ENTER ESC", .key_left = "ESC", .field_left = 3, .hook_calls = 2},
      {.what = "FF verdict passes the field over", .lines = {"FF=,t_seq"}, .verdicts = {1},
       .keys = "ENTER ESC", .key_left = "ESC", .field_left = 3, .hook_calls = 1},
      {.what = "FF verdict 0 edits the field", .lines = {"FF=,t_seq"}, .keys = "ENTER ESC",
       .key_left = "ESC", .field_left = 2, .hook_calls = 1},
      {.what = "0 typed into a number shows blank", .start = 2, .keys = "\"0\" ENTER ESC",
       .key_left = "ESC", .field_left = 3, .field = 2, .value = "", .screen_text = ""},
      {.what = "a number typed stays", .start = 2, .keys = "\"12\" ENTER ESC", .key_left = "ESC",
       .field_left = 3, .field = 2, .value = "12"},
      {.what = "FJ: typed in a new record", .lines = {"FJ=x1000"}, .mode = 0, .keys = "\"Ив\" TAB",
       .key_left = "TAB", .field = 1, .value = "Ив", .modified = 1},
      {.what = "FJ: not in an existing one", .lines = {"FJ=x1000"}, .keys = "\"Ив\" TAB", .key_left = "TAB",
       .field = 1, .value = "", .modified = 0},
      {.what = "FJ under CHWW: not in a new record either", .lines = {"FJ=x1000"}, .mode = 0,
       .chww = true, .keys = "\"Ив\" TAB", .key_left = "TAB", .field = 1, .value = ""},
      {.what = "CHWW leaves other fields alone", .mode = 0, .chww = true, .keys = "\"Ив\" TAB",
       .key_left = "TAB", .field = 1, .value = "Ив"},
      {.what = "ZAP: nothing can be typed", .zap = true, .keys = "\"Ив\" TAB", .key_left = "TAB",
       .field = 1, .value = ""},
      {.what = "ZAP leaves query input alone; a query value is no change", .mode = 2, .zap = true,
       .keys = "\"Ив\" TAB", .key_left = "TAB", .field = 1, .value = "Ив", .modified = 0},
      {.what = "a bad date stays with its message", .start = 3,
       .keys = "\"32/01/96\" ENTER CTRL+T HOME \"05\" ENTER ESC", .key_left = "ESC", .field_left = 4,
       .field = 3, .value = "05/01/96", .screen_text = "05/01/96", .message = "Неверная дата !!!"},
      {.what = "a date is rewritten in its shown form", .start = 3, .keys = "\"5.3.96\" ENTER ESC",
       .key_left = "ESC", .field_left = 4, .field = 3, .value = "05.03.96", .screen_text = "05.03.96"},
      {.what = "a masked field shows stars", .start = 4, .keys = "\"abc\" ENTER", .key_left = "ENTER",
       .field_left = 4, .field = 4, .value = "abc", .screen_text = "***"},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = card_form();
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    use_form(lines);
    test_console::reset_console();
    blank_screen();
    listtest::snapshot().clear();
    program_stub::reset_seq_hook();
    program_stub::seq_verdicts.assign(c.verdicts.begin(), c.verdicts.end());
    ed_mode = static_cast<std::uint8_t>(c.mode);
    opt_wrap = c.wrap;
    opt_chww = c.chww;
    opt_zap = c.zap;
    opt_updown = c.updown;
    ed_arrowexit = c.arrowexit;
    cur_fld = static_cast<std::int16_t>(c.start);
    frm_modified = 0;
    frm_repaint = 1;

    EXPECT_EQ(run(c.keys), c.key_left);
    EXPECT_EQ(cur_fld, c.field_left);
    EXPECT_EQ(static_cast<int>(program_stub::seq_calls.size()), c.hook_calls);
    if (c.field) {
      EXPECT_EQ(shown(c.field), c.value);
      if (c.screen_text) {
        EXPECT_EQ(screen(c.field + 1, 10, frm_num(form, SL_FL, c.field)), c.screen_text);
      }
    }
    if (c.modified >= 0) {
      EXPECT_EQ(frm_modified, c.modified);
    }
    if (c.message) {
      EXPECT_EQ(snapped(23, 0, 80), c.message);
      EXPECT_EQ(screen(23, 0, 80), "");  // cleared after the next edit
    }
  }
}

TEST_F(FieldLoop, TriggersRunInTheirOrderWithTheirFlags) {
  std::vector<std::string> lines = card_form();
  lines.insert(lines.end(), {"FF=t_seq ff", "FO=t_seq fo", "BRR=t_seq brr", "BRA=t_seq br"});
  use_form(lines);
  // The FO hook sends the loop on to field 3 with a verdict; there it ends.
  program_stub::seq_verdicts = {0, 0, 0, 1, 0};
  program_stub::seq_fields = {0, 0, 0, 3, 0};
  EXPECT_EQ(run("ENTER ESC"), "ESC");
  EXPECT_EQ(cur_fld, 3);
  using program_stub::SeqCall;
  const std::vector<SeqCall> expected = {
      {"brr", 1, 0, 1, 1, 0},  // the page paint
      {"brr", 1, 0, 0, 1, 0},  // the record before its first field
      {"ff", 1, 1, 0, 1, 0},   {"fo", 1, 0, 0, 1, 0}, {"br", 3, 0, 0, 1, 0}};
  EXPECT_EQ(program_stub::seq_calls, expected);
}

TEST_F(FieldLoop, ARecordTriggerBelowZeroLeavesBeforeAnyField) {
  std::vector<std::string> lines = card_form();
  lines.push_back("BRR=t_seq");
  use_form(lines);
  frm_repaint = 0;
  program_stub::seq_verdicts = {-1};
  last_key = 0;
  EXPECT_EQ(run(""), "Invalid");  // no key was read
  EXPECT_EQ(program_stub::seq_calls.size(), 1u);
}

// Mended: once no field can be entered any more (here a hook switched to
// query input, where the form has no query field), the loop would go round
// for ever; it ends as a display instead, with one key.
TEST_F(FieldLoop, ARoundWithNothingToEnterEndsTheLoop) {
  std::vector<std::string> lines = card_form();
  lines.insert(lines.end(), {"FA=x0000", "FO=t_seq"});
  use_form(lines);
  program_stub::seq_verdicts = {1};
  program_stub::seq_action = [] { ed_mode = 2; };
  EXPECT_EQ(run("ENTER F5"), "F5");
  EXPECT_EQ(program_stub::seq_calls.size(), 1u);
}

TEST_F(FieldLoop, KdateRunsAsATriggerStatement) {
  use_form({"FN=Datp,Datr", "FT=D,G", "FL=8,10", "FD=8,10", "FS=2,3", "FC=10,10"});
  struct Case {
    int field;
    const char* typed;
    int verdict;
    const char* value;  // afterwards
    const char* message;
  };
  const Case cases[] = {
      {1, "31/02/96", -1, "31/02/96", "Неверная дата !!!"},
      {1, "29/02/96", 0, "29/02/96", ""},
      {1, "5/3/96", 0, "05/03/96", ""},
      {2, "5/3/1996", 0, "05/03/1996", ""},
      {2, "5.3.12", 0, "05.03.2012", ""},  // two-digit years up to 90 are 20YY
      {2, "32.3.1996", -1, "32.3.1996", "Неверная дата !!!"},
      {1, "", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    blank_screen();
    platform::clear_recorded_tones();
    cur_fld = static_cast<std::int16_t>(c.field);
    set_value(c.field, c.typed);
    int verdict = 0;
    EXPECT_EQ(call_trg(form, "kdate", verdict), 0);
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_EQ(shown(c.field), c.value);
    EXPECT_EQ(value(c.field).size(), static_cast<std::size_t>(frm_num(form, SL_FD, c.field)));
    EXPECT_EQ(screen(23, 0, 80), c.message);
    EXPECT_EQ(listtest::beeps(), c.verdict < 0 ? 1 : 0);
    // A good date is redrawn at the field's place.
    EXPECT_EQ(screen(c.field + 1, 10, 10), c.verdict < 0 ? "" : c.value);
  }
}

// Mended: a bad stored date in a field that cannot be typed into (here
// view only) does not hold the cursor; an enterable one still does.
TEST_F(FieldLoop, ABadDateThatCannotBeTypedIntoDoesNotHoldTheCursor) {
  use_form(card_form());
  frm_modified = 1;  // the values stay as they are
  set_value(3, "32/13/96");
  cur_fld = 3;
  opt_zap = 1;
  EXPECT_EQ(run("ESC"), "ESC");
  EXPECT_EQ(cur_fld, 3);
  opt_zap = 0;
  EXPECT_EQ(run("ESC HOME \"01/01\" ENTER ESC"), "ESC");
  EXPECT_EQ(cur_fld, 4);
  EXPECT_EQ(shown(3), "01/01/96");
}

TEST_F(FieldLoop, NeditLeavesAtOnceAsIfEscWasPressed) {
  use_form(card_form());
  opt_nedit = 1;
  frm_modified = 1;
  EXPECT_EQ(run(""), "ESC");
  EXPECT_EQ(frm_modified, 0);
  EXPECT_EQ(frm_repaint, 0);
}

}  // namespace
}  // namespace formtest
