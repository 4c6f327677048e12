// The key hook's rows of the schedule views, the employee picks, the services
// mapping, the timesheet row from a card and its calendar, the signature
// lists and the year's grid, called as the browse engine calls them, on the
// kit's November 2026 and on small forms of the tests' own.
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
#include "forms/wwdbf.h"
#include "payroll/cards.h"
#include "payroll/key_rows.h"
#include "payroll/schedule_table.h"
#include "payroll/schedules.h"
#include "platform/keyboard.h"
#include "tests/payroll/timesheet_fixture.h"
#include "tests/support/console_for_tests.h"

namespace {

// Calls mf_key directly, with the state of a browse run set up by hand. A test typically opens a
// table, loads a form over it with read_form, and lets key() script the keystrokes that a nested
// list or view will read. It then checks the verdict, last_key, the form's values and the stored
// records. Much of that state is global, so SetUp sets it aside with frm_push and TearDown returns
// it with frm_pop. Screens of nested views are caught by the Ctrl+T hot key into g_shots, since
// they are gone once the call returns.
std::vector<test_console::KeptScreen> g_shots;
void shot() { g_shots.push_back(test_console::screen_now()); }

// Trims both ends, so padded fields compare as plain text. Where the padding itself matters, the
// tests read fld_val or the file directly.
std::string utf8(std::string s) { return cp866::to_utf8(alltrim(s)); }

class FormKeys : public KitMonthTest {
 protected:
  void SetUp() override {
    KitMonthTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here to stop this one as well.
    ASSERT_FALSE(HasFatalFailure());
    g_shots.clear();
    set_hot_key_handler(kHotKeyPersonnel, shot);
    frm_push();
    graf_lastday = 1;
    graf_view = 0;
  }
  void TearDown() override {
    // The form is freed and the tables are closed while this test's engine state is still in
    // place; only then does frm_pop bring back the earlier one.
    frm_free(form_);
    Dbf_closeall();
    frm_pop();
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    KitMonthTest::TearDown();
  }
  // The form read from the working directory's form folder over the
  // current area, record rec loaded as the engine has it during a run.
  void read_form(const std::string& name, std::int32_t rec = 1) {
    // The table must already be the current area, because the form is read over it and own_ is
    // taken from it. With rec 0 the record is left where the caller positioned it.
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\" + name, form_, l1, l2), 0);
    own_ = cur_area;
    tbl_name = Dbfname();
    if (rec > 0) {
      Dbfgo(rec);
      Dbfread();
    }
    page_top = Dbfrecno();
    ed_mode = 1;
    frm_row = 1;
    frm_modified = 0;
    // Loading comes last, after the record has been read and the mode and row are set.
    frm_load(form_, 7);
  }
  // A form of the test's own, written into the form folder.
  static void put_form(const std::string& name, const std::string& text) {
    fixture::put_file("form/" + name + ".opf", cp866::from_utf8(text));
  }
  // mf_key with the form's name over the key and the keys typed meanwhile;
  // the verdict.
  int key(const char* name, const char* last, const char* keys = "") {
    // The words are those of a form's own line such as "mf_key doplt": the hook's name, then the
    // name that selects its row. That name need not match the form file, so "doplt" can be tried
    // on a form called dopfix.
    M_ARRAY words;
    M_AADD(words, "mf_key");
    M_AADD(words, name);
    // The key being handled is handed over in last_key; the scripted keys are only for what opens
    // during the call.
    last_key = static_cast<std::int16_t>(keycode(last));
    test_console::type_keys(keys);
    // No test expects 99, so a verdict that was never set shows up as a mismatch.
    int verdict = 99;
    EXPECT_EQ(mf_key(form_, words, verdict), 0);
    // Keys left over mean that a nested view closed earlier than the script assumed.
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    EXPECT_EQ(cur_area, own_) << "the form's table is current again";
    return verdict;
  }
  std::string value(const char* name) { return utf8(fld_val(form_, name)); }
  std::string field(const char* name) {
    std::string v = Getfld(name, 0);
    return utf8(v);
  }

  frm_rec* form_ = nullptr;
  // The area that must be current again after every key() call. read_form sets it; a test that
  // reads no form has to set it itself.
  T_obl* own_ = nullptr;
};

// ---- Schedule views ----

class ScheduleViews : public FormKeys {
 protected:
  // The schedule form over schedule 01 of November, as the schedule
  // command runs it (one record).
  void SetUp() override {
    FormKeys::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    graf_open_month(2026, 11);
    // The index search positions the table on schedule 01, which is why read_form is then called
    // with record 0: moving to a record number would lose that position.
    ASSERT_EQ(Ntxfind(graf_key(2026, 11, "01"), 1), 1);
    read_form("mgredt", 0);
    // Set after read_form, which fills tbl_name from the open table.
    tbl_name = "grafik";
    opt_one = 1;
  }
  std::string stored(const std::string& name) {
    // The record is read again first, so the value comes from the table and not from an older
    // record buffer.
    Dbfread();
    return field(name.c_str());
  }
};

TEST_F(ScheduleViews, F3OpensTheEveningHoursAtTheDayLastEditedThenTheNightHoursThenReturns) {
  // graf_lastday holds the number of a form field, not a day of the month, so day 5 is given as
  // the field number of S5.
  graf_lastday = static_cast<std::int16_t>(fld_num(form_, "S5"));
  // The keys in order: a shot of the evening view, 3 into V5, F3 on to the night view, a shot, 2
  // into N5, and F3 back to the schedule.
  EXPECT_EQ(key("ngraf", "CS", "CTRL+T 3 ENTER F3 CTRL+T 2 ENTER F3"), 0);
  EXPECT_EQ(last_key, 0) << "the schedule form stays";
  EXPECT_EQ(graf_view, 0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_EQ(g_shots[0].text(5, 28, 26), " Вечерние часы по графику ") << g_shots[0].dump();
  EXPECT_EQ(g_shots[0].text(10, 3, 28), "Вечерние часы по дням месяца");
  EXPECT_EQ(g_shots[1].text(5, 28, 24), " Ночные часы по графику ") << g_shots[1].dump();
  // Both typed into day 5, the evening and night totals counted.
  EXPECT_EQ(stored("V5"), "3.00");
  EXPECT_EQ(stored("N5"), "2.00");
  // The trimmed values are joined, so an empty result proves that all three neighbouring fields
  // are blank.
  EXPECT_EQ(stored("V4") + stored("V6") + stored("N6"), "");
  EXPECT_EQ(stored("Vechd"), "1");
  EXPECT_EQ(stored("Vecher"), "3.00");
  EXPECT_EQ(stored("Sm2s"), "2.00");
  EXPECT_EQ(stored("Sasy"), "168.00") << "the day hours stay";
}

// Three calls follow one another on the same form. Each must leave graf_view and last_key at 0,
// and the shot in the second call shows that F3 then starts with the evening view again.
TEST_F(ScheduleViews, EscInTheEveningViewLeavesF3ToOpenItAgain) {
  EXPECT_EQ(key("ngraf", "CS", "ESC"), 0);
  EXPECT_EQ(graf_view, 0);
  EXPECT_EQ(last_key, 0);
  // Before any day was edited the view starts at day 1.
  EXPECT_EQ(key("ngraf", "CS", "CTRL+T 4 ENTER ESC"), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(5, 28, 26), " Вечерние часы по графику ") << g_shots[0].dump();
  EXPECT_EQ(stored("V1"), "4.00");
  // Esc in the night view closes the evening view with it.
  EXPECT_EQ(key("ngraf", "CS", "F3 ESC"), 0);
  EXPECT_EQ(graf_view, 0);
  EXPECT_EQ(last_key, 0);
}

// ---- Employee picks ----

const char* const kDopltForm =
    "FN=Tn,Zex,Fio,Klus,Sum\nFT=N,C,C,C,N\nFL=5,3,20,5,12\nFD=5,3,20,5,12\nFP=0,0,0,0,2\n"
    "FS=5,6,7,8,9\nFC=20,20,20,20,20\nBKR=ALL:mf_key doplt\n";

TEST_F(FormKeys, F3FillsTheEmployeeFromTheCards) {
  put_form("dopfix", kDopltForm);
  Dbfuse("1126\\doptab", nullptr, nullptr, 0);
  read_form("dopfix");
  const std::string sum = value("Sum");
  // The list opens on its first card, 1011, so one DOWN and ENTER take 1012.
  EXPECT_EQ(key("doplt", "CS", "CTRL+T DOWN ENTER"), 0);
  EXPECT_EQ(last_key, 0);
  EXPECT_EQ(frm_modified, 1);
  EXPECT_EQ(value("Tn") + "|" + value("Zex") + "|" + value("Fio") + "|" + value("Klus"), "1012|01|Соколова Е.В.|00012");
  // The amount is not part of the pick: the card's number, department, name and key are replaced,
  // and Sum stays as it was.
  EXPECT_EQ(value("Sum"), sum);
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& list = g_shots[0];
  EXPECT_EQ(list.text(5, 4, 36), "┌──────────────────────────────────┐") << list.dump();
  EXPECT_EQ(list.text(6, 5, 29), "01   1011 Громов В.С.        ") << list.dump();

  // Esc changes nothing.
  frm_modified = 0;
  EXPECT_EQ(key("doplt", "CS", "DOWN DOWN ESC"), 0);
  EXPECT_EQ(frm_modified, 0);
  EXPECT_EQ(value("Fio"), "Соколова Е.В.");
}

// This form calls the personnel number Tab_n where the previous one has Tn, and the pick has to
// fill whichever is there.
TEST_F(FormKeys, F3FillsTabNWhereTheFormHasIt) {
  put_form("uslfix", "FN=Tab_n,Fio,Klus\nFT=N,C,C\nFL=5,20,5\nFD=5,20,5\nFP=0,0,0\nFS=5,6,7\nFC=20,20,20\n");
  fixture::write_dbf("1126/uslfix.dbf", {{"Tab_n", 'N', 5, 0, ""}, {"Fio", 'C', 20, 0, ""}, {"Klus", 'C', 5, 0, ""}},
                     {{false, {"     ", std::string(20, ' '), "     "}}});
  // The cards kept open by the command on their own index stay as they are.
  Dbfuse("1126\\kart1", "1126\\kart1", "Tab_n", 0);
  T_obl* const cards = cur_area;
  Dbfuse("1126\\uslfix", nullptr, nullptr, 0);
  read_form("uslfix");
  EXPECT_EQ(key("uslugs", "CS", "ENTER"), 0);
  EXPECT_EQ(value("Tab_n") + "|" + value("Fio") + "|" + value("Klus"), "1011|Громов В.С.|00011");
  // The pick reads the cards while the command holds them open too. Finding 01044 by number
  // afterwards shows that the command's own area still has its index in force.
  Dbfselect_area(cards);
  EXPECT_EQ(Ntxfind("01044", 1), 1) << "the command's index on the number still finds its cards";
  EXPECT_EQ(field("Fio"), "Белова А.П.");
}

// ---- Services mapping ----

const char* const kUslugsForm =
    "FN=Tn,Fio,vud,sumu,vnac,sumn,koeff\nFT=N,C,C,N,C,N,N\nFL=5,20,3,12,3,12,6\nFD=5,20,3,12,3,12,6\n"
    "FP=0,0,0,2,0,2,3\nFS=5,5,6,6,7,7,8\nFC=2,10,2,10,2,10,2\n";

TEST_F(FormKeys, TheDeductionKindGivesItsRefundByTheMonthsMapping) {
  put_form("uslfix", kUslugsForm);
  Dbfuse("1126\\uslugs", nullptr, nullptr, 0);
  read_form("uslfix");
  // The kit's mapping: telephone services refunded whole as 495.
  fld_val(form_, "vud") = "880";
  fld_val(form_, "sumu") = "      650.00";
  EXPECT_EQ(key("ruslugs", "NF"), 0);
  EXPECT_EQ(value("vnac") + "|" + value("sumn") + "|" + value("koeff"), "495|650.00|1.000");

  // Kind 880 appears twice to show that the first record wins: 123.45 * 1.50 = 185.175, stored as
  // 185.18. Kind 884 has a blank Vop and counts as unmapped, and " 88" must not match 880 by its
  // leading digits.
  fixture::write_dbf("sprav/1126/masbo895.dbf",
                     {{"Vud", 'N', 3, 0, ""}, {"Vop", 'C', 3, 0, ""}, {"kof", 'N', 6, 2, ""}},
                     {{false, {"884", "   ", "  1.00"}}, {false, {"880", "495", "  1.50"}},
                      {false, {"880", "496", "  2.00"}}});
  const struct {
    const char* vud;
    const char* sumu;
    int verdict;
    const char* vnac;
    const char* sumn;  // as the form holds it
  } cases[] = {
      {"880", "      123.45", 0, "495", "      185.18"},  // the first record of the kind
      {" 88", "      100.00", -1, "", "            "},    // no such kind
      {"884", "      100.00", -1, "", "            "},    // a kind without a refund
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vud);
    // Clearing the screen keeps a message from an earlier case from being taken for this one's.
    test_console::reset_console();
    fld_val(form_, "vud") = c.vud;
    fld_val(form_, "sumu") = c.sumu;
    // The results are blanked first, so a refused kind cannot pass or fail on values left by the
    // case before.
    fld_val(form_, "vnac") = "   ";
    fld_val(form_, "sumn") = std::string(12, ' ');
    cur_fld = static_cast<std::int16_t>(fld_num(form_, "vud"));
    EXPECT_EQ(key("ruslugs", "NF"), c.verdict);
    EXPECT_EQ(value("vnac"), c.vnac);
    EXPECT_EQ(fld_val(form_, "sumn"), c.sumn);
    // After a refusal the cursor must still be on the deduction kind, where it can be corrected.
    EXPECT_EQ(cur_fld, fld_num(form_, "vud"));
    EXPECT_EQ(test_console::screen_text(23, 0, 35),
              c.verdict == 0 ? std::string(35, ' ') : "Не задействованный вид удержаний ! ");
  }
  // koeff is not blanked between the cases, so this is still the 1.50 of the first one: the two
  // refusals left it alone.
  EXPECT_EQ(value("koeff"), "1.500");
  // Esc drops the record's changes and maps nothing.
  frm_modified = 1;
  EXPECT_EQ(key("ruslugs", "ES"), 0);
  EXPECT_EQ(frm_modified, 0);
}

// ---- Timesheet ----

class TimesheetKeys : public FormKeys {
 protected:
  void SetUp() override {
    FormKeys::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // The timesheet is built before a test changes any card, so a new schedule number set by
    // set_card_schedule is met only by the pick that follows.
    ASSERT_EQ(tabwyx_build(), 0);
    snej_lists_load();
  }
  // The timesheet as its command browses it, on the record of Морозова.
  void browse() {
    Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
    read_form("tabwyx", 2);
    ASSERT_EQ(value("Tab_n"), "1002");
  }
  // A card's schedule number changed in the month's cards.
  static void set_card_schedule(const std::string& tab_n, const char* ngraf) {
    // The cards are opened on their number index for the search and closed after the write, so
    // browse() starts from its own table.
    Dbfuse("1126\\kart1", "1126\\kart1", "Tab_n", 0);
    ASSERT_EQ(Ntxfind(tab_n, 1), 1);
    Putfld("Ngraf", 0, ngraf);
    Dbfwrite();
    Dbf_close(nullptr);
  }
  static Row schedule(const char* ngraf) {
    return row_of("sprav\\grafik", "God+Mes+Ngraf", graf_key(2026, 11, ngraf), "S1", {"Dni", "Sasy"});
  }
};

TEST_F(TimesheetKeys, F3TakesTheCardAndTheDaysOfItsSchedule) {
  // Ten DOWNs from the first card, 1001, reach the eleventh. The browsed record belonged to 1002
  // and is overwritten with the picked card.
  browse();
  // 1014 Смирнов, the eleventh card, works on schedule 03.
  EXPECT_EQ(key("tabwyx", "CS", "CTRL+T DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER"), 0);
  EXPECT_EQ(last_key, 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(5, 4, 32), "┌──────────────────────────────┐") << g_shots[0].dump();
  EXPECT_EQ(g_shots[0].text(6, 5, 20), " 1001 Белов Н.И.    ") << g_shots[0].dump();
  // The row is looked up by the unique number and not by the personnel number, which shows that
  // Klus was replaced along with the visible fields.
  const Row sheet = row_of("1126\\tabwyx", "Klus", "00014", "S01", {"Tab_n", "Fio", "Zex", "Ngraf", "Nch", "Ndni", "Fch", "Fdni"});
  ASSERT_TRUE(sheet.found) << "the record is the card's, by its unique number";
  const Row graf = schedule("03");
  ASSERT_TRUE(graf.found);
  EXPECT_EQ(sheet.field("Tab_n") + "|" + sheet.field("Fio") + "|" + sheet.field("Zex") + "|" + sheet.field("Ngraf"),
            "1014|Смирнов А.Н.|01|03");
  // Planned and actual figures start out equal: the schedule's hours go into both Nch and Fch, and
  // its days into both Ndni and Fdni.
  EXPECT_EQ(sheet.field("Nch") + "|" + sheet.field("Fch"), graf.field("Sasy") + "|" + graf.field("Sasy"));
  EXPECT_EQ(sheet.field("Ndni") + "|" + sheet.field("Fdni"), graf.field("Dni") + "|" + graf.field("Dni"));
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(sheet.days[d], graf.days[d]) << d;
  // Checked by value as well, since the comparison above would also hold if both sides were blank.
  EXPECT_EQ(sheet.days[4], "-8.00");
  EXPECT_EQ(fixture::read_dbf("1126/tabwyx.dbf").records.size(), 30u) << "no record added";
}

TEST_F(TimesheetKeys, ACardWithoutAScheduleNumberTakesScheduleOne) {
  // A number of 0 on the card is treated as schedule 01, so the row gets "01" and that schedule's
  // hours.
  set_card_schedule("01003", " 0");
  browse();
  EXPECT_EQ(key("tabwyx", "CS", "DOWN DOWN ENTER"), 0);
  const Row sheet = timesheet_of("01003");
  const Row graf = schedule("01");
  EXPECT_EQ(sheet.field("Ngraf") + "|" + sheet.field("Nch"), "01|" + graf.field("Sasy"));
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(sheet.days[d], graf.days[d]) << d;
}

TEST_F(TimesheetKeys, AScheduleTheMonthLacksIsToldAndTheDaysStay) {
  set_card_schedule("01004", " 7");
  browse();
  // Read under 1002 before the pick, because the browsed record carries 1004 afterwards. The name
  // changes although the schedule is not found; the days and hours do not.
  const Row before = timesheet_of("01002");
  EXPECT_EQ(key("tabwyx", "CS", "DOWN DOWN DOWN ENTER"), 0);
  EXPECT_EQ(test_console::screen_text(23, 0, 36), "Нет графика 07 по табельному 1004 ! ");
  EXPECT_EQ(last_key, 0);
  const Row after = timesheet_of("01004");
  ASSERT_TRUE(after.found);
  EXPECT_EQ(after.field("Fio"), "Орлова Т.В.");
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(after.days[d], before.days[d]) << d;
  EXPECT_EQ(after.field("Nch"), before.field("Nch"));
}

TEST_F(TimesheetKeys, F6IsTakenOutsideAQuerysResult) {
  browse();
  EXPECT_EQ(key("tabwyx", "CR"), 10);
  // The same key gives verdict 10 in mode 1 and 0 in mode 3, so ed_mode alone makes the difference
  // here.
  ed_mode = 3;
  EXPECT_EQ(key("tabwyx", "CR"), 0);
  // Esc picks nothing and writes nothing.
  ed_mode = 1;
  EXPECT_EQ(key("tabwyx", "CS", "ESC"), 0);
  EXPECT_EQ(timesheet_of("01002").field("Fio"), "Морозова Е.Н.");
}

TEST_F(TimesheetKeys, F7OpensTheCalendarAndRecountsTheTotals) {
  browse();
  EXPECT_EQ(value("Fch"), "168.00");
  // Monday the 2nd: 8 hours become 4.
  EXPECT_EQ(key("tabwyx", "PR", "CTRL+T 4 ENTER F2 ESC"), 0);
  EXPECT_EQ(last_key, 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_NE(g_shots[0].row(2).find("Отметки дней работника"), std::string::npos) << g_shots[0].dump();
  const Row sheet = timesheet_of("01002");
  EXPECT_EQ(sheet.days[2], "4.00") << "the calendar's day is not overwritten by the timesheet form's";
  EXPECT_EQ(sheet.field("Fch") + "|" + sheet.field("Fdni"), "164.00|21");
  // The form's own copy must be refreshed too, or a later save of the form could put the old total
  // back.
  EXPECT_EQ(value("Fch"), "164.00");
}

// ---- Signature lists ----

TEST_F(FormKeys, TheSignatureListIsChosenFromTheSignatories) {
  Dbfuse("sprav\\s_wyxfio", nullptr, nullptr, 0);
  read_form("wyxfio", 2);
  ASSERT_EQ(value("Namef") + "|" + value("Spisok"), "tabel|2,3,");
  // Enter on 2 (listed) removes it, on 5 adds it.
  EXPECT_EQ(key("wyxfio", "CS", "CTRL+T DOWN ENTER CTRL+T DOWN DOWN DOWN DOWN ENTER CTRL+T ESC"), 0);
  EXPECT_EQ(last_key, 0);
  ASSERT_EQ(g_shots.size(), 3u);
  const test_console::KeptScreen& first = g_shots[0];
  EXPECT_EQ(first.text(1, 20, 15), "**** tabel ****") << first.dump();
  EXPECT_EQ(first.text(3, 10, 2), "┌─");
  EXPECT_EQ(first.text(3, 71, 2), "─┐");
  EXPECT_EQ(first.text(4, 11, 31), "Главный бухгалтер Морозова Е.Н.");
  EXPECT_EQ(first.text(5, 11, 32), "Экономист по труду Лебедева И.А.");
  EXPECT_EQ(first.text(12, 10, 1), "┌");
  EXPECT_NE(first.row(24).find("ENTER-выбор"), std::string::npos) << first.row(24);
  EXPECT_NE(first.row(24).find("F9-убрать всех"), std::string::npos) << first.row(24);
  EXPECT_EQ(g_shots[1].text(4, 11, 32), "Экономист по труду Лебедева И.А.");
  EXPECT_EQ(g_shots[1].text(5, 11, 10), "          ");
  EXPECT_EQ(g_shots[2].text(5, 11, 19), "Кассир Орлова Т.В. ");
  // The indexes count from 0, so this is the second record's second field: four characters of list
  // and 56 spaces fill its width of 60.
  EXPECT_EQ(fixture::read_dbf("sprav/s_wyxfio.dbf").records.at(1).values.at(1), "3,5," + std::string(56, ' '));
  EXPECT_EQ(value("Spisok"), "3,5,");
  EXPECT_EQ(test_console::screen_text(1, 20, 15), std::string(15, ' ')) << "the screen is back";

  // F9 empties the list.
  EXPECT_EQ(key("wyxfio", "CS", "F9 ESC"), 0);
  EXPECT_EQ(fixture::read_dbf("sprav/s_wyxfio.dbf").records.at(1).values.at(1), std::string(60, ' '));
  // These keys give verdict 10 on this form, while the one on the next line gives 0.
  for (const char* k : {"CR", "DR", "EQ", "OF"}) EXPECT_EQ(key("wyxfio", k), 10) << k;
  EXPECT_EQ(key("wyxfio", "MD"), 0);
}

// ---- The year's grid ----

TEST_F(FormKeys, TheYearsGridMovesSevenFieldsARow) {
  // The cases sit on both sides of the limits. MD moves 7 on from 6 and from 89 but not from 5 or
  // 90; MU moves 7 back from 12 and from 97 but not from 11 or 98.
  const struct {
    const char* key;
    int from, to;
  } cases[] = {{"MD", 6, 13}, {"MD", 89, 96}, {"MD", 90, 90}, {"MD", 5, 5},
               {"MU", 12, 5}, {"MU", 97, 90}, {"MU", 11, 11}, {"MU", 98, 98}};
  // No form is read in this test, so own_ is set by hand for the area check in key().
  own_ = cur_area;
  for (const auto& c : cases) {
    cur_fld = static_cast<std::int16_t>(c.from);
    EXPECT_EQ(key("bngod", c.key), 0) << c.key << " " << c.from;
    EXPECT_EQ(cur_fld, c.to) << c.key << " " << c.from;
    // last_key is cleared even where the cursor stays put, so a key at the edge of the grid counts
    // as handled.
    EXPECT_EQ(last_key, 0) << "the key is taken";
  }
}

TEST_F(FormKeys, TheYearsFormsPickEndAndBindTheirFields) {
  // Each field starts with a trigger of its own, a to e, so the check further down can tell which
  // ones bngod_st replaced.
  put_form("godfix",
           "FN=Fio,S1,X1,LD12,Y1\nFT=C,N,N,N,N\nFL=20,6,6,6,6\nFD=20,6,6,6,6\nFP=0,0,0,0,0\n"
           "FS=5,6,7,8,9\nFC=2,2,2,2,2\nFO=a,b,c,d,e\n");
  put_form("zgodfix", "FN=Fio\nFT=C\nFL=20\nFD=20\nFP=0\nFS=5\nFC=2\nBKR=ALL:mf_key zgod\n");
  fixture::write_dbf("1126/godfix.dbf",
                     {{"Fio", 'C', 20, 0, ""}, {"S1", 'N', 6, 0, ""}, {"X1", 'N', 6, 0, ""},
                      {"LD12", 'N', 6, 0, ""}, {"Y1", 'N', 6, 0, ""}},
                     {{false, {cp866::from_utf8("Антонов А.А.        "), "     1", "     2", "     3", "     4"}},
                      {false, {cp866::from_utf8("Борисов Б.Б.        "), "     1", "     2", "     3", "     4"}},
                      {false, {cp866::from_utf8("Васильев В.В.       "), "     1", "     2", "     3", "     4"}}});
  // Enter in "zgod" ends the run with the exit code 1.
  test_console::type_keys("ENTER");
  EXPECT_EQ(wwdbf("B:1126\\godfix;F:zgodfix;NK;NWR;", nullptr), 1) << "the run's exit code";
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  Dbfuse("1126\\godfix", nullptr, nullptr, 0);
  read_form("godfix", 1);
  EXPECT_EQ(key("bngod_st", "NF"), 0);
  std::string triggers;
  for (int i = 1; i <= 5; ++i) triggers += frm_item(form_, SL_FO, i) + ",";
  // S1, X1 and LD12 are bound to "sgod", while Fio and Y1 keep the triggers they came with.
  EXPECT_EQ(triggers, "a,sgod,sgod,sgod,e,");
  // F4 picks by the name; Esc goes back to the record shown.
  EXPECT_EQ(key("bngod", "OF", "CTRL+T DOWN ENTER"), 1);
  EXPECT_EQ(field("Fio"), "Борисов Б.Б.");
  EXPECT_EQ(last_key, 0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(5, 4, 26), "┌────────────────────────┐") << g_shots[0].dump();
  EXPECT_EQ(key("bngod", "OF", "DOWN ESC"), 0);
  EXPECT_EQ(field("Fio"), "Борисов Б.Б.");
  // Esc must return to record 2, the one shown before the list opened, although DOWN had moved
  // through the list meanwhile.
  EXPECT_EQ(Dbfrecno(), 2);
}

}  // namespace
