// The key hook's rows of the vacation base's grid and of the absences paid by
// average earnings, called as the browse engine calls them after a field
// loop, on the kit's forms and bases of November 2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "kit/builder/kit_build.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

// Screens kept by shot() during a key script; SetUp empties the list, so the indexes in a test
// count its own shots only.
std::vector<test_console::KeptScreen> g_shots;
// Installed on the personnel hot key, so CTRL+T in a script keeps the screen at that point while
// the code under test is still waiting for keys.
void shot() { g_shots.push_back(test_console::screen_now()); }

// Calls mf_key directly, without the browse engine, so the fixture has to put the engine's globals
// in place itself: the form, the current table and record, the field number and the last key.
class BaseKeys : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    g_shots.clear();
    set_hot_key_handler(kHotKeyPersonnel, shot);
    // Paired with frm_pop in TearDown, so the form state that a test changes does not stay behind
    // for the next one.
    frm_push();
    cur_mes = 11;
    cur_god = 2026;
    // The program's paths use the DOS separator, while the fixture functions read the same files
    // with a forward slash.
    mes_dir = "1126\\";
  }
  void TearDown() override {
    // The form is freed and the tables are closed while this test's form state is still in place;
    // frm_pop comes after both.
    frm_free(form_);
    Dbf_closeall();
    frm_pop();
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  // The kit's form over the table, as the engine has it during a run.
  void open_form(const char* form, const std::string& table) {
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\" + std::string(form), form_, l1, l2), 0);
    Dbfuse(table, nullptr, nullptr, 0);
    tbl_name = table;
    // Remembered so that key() can check that mf_key comes back to this table whatever else it
    // opened.
    own_ = cur_area;
    Dbfgo(1);
    Dbfread();
    ed_mode = 1;
    frm_row = 1;
  }
  // mf_key with the form's name after the key; the verdict.
  int key(const char* name, const char* last, const char* keys = "") {
    M_ARRAY words;
    M_AADD(words, "mf_key");
    M_AADD(words, name);
    // mf_key takes the key from this global, not from an argument, and sets it to 0 when it has
    // dealt with the key.
    last_key = static_cast<std::int16_t>(keycode(last));
    // Keys for the lists and views that mf_key may open; they are queued beforehand because the
    // call returns only after those are closed.
    test_console::type_keys(keys);
    // A value none of the tests expects, so a verdict that mf_key failed to set is noticed.
    int verdict = 99;
    EXPECT_EQ(mf_key(form_, words, verdict), 0);
    // Keys left over would mean that a list or view closed early or never opened, and they would
    // disturb the next call.
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    EXPECT_EQ(cur_area, own_) << "the form's table is current again";
    return verdict;
  }
  int field(const char* name) const { return fld_num(form_, name); }

  // Filled by opf_read in open_form and released by frm_free in TearDown; the tests only borrow
  // it.
  frm_rec* form_ = nullptr;
  T_obl* own_ = nullptr;
};

// MD and MU keep to the column: S11 goes to S12, Pisk1 to Pisk2, S12D up to S11D. At the first or
// last row the field stays and a tone sounds, but the key still counts as handled.
TEST_F(BaseKeys, TheGridMovesARowAtATimeBetweenItsEnds) {
  open_form("botp", "1126\\botp1");
  struct Case {
    const char* from;
    const char* key;
    const char* to;
    bool beep;
  } cases[] = {
      {"S11", "MD", "S12", false},   {"Pisk1", "MD", "Pisk2", false}, {"S12D", "MU", "S11D", false},
      {"S12", "MD", "S12", true},    {"Pisk12", "MD", "Pisk12", true}, {"Pisk1", "MU", "Pisk1", true},
      {"S01D", "MU", "S01D", true},
  };
  for (const Case& c : cases) {
    cur_fld = static_cast<std::int16_t>(field(c.from));
    // Only the tones of this one key may be counted.
    platform::clear_recorded_tones();
    EXPECT_EQ(key("botp", c.key), 0) << c.from << " " << c.key;
    EXPECT_EQ(cur_fld, field(c.to)) << c.from << " " << c.key;
    EXPECT_EQ(last_key, 0) << "the key is taken";
    const auto& tones = platform::recorded_tones();
    // Stops before tones[0] is read if no tone was recorded.
    ASSERT_EQ(tones.size(), c.beep ? 1u : 0u) << c.from << " " << c.key;
    if (c.beep) {
      EXPECT_EQ(tones[0].freq, 700);
      EXPECT_EQ(tones[0].ms, 25);
    }
  }
}

TEST_F(BaseKeys, F3PicksAnEmployeeOfTheBase) {
  open_form("botp", "1126\\botp1");
  // The list opens on record 1, so two steps down and ENTER choose record 3. Verdict 1 reports
  // that another record was chosen. CTRL+T comes first and shows the list before it moved.
  EXPECT_EQ(key("botp", "CS", "CTRL+T DOWN DOWN ENTER"), 1);
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(frm_repaint, 1);
  EXPECT_EQ(last_key, 0);
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& list = g_shots[0];
  // The box framed from row 5, column 4 to column 39, the record shown first.
  EXPECT_EQ(list.text(5, 4, 36), "┌──────────────────────────────────┐") << list.dump();
  EXPECT_EQ(list.text(6, 5, 34), "10   1001 Белов Н.И.              ") << list.dump();
  EXPECT_EQ(list.text(7, 5, 34), "10   1002 Морозова Е.Н.           ") << list.dump();

  // Esc goes back to the record shown, however far the list went.
  frm_repaint = 0;
  // Walks three records on and then leaves: verdict 0, with the form back on record 3.
  EXPECT_EQ(key("botp", "CS", "DOWN DOWN DOWN ESC"), 0);
  EXPECT_EQ(Dbfrecno(), 3);
  // The record number alone would not show this: the field buffer must hold record 3 again as
  // well, not the last one the list passed.
  EXPECT_EQ(std::string(Getfld("Tn", 0)), " 1003");
  // It was cleared before this call, so the 1 comes from leaving the list, whose box has to be
  // painted over even though nothing was chosen.
  EXPECT_EQ(frm_repaint, 1);
  EXPECT_EQ(last_key, 0);
}

// Absences of class 3 over the kit's month: 1015 has a base, the second
// employee none.
void write_absences() {
  const std::vector<fixture::FieldSpec> fields = {
      {"Tn", 'N', 5, 0, ""},    {"Klus", 'C', 5, 0, ""}, {"Fio", 'C', 20, 0, ""}, {"Datn", 'D', 8, 0, ""},
      {"Datk", 'D', 8, 0, ""},  {"Kod", 'C', 2, 0, ""},  {"Protp", 'C', 1, 0, ""}, {"Bo1", 'C', 3, 0, ""},
      {"Klch1", 'N', 6, 2, ""}, {"Prgs", 'C', 1, 0, ""}, {"Sum1", 'N', 10, 2, ""}};
  // Values are given at full field width, numbers right-aligned, in the order of the fields above;
  // index 8 is Klch1, which the F5 test changes.
  fixture::write_dbf("1126/boplat.dbf", fields,
                     {{false,
                       {" 1015", "00015", cp866::from_utf8("Кузнецов А.П."), "20261110", "20261111", "62", "3",
                        "300", " 16.00", " ", "          "}},
                      {false,
                       {" 1099", "00099", cp866::from_utf8("Новый Н.Н."), "20261112", "20261112", "62", "3", "300",
                        "  8.00", " ", "          "}}});
}

TEST_F(BaseKeys, KeysTheAbsencesOfAveragePayDoNotOffer) {
  write_absences();
  open_form("sredni", "1126\\boplat");
  // These keys come back with verdict 10 and must leave the table alone, which the record count at
  // the end confirms, while MD gets verdict 0.
  for (const char* k : {"DR", "OF", "EQ", "CR"}) EXPECT_EQ(key("sredni", k), 10) << k;
  EXPECT_EQ(key("sredni", "MD"), 0);
  EXPECT_EQ(fixture::read_dbf("1126/boplat.dbf").records.size(), 2u);
}

TEST_F(BaseKeys, F5ShowsTheEmployeesAverageEarningsBase) {
  write_absences();
  open_form("sredni", "1126\\boplat");
  // A change typed into the record is saved before the view.
  frm_load(form_, 7);
  fld_val(form_, "Klch1") = " 24.00";
  // Marks the form as changed. Without it the new hours would exist only in the form, and F5 would
  // have no reason to save them.
  frm_modified = 1;
  // A leftover number of another employee: the view must show 1015 from the current record, and
  // the value must be gone afterwards.
  Tab_n = "9999";
  EXPECT_EQ(key("sredni", "DZ", "CTRL+T ESC"), 10);
  // Read from the file while the table is still open, so the typed hours were really written to
  // disk.
  EXPECT_EQ(fixture::read_dbf("1126/boplat.dbf").records.at(0).values.at(8), " 24.00");
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& view = g_shots[0];
  EXPECT_NE(view.row(2).find("Расчётная база по среднему заработку"), std::string::npos) << view.dump();
  EXPECT_EQ(view.text(4, 3, 40), "Таб.N 1015      Кузнецов А.П.           ") << view.dump();
  EXPECT_EQ(view.text(8, 3, 49), " Сентябрь 2026    192.0     50688.00     15206.40") << view.dump();
  EXPECT_EQ(view.text(9, 3, 49), " Октябрь  2026    192.0     50688.00     12672.00") << view.dump();
  EXPECT_EQ(ed_mode, 1);
  EXPECT_EQ(frm_repaint, 1);
  // The three strings are joined, so the result is empty only if each of them is.
  EXPECT_EQ(std::string(Tab_n) + std::string(Fio) + std::string(Klus), "") << "the employee values are released";

  // No base: the message, nothing opened.
  Dbfgo(2);
  Dbfread();
  // Loads record 2 into the form, so that F5 looks for the base of 1099 and not of the employee
  // shown before.
  frm_load(form_, 7);
  frm_repaint = 0;
  // Set opposite to the expected result, as frm_repaint is, so both checks below prove that the
  // call without a base sets them too.
  ed_mode = 0;
  // No keys are queued, since only a message appears and no view opens that would have to be
  // closed.
  EXPECT_EQ(key("sredni", "DZ"), 10);
  // The message has 33 characters and 47 blanks fill the row to 80, so nothing else may be left on
  // it.
  EXPECT_EQ(test_console::screen_text(23, 0, 80), "Нет расчетной базы по табельному!" + std::string(47, ' '));
  EXPECT_EQ(ed_mode, 1);
  EXPECT_EQ(frm_repaint, 1);
}

}  // namespace
