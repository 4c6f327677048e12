// The built-in form functions run as a trigger runs them (call_trg) on a
// fixture form over two small reference tables: what they give (verdict,
// status), what they leave in the value buffers, on the message row and on
// the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "forms/builtins.h"
#include "forms/form_dirs.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/form_engine_state.h"
#include "forms/trigger.h"
#include "table/ntx_nav.h"
#include "tests/forms/list_test_util.h"

namespace listtest {
namespace {

std::string cp(const std::string& utf8) { return cp866::from_utf8(utf8); }

// The fixture form: one field a row from row 2, column 10, so that each
// field's place on the screen is plain. Dolj is shown over two rows (15
// places each) and holds 30; Wide shows 10 of 30 places; Short holds 6.
const char* const kForm =
    "FN Kod,Dolj,Fio,Fam,Datd,Dat,S1,S2,Itog,Nrec,Wide,Short,Hide\n"
    "FT C,C,C,C,C,C,N,N,N,N,C,C,C\n"
    "FL 5,15,20,20,10,8,10,10,10,5,10,6,5\n"
    "FD 5,30,30,30,10,8,10,10,10,5,30,6,5\n"
    "FS 2,3,5,6,7,8,9,10,11,12,13,14,15\n"
    "F2 2,4,5,6,7,8,9,10,11,12,13,14,15\n"
    "FC 10,10,10,10,10,10,10,10,10,10,10,10,10\n"
    "FW x1111111111110\n";

// Kod C 5, Text C 40: posts in the reference directory, index post on Kod.
std::vector<fixture::FieldSpec> post_fields() { return {{"KOD", 'C', 5, 0, ""}, {"TEXT", 'C', 40, 0, ""}}; }
std::vector<fixture::Record> posts(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<fixture::Record> out;
  for (const auto& [kod, text] : rows) out.push_back({false, {kod, cp(text)}});
  return out;
}

// Forty places exactly.
const std::string kLongPost = "Инженер по подготовке производства цеха1";

class Builtins : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    std::filesystem::create_directory("sprav");
    std::filesystem::create_directory("mes");
    fixture::write_dbf("sprav/post.dbf", post_fields(),
                       posts({{"10101", "Директор"},
                              {"10102", "Главный бухгалтер"},
                              {"10103", "Бухгалтер"},
                              {"10104", "Кассир"},
                              {"20101", "Экономист по труду"},
                              {"20102", "Начальник цеха"},
                              {"20103", "Мастер участка механосборочного цеха"},
                              {"20104", kLongPost}}));
    fixture::write_dbf("mes/post.dbf", post_fields(), posts({{"30101", "Токарь"}, {"30102", "Слесарь"}}));
    fixture::put_file("t.opf", kForm);
    fresh();
  }
  // A freshly read form, a clean screen and the engine state of a form in
  // view/edit mode on its first field.
  void fresh() {
    frm_free(form);
    M_ARRAY list1, list2;
    ASSERT_EQ(opf_read("t", form, list1, list2), 0);
    test_console::reset_console();
    platform::clear_recorded_tones();
    ref_dir.clear();
    at_dir = "mes\\";
    spr_sep = "*";
    cur_fld = 1;
    frm_row = 1;
    pg_step = 1;
    frm_modified = 0;
    in_ff = 0;
    ed_mode = 1;
    clr_cur = cp("Ж/Б");
    clr_rows = cp("Б/С");
    last_key = 0;
  }
  void TearDown() override {
    frm_free(form);
    Dbf_closeall();
    ref_dir.clear();
    at_dir.clear();
    ListTest::TearDown();
  }

  std::string& val(const char* name) { return *frm_item_ref(form, SL_VAL, fld_num(form, name)); }
  void set(const char* name, const std::string& v) {
    std::string& b = val(name);
    b = v;
    b.resize(static_cast<std::size_t>(frm_num(form, SL_FD, fld_num(form, name))), ' ');
  }
  // Runs the statement (UTF-8) as a silent trigger, so that a failing
  // built-in's own message stays on the row; returns the status, the
  // verdict in v.
  int run(const std::string& statement, int& v) {
    v = -1;
    return call_trg(form, cp(statement), v);
  }

  frm_rec* form = nullptr;
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string padded(const std::string& utf8, int n) {
  std::string v = cp866::from_utf8(utf8);
  v.resize(static_cast<std::size_t>(n), ' ');
  return v;
}

// --- The functions on fields -------------------------------------------------

struct FieldCase {
  const char* what;
  const char* statement;
  std::map<std::string, std::string> before;  // field -> value (UTF-8)
  int status, verdict;
  std::map<std::string, std::string> after;  // field -> whole buffer expected (UTF-8)
  const char* message;                        // on the message row, "" for none
  int row = -1;                               // a row drawn at column 10 ...
  const char* shown = "";                     // ... with this text ...
  const char* colour = "";                    // ... in this colour
};

TEST_F(Builtins, FieldFunctions) {
  const std::vector<FieldCase> cases = {
      {"dubpole copies the source", "dubpole Fio Fam", {{"Fio", "Иванов Пётр"}, {"Fam", "Сидоров"}}, 0, 0,
       {{"Fam", "Иванов Пётр"}}, ""},
      {"dubpole with a fourth word draws the copy", "dubpole Fio Fam 1", {{"Fio", "Иванов"}}, 0, 0,
       {{"Fam", "Иванов"}}, "", 6, "Иванов              ", "Б/С"},
      {"dubpole into a narrower field keeps its width", "dubpole Fio Short", {{"Fio", "Иванов Пётр"}}, 0, 0,
       {{"Short", "Иванов"}}, ""},
      {"dubpole without a destination", "dubpole Fio", {}, -1, -1, {}, "dubpole: Слишком мало параметров !"},
      {"dubpole of a field the form lacks", "dubpole Fio Nosuch", {}, -1, -1, {},
       "dubpole: Несуществующее поле !"},
      {"datconv N: shown date to stored digits", "datconv N Datd Dat", {{"Datd", "05/03/96"}}, 0, 0,
       {{"Dat", "960305"}}, ""},
      {"datconv N: a four-digit year", "datconv n Datd Dat", {{"Datd", "05.03.1996"}}, 0, 0,
       {{"Dat", "19960305"}}, ""},
      {"datconv back: stored digits to the shown date, drawn", "datconv D Dat Datd 1", {{"Dat", "960305"}}, 0,
       0, {{"Datd", "05/03/96"}}, "", 7, "05/03/96  ", "Ж/Б"},
      {"datconv back from a blank source keeps the destination", "datconv D Dat Datd",
       {{"Dat", ""}, {"Datd", "01/01/99"}}, 0, 0, {{"Datd", "01/01/99"}}, ""},
      {"datconv with too few words", "datconv N Datd", {}, -1, -1, {}, "datconv: Слишком мало параметров !"},
      {"datconv of a field the form lacks", "datconv N Nosuch Dat", {}, -1, -1, {},
       "datconv: Несуществующее поле !"},
      {"isnull of zero", "isnull S1", {{"S1", "0.00"}}, 0, 1, {}, ""},
      {"isnull of a number", "isnull S1", {{"S1", " 12"}}, 0, 0, {}, ""},
      {"isnull of the current field", "isnull", {{"Kod", "  .  "}}, 0, 1, {}, ""},
      {"isnull of a field the form lacks", "isnull Nosuch", {}, 1, 1, {}, ""},
      {"summa adds the fields as money", "summa Itog S1 S2", {{"S1", "12.50"}, {"S2", "7.5"}, {"Itog", "99"}}, 0,
       0, {{"Itog", "20"}}, "", 11, "20        ", "Б/С"},
      {"summa of blank fields leaves blanks", "summa Itog S1", {{"Itog", "5"}}, 0, 0, {{"Itog", ""}}, "", 11,
       "          ", "Б/С"},
      {"summa with a field the form lacks changes nothing", "summa Itog S1 Nosuch",
       {{"S1", "3"}, {"Itog", "99"}}, -1, -1, {{"Itog", "99"}}, "summa: Несуществующее поле !"},
      {"summa without a destination", "summa", {}, -1, -1, {}, "summa: Несуществующее поле !"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    for (const auto& [name, v] : c.before) set(name.c_str(), cp(v));
    int verdict = 0;
    EXPECT_EQ(run(c.statement, verdict), c.status);
    EXPECT_EQ(verdict, c.verdict);
    for (const auto& [name, v] : c.after)
      EXPECT_EQ(val(name.c_str()), padded(v, frm_num(form, SL_FD, fld_num(form, name.c_str()))));
    EXPECT_EQ(test_console::screen_text(23, 0, 40), cp866::to_utf8(padded(c.message, 40)));
    if (*c.message) {
      EXPECT_EQ(beeps(), 1);
    }
    if (c.row >= 0) {
      const std::string shown = c.shown;
      EXPECT_EQ(test_console::screen_text(c.row, 10, static_cast<int>(cp(shown).size())), shown);
      EXPECT_EQ(test_console::screen_attr(c.row, 10), spec_attribute(cp(c.colour)));
    }
    EXPECT_EQ(frm_modified, 0);
  }
}

TEST_F(Builtins, FieldMoves) {
  struct Case {
    const char* statement;
    const char* key;  // last key by action, "" for none
    int status, verdict, field, last_key_after;
  };
  const int nf = keycode("NF"), pf = keycode("PF"), cs = keycode("CS");
  const std::vector<Case> cases = {
      {"gofld Fam", "CS", 0, 0, 4, 0},       {"gofld", "CS", -1, -1, 2, cs},
      {"gofld Nosuch", "CS", 1, 1, 2, cs},   {"nxtfld Fam", "NF", 0, 0, 4, 0},
      {"nxtfld Fam", "PF", 0, 0, 2, pf},     {"nxtfld Nosuch", "NF", 1, 1, 2, nf},
      {"prvfld Kod", "PF", 0, 0, 1, 0},      {"prvfld Kod", "NF", 0, 0, 2, nf},
      {"prvfld Kod", "", 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.statement) + " on " + c.key);
    cur_fld = 2;
    last_key = static_cast<std::int16_t>(*c.key ? keycode(c.key) : 0);
    int verdict = 0;
    EXPECT_EQ(run(c.statement, verdict), c.status);
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_EQ(cur_fld, c.field);
    EXPECT_EQ(last_key, c.last_key_after);
  }
}

TEST_F(Builtins, SysdatePutsTodayIntoABlankFieldOnly) {
  dstr today_shown;
  today(today_shown, 1);
  int verdict = 0;
  cur_fld = static_cast<std::int16_t>(fld_num(form, "Datd"));
  EXPECT_EQ(run("sysdate", verdict), 0);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(val("Datd"), today_shown + "  ");
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(test_console::screen_text(7, 10, 8), "        ");  // not drawn

  frm_modified = 0;
  set("Datd", "01/01/99");
  run("sysdate", verdict);
  EXPECT_EQ(val("Datd"), "01/01/99  ");
  EXPECT_EQ(frm_modified, 0);

  // A field of six places cannot hold the date: it stays blank.
  cur_fld = static_cast<std::int16_t>(fld_num(form, "Short"));
  run("sysdate", verdict);
  EXPECT_EQ(val("Short"), blanks(6));
  EXPECT_EQ(frm_modified, 0);
}

// --- The lookups ----------------------------------------------------------------

struct LookupCase {
  const char* what;
  const char* statement;
  int mode;
  bool in_ff;
  const char* key;    // the last key by action when the trigger runs, "" none
  const char* field;  // the current field
  std::map<std::string, std::string> before;
  const char* keys;   // typed into the list, "" when it must not open
  int status, verdict;
  std::map<std::string, std::string> after;  // UTF-8, padded to the data width
  int modified;
  const char* message = "";
  const char* sep = "*";  // spr_sep while the statement runs
};

TEST_F(Builtins, Lookups) {
  const std::vector<LookupCase> cases = {
      {"a filled field of a new record without F3: nothing", "sprav post*post*Kod 5 10 20 70 Kod+Text 0 Dolj=Text",
       0, true, "", "Kod", {{"Kod", "10103"}}, "", 0, 0, {{"Dolj", ""}}, 0},
      {"before a blank field of a new record; a blank start field starts nowhere",
       "sprav post*post*Kod 5 10 20 70 Kod+Text Kod=Kod Kod=Kod;Dolj=Text", 0, true, "", "Kod", {}, "ENTER", 0, 1,
       {{"Kod", "10101"}, {"Dolj", "Директор"}}, 1},
      {"F3 in view mode starts on the form's value, fills, verdict -1",
       "sprav post*post*Kod 5 10 20 70 Kod+Text Kod=Kod Dolj=Text", 1, false, "CS", "Kod", {{"Kod", "20102"}},
       "ENTER", 0, -1, {{"Dolj", "Начальник цеха"}}, 1},
      {"F3 and Esc: nothing chosen, nothing changed", "sprav post*post*Kod 5 10 20 70 Kod+Text 0 Dolj=Text", 1,
       false, "CS", "Dolj", {{"Dolj", "Кассир"}}, "ESC", 0, -1, {{"Dolj", "Кассир"}}, 0},
      {"F3 on a filled field of a new record", "sprav post*post*Kod 5 10 20 70 Kod+Text 0 Dolj=Text", 0, false,
       "CS", "Kod", {{"Kod", "10103"}}, "DOWN ENTER", 0, 1, {{"Dolj", "Главный бухгалтер"}}, 1},
      {"an assignment to a field the form lacks is passed over",
       "sprav post*post*Kod 5 10 20 70 Kod+Text 0 Nosuch=Text;Dolj=Text", 1, false, "CS", "Kod", {}, "ENTER", 0,
       -1, {{"Dolj", "Директор"}}, 1},
      {"\"@\" takes the month's reference directory whatever ref_dir is",
       "sprav @post*post*Kod 5 10 20 70 Kod+Text 0 Dolj=Text", 1, false, "CS", "Kod", {}, "DOWN ENTER", 0, -1,
       {{"Dolj", "Слесарь"}}, 1},
      {"40 places into a field of 30 keep 30", "sprav post*post*Kod 5 10 20 70 Kod+Text Kod=Kod Dolj=Text", 1,
       false, "CS", "Kod", {{"Kod", "20104"}}, "ENTER", 0, -1, {{"Dolj", "Инженер по подготовке производ"}}, 1},
      {"a program's own separator", "sprav post#post#Kod 5 10 20 70 Kod+Text Kod=Kod Dolj=Text", 1, false, "CS",
       "Kod", {{"Kod", "10104"}}, "ENTER", 0, -1, {{"Dolj", "Кассир"}}, 1, "", "#"},
      {"sprav with too few words", "sprav post*post*Kod 5 10 20 70", 1, false, "CS", "Kod", {}, "", -1, -1, {}, 0,
       "sprav: Слишком мало параметров !"},
      {"sprav with too few words outside the gate", "sprav post", 1, false, "", "Kod", {}, "", 0, 0, {}, 0},
      {"spravn: from the result field's record to record 7",
       "spravn sprav\\post 5 10 20 70 Kod+Text Nrec Wide=Text;Kod=Kod", 1, false, "CS", "Nrec",
       {{"Nrec", "    3"}}, "DOWN DOWN DOWN DOWN ENTER", 0, -1, {{"Nrec", "    7"}, {"Kod", "20103"}, {"Wide", "Мастер участка механосборочног"}}, 1},
      {"spravn in a new record gives -1 too", "spravn sprav\\post 5 10 20 70 Kod+Text Nrec", 0, true, "", "Kod",
       {}, "ENTER", 0, -1, {{"Nrec", "    1"}}, 1},
      {"spravn and Esc", "spravn sprav\\post 5 10 20 70 Kod+Text Nrec Wide=Text", 1, false, "CS", "Nrec",
       {{"Nrec", "    3"}}, "ESC", 0, -1, {{"Nrec", "    3"}, {"Wide", ""}}, 0},
      {"spravn with too few words", "spravn sprav\\post 5 10 20", 1, false, "CS", "Kod", {}, "", -1, -1, {}, 0,
       "spravn: Слишком мало параметров !"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ref_dir = "sprav\\";
    spr_sep = c.sep;
    ed_mode = static_cast<std::uint8_t>(c.mode);
    in_ff = c.in_ff ? 1 : 0;
    cur_fld = static_cast<std::int16_t>(fld_num(form, c.field));
    for (const auto& [name, v] : c.before) set(name.c_str(), cp(v));
    if (*c.keys) keys(c.keys);
    last_key = static_cast<std::int16_t>(*c.key ? keycode(c.key) : 0);
    int verdict = 0;
    EXPECT_EQ(run(c.statement, verdict), c.status);
    all_keys_used();
    EXPECT_EQ(verdict, c.verdict);
    for (const auto& [name, v] : c.after) {
      const int fd = frm_num(form, SL_FD, fld_num(form, name.c_str()));
      EXPECT_EQ(val(name.c_str()), padded(v, fd)) << name;
    }
    EXPECT_EQ(frm_modified, c.modified);
    if (*c.keys) {
      EXPECT_EQ(last_key, 0);
    }
    EXPECT_EQ(test_console::screen_text(23, 0, 40), cp866::to_utf8(padded(c.message, 40)));
    EXPECT_EQ(cur_area, nullptr);  // the reference table is closed
  }
}

TEST_F(Builtins, LookupsDrawTheFieldsTheyFilledOnTheCurrentPageRow) {
  ref_dir = "sprav\\";
  frm_row = 2;
  pg_step = 3;  // the second page row lies three rows lower
  last_key = static_cast<std::int16_t>(keycode("CS"));
  set("Kod", "20104");
  keys("ENTER");
  int verdict = 0;
  ASSERT_EQ(run("sprav post*post*Kod 5 10 20 70 Kod+Text Kod=Kod Dolj=Text;Hide=Kod", verdict), 0);
  // Dolj over its two rows, 15 places each, in the current row's colour.
  EXPECT_EQ(test_console::screen_text(6, 10, 16), "Инженер по подг ");
  EXPECT_EQ(test_console::screen_text(7, 10, 16), "отовке производ ");
  EXPECT_EQ(test_console::screen_attr(7, 24), spec_attribute(cp("Ж/Б")));
  EXPECT_EQ(val("Hide"), "20104");
  EXPECT_EQ(test_console::screen_text(18, 10, 5), "     ");  // not shown, not drawn

  // spravn draws the whole value at the field's first row in the other
  // rows' colour, and its result field too.
  test_console::reset_console();
  frm_row = 1;
  last_key = static_cast<std::int16_t>(keycode("CS"));
  keys("DOWN DOWN DOWN DOWN DOWN DOWN ENTER");
  ASSERT_EQ(run("spravn sprav\\post 5 10 20 70 Kod+Text Nrec Wide=Text", verdict), 0);
  EXPECT_EQ(test_console::screen_text(13, 10, 31), "Мастер участка механосборочног ");
  EXPECT_EQ(test_console::screen_attr(13, 39), spec_attribute(cp("Б/С")));
  EXPECT_EQ(test_console::screen_text(12, 10, 5), "    7");
}

TEST_F(Builtins, FilterAndSeekKeyLimitTheList) {
  struct Case {
    const char* words;  // words 10 to 14
    std::vector<std::string> rows;  // the list's rows from row 6 (Kod)
  };
  const std::vector<Case> cases = {
      {"0 0 0 201 keep", {"20101", "20102", "20103", "20104"}},
      {"0 0 Kod<20000 - keep", {"10101", "10102", "10103", "10104"}},
      {"0 0 Kod!=20102 201 keep", {"20101", "20103", "20104"}},
      {"0 0 0 - keep", {"10101", "10102", "10103", "10104", "20101", "20102", "20103", "20104"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    fresh();
    ref_dir = "sprav\\";
    last_key = static_cast<std::int16_t>(keycode("CS"));
    keys("ESC");
    int verdict = 0;
    ASSERT_EQ(run(std::string("sprav post*post*Kod 5 10 20 70 Kod+Text 0 Dolj=Text ") + c.words, verdict), 0);
    // keep: the list stays on the screen.
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(test_console::screen_text(6 + static_cast<int>(r), 11, 5), c.rows[r]) << "row " << 6 + r;
    // After them a blank row, or the bottom of a box that the scope shrank.
    const std::string after = test_console::screen_text(6 + static_cast<int>(c.rows.size()), 11, 5);
    EXPECT_TRUE(after == "     " || after == "─────") << after;
  }
  // A filter that leaves nothing: the list opens empty, without the start.
  fresh();
  ref_dir = "sprav\\";
  last_key = static_cast<std::int16_t>(keycode("CS"));
  set("Kod", "10102");
  keys("ESC");
  int verdict = 0;
  EXPECT_EQ(run("sprav post*post*Kod 5 10 20 70 Kod+Text Kod=Kod Dolj=Text 0 ' Должности ' Kod>99999 - keep",
                verdict),
            0);
  EXPECT_EQ(test_console::screen_text(5, 12, 11), " Должности ");
  EXPECT_EQ(test_console::screen_text(6, 11, 5), "     ");
}

TEST_F(Builtins, ALookupIntoTheFormsOwnTableLeavesTheFormsAreaAsItWas) {
  ref_dir = "sprav\\";
  Dbfuse("sprav\\post", "sprav\\post", "Kod", 0);
  T_obl* form_area = cur_area;
  Dbfgoto(5);
  Putfld("Text", 0, cp("Изменено на экране"));  // typed, not yet written
  last_key = static_cast<std::int16_t>(keycode("CS"));
  keys("DOWN DOWN ENTER");
  int verdict = 0;
  ASSERT_EQ(run("sprav post*post*Kod 5 10 20 70 Kod+Text 0 Dolj=Text", verdict), 0);
  EXPECT_EQ(val("Dolj"), padded("Бухгалтер", 30));
  EXPECT_EQ(cur_area, form_area);
  EXPECT_EQ(form_area->next, nullptr);  // the lookup's own area is gone
  EXPECT_STREQ(Dbfname(), "sprav\\post");
  EXPECT_EQ(Dbfrecno(), 5);
  EXPECT_EQ(value("Text"), "Изменено на экране");
  Ntxskip(1);
  EXPECT_EQ(value("Kod"), "20102");  // its index still walks from its record
}

}  // namespace
}  // namespace listtest
