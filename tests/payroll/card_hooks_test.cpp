// The hooks that fill card and employee fields, called as the form engine
// calls them, on a form of their fields over the kit's cards of November
// 2026: the card values after a personnel number, the employee, profession
// and sex picks, the record defaults and captions, the dates dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/builtins.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

std::vector<test_console::KeptScreen> g_shots;
void shot() { g_shots.push_back(test_console::screen_now()); }

std::string trimmed(std::string s) {
  alltrim(s);
  return cp866::to_utf8(s);
}

// A form of the fields the hooks read and fill, one record on the screen.
const char* const kForm =
    "FN=Tn,Fio,Klus,Oklad,Setka,Rz,Graf,Zex,Kat,Prof,Pol,Kolmes,Mesr,Bo1,Bo2,Bo3,Bo4,Mes01,Mes02,Mes03,Mes04,Mes05\r\n"
    "FT=N,C,C,N,N,N,N,C,N,C,C,N,C,C,C,C,C,C,C,C,C,C\r\n"
    "FL=5,20,5,10,4,1,2,3,1,5,1,2,2,3,3,3,3,14,14,14,14,14\r\n"
    "FD=5,20,5,10,4,1,2,3,1,5,1,2,2,3,3,3,3,14,14,14,14,14\r\n"
    "FP=0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
    "FS=3,3,4,5,5,5,5,6,7,7,8,9,9,10,10,10,10,12,13,14,15,16\r\n"
    "FC=10,20,10,10,25,35,40,10,10,20,30,10,20,10,20,30,40,10,10,10,10,10\r\n";

class CardHooks : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    g_shots.clear();
    set_hot_key_handler(kHotKeyPersonnel, shot);
    frm_push();
    set_period(11, 2026);
    mes_dir = "1126\\";
    ref_dir = "sprav\\";
    clr_cur = "Ч/Б,К/Б"_cp;
    fixture::put_file("form/hooks.opf", kForm);
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\hooks", form_, l1, l2), 0);
    // The form's own table: any other table, so that the hooks must come
    // back to it.
    Dbfuse("unik", nullptr, nullptr, 0);
    own_ = cur_area;
    ed_mode = 1;
    frm_row = 1;
  }
  void TearDown() override {
    frm_free(form_);
    Dbf_closeall();
    kart1_area.clear();
    frm_pop();
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  static void set_period(int mes, int god) {
    cur_mes = static_cast<std::int16_t>(mes);
    cur_god = static_cast<std::int16_t>(god);
    mes_text = itosr(mes, 2, '0');
    god_text = itosr(god, 4, '0');
  }
  void set(const char* name, const std::string& v) {
    std::string& buf = fld_val(form_, name);
    std::string t = cp866::from_utf8(v);
    t.resize(buf.size(), ' ');
    buf = t;
  }
  std::string val(const char* name) { return trimmed(fld_val(form_, name)); }
  // Runs a hook with the keys typed, the last key and field-changed flag set
  // as the field loop leaves them. The hook's verdict.
  int call(int (*hook)(frm_rec*, M_ARRAY&, int&), const char* last, const char* keys = "",
           std::vector<std::string> args = {}) {
    M_ARRAY words;
    M_AADD(words, "hook");
    for (const std::string& a : args) M_AADD(words, a);
    last_key = static_cast<std::int16_t>(*last ? keycode(last) : 0);
    test_console::type_keys(keys);
    int verdict = 99;
    EXPECT_EQ(hook(form_, words, verdict), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    EXPECT_EQ(cur_area, own_) << "the form's table is current again";
    return verdict;
  }
  void open_kart1_area(const char* key) {
    const std::string path = "1126\\kart1";
    Dbfuse(path, path.c_str(), key, 0);
    kart1_area = path;
    Dbfselect_area(own_);
  }

  frm_rec* form_ = nullptr;
  T_obl* own_ = nullptr;
};

TEST_F(CardHooks, RasfioFillsTheCardValuesOrHoldsTheCursor) {
  // Found: the card's values go into the form's fields.
  set("Tn", "1013");
  fld_changed = 1;
  frm_modified = 0;
  EXPECT_EQ(call(rasfio, "NF"), 0);
  EXPECT_EQ(val("Fio"), "Иванов П.С.");
  EXPECT_EQ(val("Klus"), "00013");
  EXPECT_EQ(val("Setka"), "1");
  EXPECT_EQ(val("Rz"), "6");
  EXPECT_EQ(val("Graf"), "3");
  EXPECT_EQ(val("Oklad"), "");
  EXPECT_EQ(frm_modified, 1);

  // Not found: the name blanked, the message, the cursor held.
  set("Tn", "1099");
  EXPECT_EQ(call(rasfio, "NF"), -1);
  EXPECT_EQ(val("Fio"), "");
  EXPECT_EQ(test_console::screen_text(23, 0, 24), "Нет табельного в списке!");
  // The next call acts though the field is not changed again.
  fld_changed = 0;
  set("Tn", "1001");
  EXPECT_EQ(call(rasfio, "NF"), 0);
  EXPECT_EQ(val("Fio"), "Белов Н.И.");
  EXPECT_EQ(val("Oklad"), "180000.00");
  // An unchanged field after a success: nothing happens.
  set("Tn", "1013");
  EXPECT_EQ(call(rasfio, "NF"), 0);
  EXPECT_EQ(val("Fio"), "Белов Н.И.");

  // Esc on an unknown number: the record may be left without the question.
  set("Tn", "1099");
  fld_changed = 1;
  frm_modified = 1;
  EXPECT_EQ(call(rasfio, "ES"), 0);
  EXPECT_EQ(frm_modified, 0);
}

TEST_F(CardHooks, SavansPicksTheEmployeeAndRasfioStillFindsCards) {
  open_kart1_area("Tab_n");
  set("Tn", "1013");
  // Not F3: nothing.
  EXPECT_EQ(call(savans, "NF"), 0);
  EXPECT_EQ(val("Fio"), "");
  // F3: the list stands on 1013; the next card is chosen.
  frm_modified = 0;
  EXPECT_EQ(call(savans, "CS", "DOWN ENTER"), 0);
  EXPECT_EQ(val("Tn"), "1014");
  EXPECT_EQ(val("Zex"), "01");
  EXPECT_EQ(val("Fio"), "Смирнов А.Н.");
  EXPECT_EQ(val("Klus"), "00014");
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(spr_sep, "*");
  EXPECT_EQ(ref_dir, "sprav\\");
  // The cards are open again under the same name, on section and number.
  T_obl* cards = Dbfselect(kart1_area);
  ASSERT_NE(cards, nullptr);
  ASSERT_NE(cards->cur_index, nullptr);
  EXPECT_EQ(cards->cur_index->parts, (std::vector<std::string>{"Zex", "Tab_n"}));
  Dbfselect_area(own_);
  // The number is still found after the pick.
  set("Tn", "1034");
  fld_changed = 1;
  EXPECT_EQ(call(rasfio, "NF"), 0);
  EXPECT_EQ(val("Fio"), "Павлов Г.Б.");
}

TEST_F(CardHooks, SavanstFillsTheNumberOnly) {
  set("Tn", "1041");
  EXPECT_EQ(call(savanst, "CS", "DOWN ENTER"), 0);
  EXPECT_EQ(val("Tn"), "1042");
  EXPECT_EQ(val("Fio"), "");
  EXPECT_EQ(val("Zex"), "");
}

TEST_F(CardHooks, SprprofLooksUpTheListOfTheCategory) {
  struct Case {
    const char* kat;
    const char* prof;
    const char* next;  // the code after it in the category's list
  } cases[] = {{"3", "23369", "23796"}, {"4", "19149", "19203"}, {"", "23369", "23796"}};
  for (const Case& c : cases) {
    set("Kat", c.kat);
    set("Prof", c.prof);
    call(sprprof, "CS", "DOWN ENTER");
    EXPECT_EQ(val("Prof"), c.next) << c.kat;
  }
  set("Prof", "19149");
  call(sprprof, "NF");
  EXPECT_EQ(val("Prof"), "19149");
}

TEST_F(CardHooks, ZpolPicksTheSex) {
  cur_fld = static_cast<std::int16_t>(fld_num(form_, "Pol"));
  // An empty field opens the list; Enter on the first item.
  set("Pol", "");
  EXPECT_EQ(call(zpol, "NF", "CTRL+T ENTER"), 0);
  EXPECT_EQ(val("Pol"), "1");
  ASSERT_EQ(g_shots.size(), 1u);
  // The box from the field's place, five columns to its left.
  EXPECT_EQ(g_shots[0].text(7, 24, 10), "┌────────┐") << g_shots[0].dump();
  EXPECT_EQ(g_shots[0].text(8, 24, 10), "│Мужской │");
  EXPECT_EQ(g_shots[0].text(9, 24, 10), "│Женский │");
  // Esc counts as the first item and clears the key.
  set("Pol", "");
  call(zpol, "NF", "ESC");
  EXPECT_EQ(val("Pol"), "1");
  EXPECT_EQ(last_key, 0);
  // F3 on a filled field opens it again.
  call(zpol, "CS", "DOWN ENTER");
  EXPECT_EQ(val("Pol"), "2");
  // A filled field without F3, and query entry without F3: nothing.
  call(zpol, "NF");
  EXPECT_EQ(val("Pol"), "2");
  ed_mode = 2;
  set("Pol", "");
  call(zpol, "NF");
  EXPECT_EQ(val("Pol"), "");
  ed_mode = 1;
  // Before the field: verdict 1, the field is not entered.
  in_ff = 1;
  EXPECT_EQ(call(zpol, "NF", "DOWN ENTER"), 1);
  in_ff = 0;
  EXPECT_EQ(val("Pol"), "2");
}

TEST_F(CardHooks, PrerecDefaultsAndCaptions) {
  iud.Iotp = 31;
  Idotp = 32;
  Ipotp = 0;
  Ikotp = 134;
  set("Kolmes", "6");
  call(prerec, "", "", {"rotp"});
  EXPECT_EQ(val("Kolmes"), "6");
  EXPECT_EQ(val("Mesr"), "11");
  EXPECT_EQ(val("Bo1"), "031");
  EXPECT_EQ(val("Bo2"), "032");
  EXPECT_EQ(val("Bo3"), "");
  EXPECT_EQ(val("Bo4"), "134");
  // Not while a page row is painted.
  set("Mesr", "");
  in_paint = 1;
  call(prerec, "", "", {"rotp"});
  in_paint = 0;
  EXPECT_EQ(val("Mesr"), "");
  iud.Iotp = 0;
  Idotp = Ikotp = 0;

  // March 1996, word 3 of 4.
  set_period(3, 1996);
  call(prerec, "", "", {"botp", "4"});
  EXPECT_EQ(cp866::to_utf8(fld_val(form_, "Mes01")), " Ноябрь   1995");
  EXPECT_EQ(cp866::to_utf8(fld_val(form_, "Mes04")), " Февраль  1996");
  EXPECT_EQ(val("Mes05"), "");
}

TEST_F(CardHooks, DatesOfHireAndDismissal) {
  Dbfuse("1126\\kart1", "1126\\kart1", "Tab_n", 0);
  ASSERT_EQ(Ntxfind("01013", 1), 1);
  // Enter keeps the hire date; a bad dismissal date is refused; Up repeats
  // the field; a good one is taken.
  test_console::type_keys(
      "CTRL+T ENTER \"32/12/26\" ENTER CTRL+T UP \"31/12/26\" ENTER");
  dat_priuv();
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_EQ(g_shots[0].text(12, 21, 29), "Дата приема     :  01/03/08  ") << g_shots[0].dump();
  EXPECT_EQ(g_shots[0].text(13, 21, 18), "Дата увольнения : ");
  EXPECT_EQ(g_shots[0].attr(12, 21), spec_attribute("Б/С+"_cp));
  EXPECT_EQ(g_shots[1].text(23, 0, 24), " Неверно задана дата !!!") << g_shots[1].dump();
  EXPECT_EQ(trimmed(Getfld("Dpri", 0)), "01/03/08");
  EXPECT_EQ(trimmed(Getfld("Duvo", 0)), "31/12/26");
  EXPECT_EQ(Dpri, 80301);
  EXPECT_EQ(Duvo, 261231);
  Dbf_close(nullptr);
  const fixture::Contents c = fixture::read_dbf("1126/kart1.dbf");
  EXPECT_EQ(c.records.at(9).values.at(12), "31/12/26");
  Dbfselect_area(own_);
}

TEST_F(CardHooks, GrafspravPicksAScheduleOfTheMonth) {
  cur_fld = static_cast<std::int16_t>(fld_num(form_, "Graf"));
  // F3 on schedule 3: the list of November's schedules stands on it.
  set("Graf", " 3");
  frm_modified = 0;
  EXPECT_EQ(call(grafsprav, "CS", "CTRL+T DOWN ENTER"), -1);
  EXPECT_EQ(val("Graf"), "4");
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(last_key, 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_NE(g_shots[0].row(5).find("Графики работы"), std::string::npos) << g_shots[0].dump();
  EXPECT_NE(g_shots[0].row(6).find(" 3 Сменный: 4 дня ночь/день/вечер"), std::string::npos);
  // A blank field opens it too; Esc leaves it blank.
  set("Graf", "");
  EXPECT_EQ(call(grafsprav, "NF", "ESC"), -1);
  EXPECT_EQ(val("Graf"), "");
  // A filled field without F3: nothing.
  set("Graf", "5");
  EXPECT_EQ(call(grafsprav, "NF"), 0);
  EXPECT_EQ(val("Graf"), "5");
}

}  // namespace
