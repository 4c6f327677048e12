// The hooks of the absence form and of the calendar of a timesheet record,
// called as the form engine calls them, on the kit's forms over the kit's
// November 2026: the checks before an absence is written, the absences
// carried into the timesheet and the orders on a write and a deletion, and
// the calendar's layout and cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "table/ntx_nav.h"
#include "tests/payroll/timesheet_fixture.h"

namespace {

class AbsenceForm : public KitMonthTest {
 protected:
  void SetUp() override {
    KitMonthTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    frm_push();
    graf_lists_load();
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\boplat", form_, l1, l2), 0);
    Dbfuse("1126\\boplat", nullptr, nullptr, 0);
    own_ = cur_area;
    tbl_name = "1126\\boplat";
    frm_name = "boplat";
    ed_mode = 0;
    frm_row = 1;
    last_key = static_cast<std::int16_t>(keycode("F2"));
  }
  void TearDown() override {
    frm_free(form_);
    frm_pop();
    KitMonthTest::TearDown();
  }
  void set(const char* name, const std::string& utf8) {
    builtin_like_set(name, cp866::from_utf8(utf8));
  }
  void builtin_like_set(const char* name, std::string v) {
    std::string& buf = fld_val(form_, name);
    v.resize(buf.size(), ' ');
    buf = v;
  }
  std::string val(const char* name) {
    std::string v = fld_val(form_, name);
    return cp866::to_utf8(alltrim(v));
  }
  // A new absence of an employee in the form.
  void absence(const std::string& tn, const std::string& klus, const std::string& datn, const std::string& datk,
               const std::string& sh, const std::string& chas = "") {
    set("Tn", tn);
    set("Klus", klus);
    set("Datn", datn);
    set("Datk", datk);
    set("Sh", sh);
    set("Chas", chas);
  }
  int preins_verdict() {
    M_ARRAY words;
    M_AADD(words, "preins");
    M_AADD(words, "boplat");
    int verdict = 99;
    EXPECT_EQ(preins(form_, words, verdict), 0);
    EXPECT_EQ(cur_area, own_) << "the form's table is current again";
    return verdict;
  }
  // The record n of the absences, field values trimmed.
  static std::string stored(int n, const char* field) {
    Dbfgo(n);
    Dbfread();
    std::string v = Getfld(field, 0);
    return cp866::to_utf8(alltrim(v));
  }

  // The timesheet built (which closes every table) and the form's table open again.
  void build_timesheet() {
    ASSERT_EQ(tabwyx_build(), 0);
    Dbfuse("1126\\boplat", nullptr, nullptr, 0);
    own_ = cur_area;
  }

  frm_rec* form_ = nullptr;
  T_obl* own_ = nullptr;
};

TEST_F(AbsenceForm, PreinsRefusesWithTheMessageAndTheFieldToMend) {
  struct Case {
    const char *datn, *datk, *sh, *klus;
    const char *message, *field;
  };
  const std::vector<Case> cases = {
      {"", "20/11/2026", "ОТ", "00013", "Ввод значения обязателен !", "Datn"},
      {"20/11/2026", "", "ОТ", "00013", "Ввод значения обязателен !", "Datk"},
      {"20/11/2026", "21/11/2026", "ОТ", "", "Недействительный табельный номер !", "Tn"},
      {"31/12/2021", "30/12/2021", "ОТ", "00013", "Неверно задан интервал дней !", "Datn"},
      // Paid by average earnings: both dates in the month of processing.
      {"30/10/2026", "02/11/2026", "К", "00013", "Месяц начала должен быть текущим !", "Datn"},
      {"30/11/2026", "01/12/2026", "к", "00013", "Месяц конца должен быть текущим !", "Datk"},
      {"02/11/2025", "03/11/2025", "Г", "00013", "Месяц начала должен быть текущим !", "Datn"},
      {"02/11/2026", "03/11/2026", "ZZ", "00013", "Неверный шифр неявки !", "Sh"},
      // The days off are not absences.
      {"02/11/2026", "03/11/2026", "В", "00013", "Неверный шифр неявки !", "Sh"},
      {"02/11/2026", "03/11/2026", "п", "00013", "Неверный шифр неявки !", "Sh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.datn) + " " + c.datk + " " + c.sh);
    test_console::reset_console();
    absence("1013", c.klus, c.datn, c.datk, c.sh);
    cur_fld = 0;
    EXPECT_EQ(preins_verdict(), -1);
    EXPECT_EQ(test_console::screen_text(23, 0, 40), std::string(c.message) + std::string(40 - cp866::from_utf8(c.message).size(), ' '));
    EXPECT_EQ(cur_fld, fld_num(form_, c.field));
  }
  // Esc: nothing written, and no question asked.
  last_key = static_cast<std::int16_t>(keycode("ES"));
  frm_modified = 1;
  EXPECT_EQ(preins_verdict(), -1);
  EXPECT_EQ(frm_modified, 0);
}

TEST_F(AbsenceForm, PreinsSetsTheCodeAndTheHoursToPay) {
  build_timesheet();
  struct Case {
    const char *datn, *datk, *sh, *chas;
    const char *kod, *protp, *bo1, *klch1;
  };
  const std::vector<Case> cases = {
      // Over the turn of a year, outside the month: the interval passes.
      {"31/12/2021", "01/01/2022", "от", "", "54", "1", "210", ""},
      {"02/11/2026", "03/11/2026", "нн", "6.00", "58", "0", "", "6.00"},
      // Class 3 without hours: the timesheet's hours of its days (-8, 8 and
      // a day off), a worked holiday by its magnitude.
      {"04/11/2026", "06/11/2026", "Г", "", "62", "3", "300", "16.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sh);
    absence("1013", "00013", c.datn, c.datk, c.sh, c.chas);
    set("BO1", "");
    EXPECT_EQ(preins_verdict(), 0);
    std::string sh = cp866::from_utf8(c.sh);
    EXPECT_EQ(val("Sh"), cp866::to_utf8(upper(sh)));  // upper-cased in place
    EXPECT_EQ(val("Kod"), c.kod);
    EXPECT_EQ(val("Protp"), c.protp);
    EXPECT_EQ(val("BO1"), c.bo1);
    EXPECT_EQ(val("Klch1"), c.klch1);
  }
}

TEST_F(AbsenceForm, AClassThreeAbsenceSavedAgainKeepsItsHours) {
  build_timesheet();
  // 1005's business trip of 23-27 November already marks its days with 60:
  // edited, it still counts the schedule's 40 hours.
  Dbfgo(3);
  Dbfread();
  ed_mode = 1;
  absence("1005", "00005", "23/11/2026", "27/11/2026", "К");
  EXPECT_EQ(preins_verdict(), 0);
  EXPECT_EQ(val("Klch1"), "40.00");
  EXPECT_EQ(timesheet_of("01005").days[23], "60.00");
}

TEST_F(AbsenceForm, AWriteCarriesTheEmployeesAbsencesIntoTimesheetAndOrders) {
  build_timesheet();
  // A second absence of 1014 (vacation 9-22) on 24-25 November.
  absence("1014", "00014", "24/11/2026", "25/11/2026", "НН");
  EXPECT_EQ(preins_verdict(), 0);
  const Row sheet = timesheet_of("01014");
  EXPECT_EQ(sheet.days[24], "58.00");
  EXPECT_EQ(sheet.days[25], "58.00");
  EXPECT_EQ(sheet.days[9], "54.00");  // the other absence stays
  EXPECT_EQ(sheet.days[23], "8.00");
  EXPECT_EQ(sheet.field("Fch"), "88.00");
  const Row row = order_row("gn011", "01014");
  EXPECT_EQ(row.days[24], "58.00");
  EXPECT_EQ(row.days[22], "54.00");
  EXPECT_EQ(row.field("C102F"), "88.00");
}

TEST_F(AbsenceForm, ANewAbsenceStartsBlank) {
  // The absence shown before the new one carries pay fields.
  Dbfgo(1);
  Dbfread();
  Putfld("Sum1", 0, "   1000.00");
  Putfld("Sump", 0, "    200.00");
  Putfld("Kld1", 0, "14");
  Dbfwrite();
  ed_mode = 0;
  absence("1013", "00013", "02/11/2026", "03/11/2026", "НН");
  frm_modified = 1;
  const int32_t before = Dbflastrec();
  ASSERT_EQ(frm_save(form_), 0);
  const int32_t last = Dbflastrec();
  ASSERT_EQ(last, before + 1);
  EXPECT_EQ(stored(last, "Tn"), "1013");
  EXPECT_EQ(stored(last, "Kod"), "58");
  EXPECT_EQ(stored(last, "Datn"), "20261102");
  EXPECT_EQ(stored(last, "Sum1"), "");
  EXPECT_EQ(stored(last, "Sump"), "");
  EXPECT_EQ(stored(last, "Kld1"), "");
  EXPECT_EQ(stored(1, "Sum1"), "1000.00");
}

TEST_F(AbsenceForm, DeletingTheOnlyAbsenceGivesTheScheduleBack) {
  build_timesheet();
  // 1014's vacation, record 1, shown in the form.
  Dbfgo(1);
  Dbfread();
  ed_mode = 1;
  absence("1014", "00014", "09/11/2026", "22/11/2026", "ОТ");
  M_ARRAY words;
  M_AADD(words, "predel");
  M_AADD(words, "boplat");
  int verdict = 99;
  EXPECT_EQ(predel(form_, words, verdict), 0);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(cur_area, own_);
  const Row sheet = timesheet_of("01014");
  EXPECT_EQ(sheet.days[9], "8.00");
  EXPECT_EQ(sheet.days[11], "50.00");
  EXPECT_EQ(sheet.days[22], "50.00");
  EXPECT_EQ(sheet.field("Fch"), "184.00");
  const Row row = order_row("gn011", "01014");
  EXPECT_EQ(row.days[9], "8.00");
  EXPECT_EQ(row.days[21], "8.00");
  EXPECT_EQ(row.field("C102F"), "184.00");
  EXPECT_EQ(row.field("C282"), "64.00");
}

class Calendar : public KitMonthTest {
 protected:
  void SetUp() override {
    KitMonthTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    frm_push();
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\cfaktb", form_, l1, l2), 0);
    snej_lists_load();
  }
  void TearDown() override {
    frm_free(form_);
    frm_pop();
    KitMonthTest::TearDown();
  }
  void run(const char* what) {
    M_ARRAY words;
    M_AADD(words, "prerecg");
    M_AADD(words, what);
    int verdict = 99;
    EXPECT_EQ(prerecg(form_, words, verdict), 0);
    EXPECT_EQ(verdict, 0);
  }
  int day_field(int d) { return fld_num(form_, "S01") + d - 1; }
  frm_rec* form_ = nullptr;
};

TEST_F(Calendar, AMonthBeginningOnSundayStandsInWeeksFromMonday) {
  run("st_cfaktb");
  // Tab_n on row 4, S01 at column 12: the weeks start at row 6, column 10.
  EXPECT_EQ(frm_num(form_, SL_FS, day_field(1)), 12);  // 1 November 2026, a Sunday
  EXPECT_EQ(frm_num(form_, SL_FC, day_field(1)), 13);
  EXPECT_EQ(frm_num(form_, SL_FS, day_field(2)), 6);
  EXPECT_EQ(frm_num(form_, SL_FC, day_field(2)), 22);
  EXPECT_EQ(frm_num(form_, SL_F2, day_field(2)), 6);
  EXPECT_EQ(frm_num(form_, SL_FS, day_field(30)), 6);
  EXPECT_EQ(frm_num(form_, SL_FC, day_field(30)), 58);
  EXPECT_EQ(test_console::screen_text(12, 10, 2), "01");
  EXPECT_EQ(test_console::screen_text(6, 19, 2), "02");
  EXPECT_EQ(test_console::screen_text(6, 55, 2), "30");
  // No day 31 in November: hidden and not enterable.
  EXPECT_FALSE(frm_flag(form_, SL_FW, day_field(31)));
  EXPECT_FALSE(frm_flag(form_, SL_FE, day_field(31)));
  EXPECT_TRUE(frm_flag(form_, SL_FM, day_field(31)));
  EXPECT_TRUE(frm_flag(form_, SL_FW, day_field(30)));
}

TEST_F(Calendar, DaysOfACodeShowItsShortNameAndAreKept) {
  Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
  Dbfblank();
  const char* const marks[] = {" 50.00", " 51.00", " 77.00", "  8.00", " 57.00"};
  for (int d = 0; d < 5; ++d) Putfld("", Fldnum("S01") + d, marks[d]);
  run("cfakt");
  const char* const shown[] = {"В", "П", "??", "", "Б"};
  for (int d = 1; d <= 5; ++d) {
    SCOPED_TRACE(d);
    std::string v = fld_val(form_, "S0" + std::to_string(d));
    EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(cp866::to_utf8(alltrim(v)), shown[d - 1]);
    const bool code = d != 4;
    EXPECT_EQ(frm_flag(form_, SL_FM, day_field(d)), code);
    EXPECT_EQ(frm_flag(form_, SL_FJ, day_field(d)), code);
    EXPECT_EQ(frm_flag(form_, SL_FB, day_field(d)), !code);
    EXPECT_EQ(frm_flag(form_, SL_FE, day_field(d)), !code);
  }
}

TEST_F(Calendar, TheBuiltTimesheetShowsTheDaysOffAndTheVacation) {
  ASSERT_EQ(tabwyx_build(), 0);
  snej_lists_load();
  Dbfuse("1126\\tabwyx", "1126\\tabwyxt", "Tab_n", 0);
  ASSERT_EQ(Ntxfind("01014", 1), 1);  // schedule 03, vacation 9-22
  // The form's day fields hold the record's values, as the engine gives them.
  auto name = [](int d) { return std::string(d < 10 ? "S0" : "S") + std::to_string(d); };
  for (int d = 1; d <= 31; ++d) fld_val(form_, name(d)) = Getfld("", Fldnum("S01") + d - 1);
  run("cfakt");
  const struct {
    int day;
    const char* shown;
    bool kept;
  } cases[] = {{1, "В", true}, {2, "8.00", false}, {4, "-8.00", false}, {8, "8.00", false},
               {9, "ОТ", true}, {22, "ОТ", true}, {23, "8.00", false}, {27, "В", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    std::string v = fld_val(form_, name(c.day));
    EXPECT_EQ(cp866::to_utf8(alltrim(v)), c.shown);
    EXPECT_EQ(frm_flag(form_, SL_FJ, day_field(c.day)), c.kept);
    EXPECT_EQ(frm_flag(form_, SL_FE, day_field(c.day)), !c.kept);
  }
}

}  // namespace

namespace {

class Rastab : public KitMonthTest {};

TEST_F(Rastab, TheFirstRecordsSumTimesTheFormsCount) {
  frm_push();
  fixture::put_file("form/rastab.opf", "FN=Summn,Klmn\r\nFT=N,N\r\nFL=10,3\r\nFD=10,3\r\nFP=2,0\r\n");
  frm_rec* form = nullptr;
  M_ARRAY l1, l2;
  ASSERT_EQ(opf_read("form\\rastab", form, l1, l2), 0);
  fixture::write_dbf("rates.dbf", {{"Summn", 'N', 10, 2, ""}},
                     {{false, {"    100.50"}}, {false, {"      7.00"}}});
  Dbfuse("rates", nullptr, nullptr, 0);
  Dbfgo(2);
  Dbfread();
  fld_val(form, "Klmn") = "  3";
  frm_modified = 0;
  M_ARRAY words;
  M_AADD(words, "rastab");
  int verdict = 99;
  EXPECT_EQ(rastab(form, words, verdict), 0);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(fld_val(form, "Summn"), "    301.50");
  EXPECT_EQ(std::string(work_buf), "301.5");
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(Dbfrecno(), 2);
  EXPECT_EQ(std::string(Getfld("Summn", 0)), "      7.00");
  frm_free(form);
  frm_pop();
}

}  // namespace
