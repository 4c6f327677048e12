// The hooks of the schedule forms, run by the form editor on the kit's
// forms `mgrngr` and `mgredt` over the kit's schedules of November 2026:
// the calendar layout, one day entered (F10's holiday mark, a cleared day,
// fractional hours), a new schedule's number and the fill of its month.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/trigger.h"
#include "kit/builder/kit_build.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "payroll/schedules.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

struct Stored {
  std::vector<std::string> names;
  std::vector<fixture::Record> records;
  std::string get(std::size_t rec, const std::string& field) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == field) return records.at(rec).values.at(i);
    return "?";
  }
};

Stored stored_grafik() {
  const fixture::Contents c = fixture::read_dbf("sprav/grafik.dbf", true);
  Stored s;
  for (const fixture::FieldSpec& f : c.fields) s.names.push_back(f.name);
  s.records = c.records;
  return s;
}

std::string utf8(const std::string& s) { return cp866::to_utf8(s); }

class ScheduleForm : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    frm_push();
    set_period(11, 2026);
    sprav_dir = "sprav\\"_cp;
    clr_label = clr_frame = clr_rows = "Б/Ч"_cp;
    clr_cur = "Ч/Б,К/Б"_cp;
    clr_fixed = "К/Ч+"_cp;
    graf_saved = 0;
    graf_lastday = 1;
    setcolor("Б/Ч"_cp);
    clrbox(0, 0, 24, 79);
  }
  void TearDown() override {
    frm_free(form_);
    Dbf_closeall();
    frm_pop();
    TempDirTest::TearDown();
    test_console::reset_console();
  }
  static void set_period(int mes, int god) {
    cur_mes = static_cast<std::int16_t>(mes);
    cur_god = static_cast<std::int16_t>(god);
    mes_text = itosr(mes, 2, '0');
    god_text = itosr(god, 4, '0');
  }

  // Reads the kit's form as the engine does; the START event lays the
  // calendar out.
  void use_form(const char* name) {
    M_ARRAY list1, list2;
    ASSERT_EQ(opf_read(std::string("form\\") + name, form_, list1, list2), 0);
  }
  void start() {
    int verdict = 0;
    trg_event(form_, frm_list(form_, SL_BKR), verdict, "START");
  }
  // mgredt on schedule ngraf of November, as the command opens it: the
  // month's scope, the record current, one record without table handling.
  void edit(const char* ngraf) {
    graf_open_month(2026, 11);
    ASSERT_EQ(Ntxfind(graf_key(2026, 11, ngraf), 1), 1);
    tbl_name = "grafik";
    opt_one = 1;
    ed_mode = 1;
    page_top = Dbfrecno();
    use_form("mgredt");
    start();
  }
  // mgrngr for a new schedule of November on the open table.
  void create() {
    graf_open_month(2026, 11);
    tbl_name = "grafik";
    opt_one = 0;
    ed_mode = 0;
    use_form("mgrngr");
    start();
  }
  // The field loop from field `at` over the keys.
  void run(const std::string& at, const char* keys) {
    cur_fld = static_cast<std::int16_t>(fld_num(form_, at));
    test_console::type_keys(keys);
    frm_edit(form_, page_top);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
  }
  int field(const std::string& name) const { return fld_num(form_, name); }
  std::string value(const std::string& name) { return fld_val(form_, name); }

  frm_rec* form_ = nullptr;
};

// Where key_st puts day d: the first day's row by its weekday (Monday 11,
// Sunday 17), then down the column and on to the next, 12 columns right.
struct LayoutCase {
  const char* what;
  int mes, god;
  int day, row, col;
};

TEST_F(ScheduleForm, CalendarLayoutByTheMonthsFirstWeekday) {
  const LayoutCase cases[] = {
      {"November 2026 begins on a Sunday", 11, 2026, 1, 17, 7},
      {"its second day heads the second column", 11, 2026, 2, 11, 19},
      {"its last day", 11, 2026, 30, 11, 67},
      {"October 2026 begins on a Thursday", 10, 2026, 1, 14, 7},
      {"October's last day", 10, 2026, 31, 16, 55},
      {"February 2027 begins on a Monday", 2, 2027, 1, 11, 7},
      {"its 28th", 2, 2027, 28, 17, 43},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    setcolor("Б/Ч"_cp);
    clrbox(0, 0, 24, 79);
    set_period(c.mes, c.god);
    frm_free(form_);
    use_form("mgrngr");
    int verdict = 0;
    call_trg(form_, "key_st 1 S", verdict);
    const int i = field("S" + std::to_string(c.day));
    EXPECT_EQ(test_console::screen_text(c.row, c.col, 2), itosr(c.day, 2, '0'));
    EXPECT_EQ(test_console::screen_attr(c.row, c.col), spec_attribute("К/Ч"_cp));
    EXPECT_EQ(frm_num(form_, SL_FS, i), c.row);
    EXPECT_EQ(frm_num(form_, SL_F2, i), c.row);
    EXPECT_EQ(frm_num(form_, SL_FC, i), c.col + 3);
    EXPECT_TRUE(frm_flag(form_, SL_FE, i));
    EXPECT_TRUE(frm_flag(form_, SL_FW, i));
    EXPECT_EQ(frm_item(form_, SL_FF, i), "fldgr S");
    EXPECT_EQ(frm_item(form_, SL_FO, i), "fldgr S");
  }
  // February 2027 has 28 days: 29 to 31 are neither shown nor entered, and
  // their places (rows 11-13 of the fifth column) stay blank.
  for (int d = 29; d <= 31; ++d) {
    SCOPED_TRACE(d);
    const int i = field("S" + std::to_string(d));
    EXPECT_FALSE(frm_flag(form_, SL_FE, i));
    EXPECT_FALSE(frm_flag(form_, SL_FW, i));
    EXPECT_EQ(test_console::screen_text(11 + d - 29, 55, 2), "  ");
  }
  // The legend of group S.
  EXPECT_EQ(test_console::screen_text(19, 55, 6), "  часы");
  EXPECT_EQ(test_console::screen_text(20, 55, 6), "******");
  EXPECT_EQ(test_console::screen_attr(20, 55), spec_attribute("Ч/Б"_cp));
  EXPECT_EQ(test_console::screen_text(21, 55, 6), "******");
  EXPECT_EQ(test_console::screen_attr(21, 55), spec_attribute("К/Ч+"_cp));
}

// In mode 0 a day's holiday mark comes from the table: a worked holiday
// (negative) or a holiday off (51); pregraf shows the values without signs
// and the days off as "******".
TEST_F(ScheduleForm, EditedScheduleShowsItsHolidaysAndDaysOff) {
  graf_open_month(2026, 11);
  ASSERT_EQ(Ntxfind(graf_key(2026, 11, "1"), 1), 1);
  Putfld("S7", 0, " 51.00");
  Dbfwrite();
  Dbf_closeall();
  edit("1");
  EXPECT_TRUE(frm_flag(form_, SL_FM, field("S4")));
  EXPECT_TRUE(frm_flag(form_, SL_FM, field("S7")));
  EXPECT_FALSE(frm_flag(form_, SL_FM, field("S5")));
  EXPECT_FALSE(frm_flag(form_, SL_FM, field("S1")));

  // pregraf does nothing for a row being painted.
  in_paint = 1;
  int verdict = 0;
  call_trg(form_, "pregraf 0 S1", verdict);
  in_paint = 0;
  EXPECT_EQ(value("S4"), "      ");

  run("Naim", "ESC");
  EXPECT_EQ(value("S1"), "******");
  EXPECT_EQ(value("S4"), "  8.00");
  EXPECT_EQ(value("S5"), "  8.00");
  EXPECT_EQ(value("S7"), "******");
  // Day 4 (Wednesday, row 13 of the second column) in the holiday colour.
  EXPECT_EQ(test_console::screen_text(13, 22, 6), "  8.00");
  EXPECT_EQ(test_console::screen_attr(13, 22), spec_attribute("К/Ч+"_cp));
  EXPECT_EQ(test_console::screen_text(14, 22, 6), "  8.00");
}

// One day entered in mgredt of schedule 01 (November: 21 days, 168 hours,
// the worked holiday on the 4th).
struct DayCase {
  const char* what;
  const char* day;
  const char* keys;
  const char* stored;  // the day's value in the table
  bool mark;           // its FM flag
  const char* shown;   // at its place on the screen
  const char* colour;  // of that place
  const char* dni, *sasy, *prd, *prs;
  const char* lastday;  // the field graf_lastday names
};

TEST_F(ScheduleForm, OneDayEnteredIsWrittenWithTheTotals) {
  const DayCase cases[] = {
      {"F10 on eight hours marks a holiday", "S5", "F10 ESC", " -8.00", true, "  8.00", "К/Ч+", "21", "168.00", " 2",
       " 16.00", "S5"},
      {"F10 again removes the mark", "S5", "F10 F10 ESC", "  8.00", false, "  8.00", "Ч/Б", "21", "168.00", " 1",
       "  8.00", "S5"},
      {"F10 on the worked holiday makes it a plain day", "S4", "F10 ESC", "  8.00", false, "  8.00", "Ч/Б", "21",
       "168.00", "  ", "      ", "S4"},
      {"a cleared day is a day off", "S5", "0 ENTER ESC", " 50.00", false, "******", "Ч/Б", "20", "160.00", " 1",
       "  8.00", "S6"},
      {"a cleared marked day is a holiday off", "S5", "F10 0 ENTER ESC", " 51.00", true, "******", "К/Ч+", "20",
       "160.00", " 1", "  8.00", "S6"},
      {"F10 on a day off makes it a holiday off", "S1", "F10 ESC", " 51.00", true, "******", "К/Ч+", "21", "168.00",
       " 1", "  8.00", "S1"},
      {"fractional hours count", "S5", "\"7.5\" ENTER ESC", "  7.50", false, "  7.50", "Ч/Б", "21", "167.50", " 1",
       "  8.00", "S6"},
      {"fractional hours on a marked day", "S5", "F10 \"4.25\" ENTER ESC", " -4.25", true, "  4.25", "К/Ч+", "21",
       "164.25", " 2", " 12.25", "S6"},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.what);
    frm_free(form_);
    Dbf_closeall();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    edit("1");
    graf_lastday = 1;
    run(c.day, c.keys);
    const Stored st = stored_grafik();
    const std::size_t rec = 6;  // November's schedule 01
    ASSERT_EQ(st.get(rec, "Ngraf"), " 1");
    ASSERT_EQ(st.get(rec, "Mes"), "11");
    EXPECT_EQ(st.get(rec, c.day), c.stored);
    EXPECT_EQ(frm_flag(form_, SL_FM, field(c.day)), c.mark);
    const int i = field(c.day);
    const int row = frm_num(form_, SL_FS, i), col = frm_num(form_, SL_FC, i);
    EXPECT_EQ(test_console::screen_text(row, col, 6), c.shown);
    EXPECT_EQ(test_console::screen_attr(row, col), spec_attribute(cp866::from_utf8(c.colour)));
    EXPECT_EQ(st.get(rec, "Dni"), c.dni);
    EXPECT_EQ(st.get(rec, "Sasy"), c.sasy);
    EXPECT_EQ(st.get(rec, "Prd"), c.prd);
    EXPECT_EQ(st.get(rec, "Prs"), c.prs);
    // The form shows the totals the table holds.
    EXPECT_EQ(value("Sasy"), c.sasy);
    EXPECT_EQ(test_console::screen_text(19, 31, 6), c.sasy);
    EXPECT_EQ(graf_lastday, field(c.lastday));
    // Nothing else of the record changed.
    EXPECT_EQ(st.get(rec, "S2"), "  8.00");
    EXPECT_EQ(st.get(rec, "S8"), " 50.00");
  }
}

// A name typed into the record is written with the day that follows it,
// not dropped when the day is written at once.
TEST_F(ScheduleForm, TypedNameIsKeptWhenADayIsWritten) {
  edit("1");
  run("Naim", "\"Пятидневка 8 ч, цех 2\" ENTER ENTER ENTER ENTER ENTER ENTER ENTER F10 ESC");
  const Stored st = stored_grafik();
  std::string naim = utf8(st.get(6, "Naim"));
  EXPECT_EQ(rtrim(naim), "Пятидневка 8 ч, цех 2");
  EXPECT_EQ(st.get(6, "S1"), " 51.00");
}

TEST_F(ScheduleForm, NewScheduleNumberIsCheckedAndStored) {
  struct Case {
    const char* what;
    const char* keys;
    const char* message;  // on the message row while the cursor stays; "" none
    bool stored;
  };
  const Case cases[] = {
      {"no number", "ENTER ESC", "Введите номер графика !", false},
      {"a number the month has", "1 ENTER ESC", "Уже есть такой график !!!", false},
      {"a number of another month only is new", "7 ENTER ESC", "", true},
      {"Esc stores nothing", "ESC", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frm_free(form_);
    Dbf_closeall();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    // Schedule 07 exists in October only.
    Dbfuse("sprav\\grafik", nullptr, nullptr, 0);
    Dbfgo(1);
    Putfld("Ngraf", 0, " 7");
    Dbfwrite();
    Dbf_close(nullptr);
    const std::size_t kit = stored_grafik().records.size();  // a stored schedule comes after them
    graf_saved = 0;
    create();
    test_console::keep_screens_at_keys();
    run("Ngraf", c.keys);
    const auto& seen = test_console::screens_at_keys();
    ASSERT_FALSE(seen.empty());
    const test_console::KeptScreen& before_last = seen.back();
    std::string row = before_last.row(23);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, c.message);
    if (*c.message) {
      EXPECT_EQ(before_last.attr(23, 0), spec_attribute("Б/Ч+"_cp));
      EXPECT_EQ(cur_fld, field("Ngraf"));
    }
    const Stored st = stored_grafik();
    EXPECT_EQ(st.records.size(), c.stored ? kit + 1 : kit);
    EXPECT_EQ(graf_saved, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_EQ(st.get(kit, "God"), "2026");
      EXPECT_EQ(st.get(kit, "Mes"), "11");
      EXPECT_EQ(st.get(kit, "Ngraf"), " 7");
      EXPECT_EQ(ed_mode, 1);
    } else {
      EXPECT_EQ(frm_modified, 0);
    }
  }
}

// The fill of a new schedule's month by its kind, from the number through
// `Kdsm`; `Nsm` and `Kdsm` keep what was typed.
TEST_F(ScheduleForm, NewScheduleMonthFilledByItsKind) {
  struct Case {
    const char* what;
    const char* typ;
    const char* tarif;
    const char* nsm;
    const char* days;  // W the hours, O a day off, from day 1 of November
    const char* dni, *sasy;
  };
  const Case cases[] = {
      {"kind 4: work, work, off, off from day 1", "4", "11", "1", "WWOOWWOOWWOOWWOOWWOOWWOOWWOOWW", "16", "176.00"},
      {"kind 3: blocks of four, two days off after the third", "3", "8", "1", "WWWWOWWWWOWWWWOOWWWWOWWWWOWWWW",
       "24", "192.00"},
      {"kind 1: Monday to Friday", "1", "8", "1", "OWWWWWOOWWWWWOOWWWWWOOWWWWWOOW", "21", "168.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frm_free(form_);
    Dbf_closeall();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    const std::size_t kit = stored_grafik().records.size();  // the new schedule comes after them
    graf_saved = 0;
    create();
    const std::string keys = std::string("6 ENTER \"Проба\" ENTER ") + c.typ + " ENTER \"" + c.tarif +
                             "\" ENTER ENTER ENTER " + c.nsm + " ENTER 0 ENTER ESC";
    run("Ngraf", keys.c_str());
    const Stored st = stored_grafik();
    ASSERT_EQ(st.records.size(), kit + 1);
    std::string days;
    const std::string hours = c.tarif == std::string("11") ? " 11.00" : "  8.00";
    for (int d = 1; d <= 30; ++d) {
      const std::string v = st.get(kit, "S" + std::to_string(d));
      days += v == hours ? 'W' : v == " 50.00" ? 'O' : '?';
    }
    EXPECT_EQ(days, c.days);
    EXPECT_EQ(st.get(kit, "S31"), "      ");
    EXPECT_EQ(st.get(kit, "Dni"), c.dni);
    EXPECT_EQ(st.get(kit, "Sasy"), c.sasy);
    EXPECT_EQ(st.get(kit, "Nsm"), std::string(c.nsm) + " ");
    EXPECT_EQ(st.get(kit, "Kdsm"), "  ");  // a typed 0 is a blank number
    EXPECT_EQ(value("S3"), c.days[2] == 'O' ? "******" : hours);
    EXPECT_EQ(value("Dni"), c.dni);
    // A filled day 1: a second fill changes nothing.
    fld_val(form_, "Typ") = "1";
    int verdict = 0;
    call_trg(form_, "sngr", verdict);
    EXPECT_EQ(stored_grafik().get(kit, "S3"), st.get(kit, "S3"));
  }
}

TEST_F(ScheduleForm, FillWantsTheHoursOfADay) {
  const std::size_t kit = stored_grafik().records.size();  // the new schedule comes after them
  create();
  test_console::keep_screens_at_keys();
  run("Ngraf", "6 ENTER ENTER 4 ENTER ENTER ENTER ENTER ENTER ENTER ESC");
  const auto& seen = test_console::screens_at_keys();
  ASSERT_FALSE(seen.empty());
  std::string row = seen.back().row(23);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  EXPECT_EQ(row, "Введите часы по дневному тарифу !");
  // The cursor goes back to the hours to be mended.
  EXPECT_EQ(cur_fld, field("Tarif"));
  EXPECT_EQ(stored_grafik().get(kit, "S1"), "      ");
}

}  // namespace
