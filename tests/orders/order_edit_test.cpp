// Editing group work orders from the demo's menu line "Ввод и расчёт
// наряда" over a kit-made working directory (November 2026): the month list,
// the pages, the calendar of day marks, the fund, the calculation, the
// worker's pay rows; and the hooks of the order rows called directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "forms/form_dirs.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "kit/builder/kit_build.h"
#include "orders/common/period.h"
#include "orders/grnar.h"
#include "orders/orders_main.h"
#include "orders/portions.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "tests/orders/orders_menu_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

std::string trimmed(std::string s) {
  alltrim(s);
  return cp866::to_utf8(s);
}

// A stored field of record rec (1-based) of a table of the month.
std::string stored(const std::string& table, int rec, const std::string& name) {
  const fixture::Contents c = fixture::read_dbf("1126/" + table + ".dbf");
  if (rec < 1 || static_cast<std::size_t>(rec) > c.records.size()) return "no record";
  for (std::size_t f = 0; f < c.fields.size(); ++f)
    if (c.fields[f].name == name) return trimmed(c.records[static_cast<std::size_t>(rec - 1)].values[f]);
  return "no field " + name;
}

std::size_t records(const std::string& table) { return fixture::read_dbf("1126/" + table + ".dbf").records.size(); }

// The records of a table of the month, one line each.
std::string rows(const std::string& table) {
  std::string text;
  for (const fixture::Record& r : fixture::read_dbf("1126/" + table + ".dbf").records) {
    for (const std::string& v : r.values) text += v + "|";
    text += "\n";
  }
  return text;
}

bool shows(const test_console::KeptScreen& s, const std::string& text) { return s.dump().find(text) != std::string::npos; }

// The first kept screen showing the text; null when none does.
const test_console::KeptScreen* first_showing(const std::string& text) {
  for (const test_console::KeptScreen& s : test_console::screens_at_keys())
    if (shows(s, text)) return &s;
  return nullptr;
}

class OrderEdit : public OrdersMenuTest {
 protected:
  void SetUp() override {
    OrdersMenuTest::SetUp();
    platform::clear_recorded_tones();
  }
  // The menu line "Ввод и расчёт наряда" with the keys typed, then the
  // program left.
  void run_grnar(const std::string& keys) {
    char name[] = "orders";
    char* argv[] = {name, nullptr};
    const std::string script = "DOWN ENTER " + keys + " SHIFT+F10";
    test_console::type_keys(script);
    EXPECT_EQ(orders_menu(1, argv), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << script;
    Dbf_closeall();
  }
  // The order's calculation called as F6 calls it, on the kit's files; the
  // order file's bytes after it. The working directory is made again after.
  std::string calculated_directly(const std::string& order, int list_rec, int mode, int page_type) {
    cur_mes = 11;
    cur_god = 2026;
    set_period_texts();
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    sprmes_dir = "sprav\\1126\\";
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfgoto(list_rec);
    nar_from_list_row();
    grafnar(atoin(Getfld("NGraf", 0)), "1126\\" + order);
    Dbfuse("1126\\" + order, nullptr, nullptr, 0);
    int file = -1;
    EXPECT_EQ(platform::create_file("direct.prn", file), 0);
    err_count = 0;
    rasgnar(mode, page_type, read_iper(), file);
    platform::close_file(file);
    EXPECT_EQ(err_count, 0);
    Dbf_closeall();
    grafnar_free();
    const std::string result = rows(order);
    EXPECT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    return result;
  }
};

// The list's records: 1 heading, 2 order 01-1 (type 1), 3 heading, 4 order
// 02-1 (type 2, its schedule not yet applied), 5 heading, 6 03-1, 7
// heading, 8 10-1 (type 3). Order 01-1: 1 heading, 2 1012, 3 1013, 4 1014,
// 5 heading, 6 1015, 7 1016, 8 heading, 9 1017, 10 heading, 11 1018, 12
// heading, 13 1023.

TEST_F(OrderEdit, EnterOnAnOrderAppliesItsScheduleOnceAndOpensItsFirstPage) {
  ASSERT_EQ(stored("fsprav", 4, "Snar"), "");
  // Down from 01-1 passes over the heading to 02-1.
  run_grnar("DOWN ENTER ESC ESC");
  EXPECT_EQ(stored("fsprav", 4, "Snar"), "1");
  EXPECT_EQ(stored("gn021", 2, "C3"), "8.00");  // schedule 02's days
  EXPECT_EQ(stored("gn021", 2, "C1"), "50.00");
  EXPECT_EQ(stored("gn021", 2, "C4"), "-8.00");
  const test_console::KeptScreen* page = first_showing("Наряд с фондом: лист 1");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(6, 0, 19), " 1021 Новиков В.П. ") << page->dump();
  EXPECT_NE(page->row(20).find("150000.00"), std::string::npos) << page->dump();
}

TEST_F(OrderEdit, TheCalendarOpensOnTheDayOfTheFieldAndItsWriteRecountsTheRow) {
  // 1013 on the page of days, ten days to the right, the calendar: its
  // tenth day becomes 4 hours.
  run_grnar("ENTER DOWN CTRL+F4 RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT F7 \"4\" F10 ESC ESC");
  const test_console::KeptScreen* calendar = first_showing("Отметки дней работника");
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->text(4, 20, 5), " 1013") << calendar->dump();
  // November 2026 begins on a Sunday: the 1st on the seventh row, the 2nd
  // in the next column on Monday's row, nine columns on.
  EXPECT_EQ(calendar->text(12, 10, 2), "01") << calendar->dump();
  EXPECT_EQ(calendar->text(6, 19, 2), "02") << calendar->dump();
  EXPECT_EQ(calendar->text(6, 28, 2), "09") << calendar->dump();
  EXPECT_EQ(stored("gn011", 3, "C10"), "4.00");
  EXPECT_EQ(stored("gn011", 3, "C9"), "8.00");
  EXPECT_EQ(stored("gn011", 3, "C102F"), "180.00");
}

TEST_F(OrderEdit, DayMarksAreTypedOnThePageOfDays) {
  // 1013 on the page of days: the 1st (a day off) without a mark, the 2nd
  // ill, the 3rd to the schedule's hours again after a mark of 4.
  Dbfuse("1126\\gn011", nullptr, nullptr, 0);
  Dbfgoto(3);
  Putfld("C3", 0, "  4.00");
  Dbfwrite();
  Dbf_closeall();
  run_grnar("ENTER DOWN CTRL+F4 \"-\" ENTER \"б\" ENTER \"+\" ENTER ESC ESC");
  EXPECT_EQ(stored("gn011", 3, "C1"), "");
  EXPECT_EQ(stored("gn011", 3, "C2"), "57.00");
  EXPECT_EQ(stored("gn011", 3, "C3"), "8.00");
  const test_console::KeptScreen* page = first_showing("Групповой наряд: лист 4");
  ASSERT_NE(page, nullptr);
  const std::vector<test_console::KeptScreen>& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(shots[shots.size() - 3].text(7, 6, 6), "- Б + ") << shots[shots.size() - 3].dump();
}

TEST_F(OrderEdit, EscInTheCalendarWritesNothing) {
  const std::string before = fixture::file_bytes("1126/gn011.dbf");
  // The first Esc takes back the typed value, the second leaves.
  run_grnar("ENTER DOWN CTRL+F4 F7 \"4\" ESC ESC ESC ESC");
  EXPECT_NE(first_showing("Отметки дней работника"), nullptr);
  EXPECT_EQ(fixture::file_bytes("1126/gn011.dbf"), before);
}

TEST_F(OrderEdit, UpAndDownPassOverHeadingsOnThePages) {
  // From 1014 Down passes over the heading to 1015, Up comes back to 1014.
  run_grnar("ENTER CTRL+F4 DOWN DOWN DOWN F7 ESC UP F7 ESC ESC ESC");
  std::vector<std::string> shown;
  for (const test_console::KeptScreen& s : test_console::screens_at_keys())
    if (shows(s, "Отметки дней работника")) shown.push_back(s.text(4, 20, 5));
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front(), " 1015");
  EXPECT_EQ(shown.back(), " 1014");
}

TEST_F(OrderEdit, F6CalculatesAsTheCalculationDoesAndF8ShowsTheWorkersPay) {
  const std::string direct = calculated_directly("gn011", 2, 3, 11);
  run_grnar("ENTER DOWN F6 F8 ESC ESC ESC");
  EXPECT_TRUE(rows("gn011") == direct);
  const test_console::KeptScreen* pay = first_showing("Начисления работника по нарядам");
  ASSERT_NE(pay, nullptr);
  EXPECT_NE(pay->row(3).find("1013"), std::string::npos) << pay->dump();
  EXPECT_NE(pay->row(3).find("Иванов П.С."), std::string::npos) << pay->dump();
  // His rows only, and their total.
  const fixture::Contents itnac = fixture::read_dbf("1126/itnac.dbf");
  std::string total;
  int rows = 0;
  for (const fixture::Record& r : itnac.records) {
    if (trimmed(r.values[1]) != "1013" || trimmed(r.values[2]) != "01-1") continue;
    ++rows;
    szplus(total, r.values[6]);
  }
  ASSERT_GT(rows, 0);
  EXPECT_NE(pay->row(21).find(trimmed(total)), std::string::npos) << pay->dump();
  EXPECT_EQ(pay->row(6 + rows).find("01-1"), std::string::npos) << pay->dump();
}

TEST_F(OrderEdit, F8BeforeAnyCalculationSaysSo) {
  std::remove("1126/itnac.dbf");
  run_grnar("ENTER F8 ENTER ESC ESC");
  const test_console::KeptScreen* box = first_showing("Выполните сначала расчет по наряду !");
  ASSERT_NE(box, nullptr);
}

TEST_F(OrderEdit, TheFundDialogChangesTheFundThatF6Distributes) {
  // 02-1: the fund 200000, then the calculation by tariff and KTU; Ctrl+F5
  // keeps the first page of a type 2 order.
  run_grnar("DOWN ENTER F7 \"200000\" F10 CTRL+F5 F6 ENTER ESC ESC");
  EXPECT_EQ(stored("fsprav", 4, "Ffzp"), "200000.00");
  const test_console::KeptScreen* asked = first_showing("Режим расчета ?");
  ASSERT_NE(asked, nullptr);
  const std::string menu = rows("gn021");
  // The same calculation called directly on the same fund.
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfgoto(4);
  Putfld("Ffzp", 0, "   200000.00");
  Dbfwrite();
  Dbf_closeall();
  EXPECT_EQ(calculated_directly("gn021", 4, 1, 21), menu);
}

TEST_F(OrderEdit, CtrlF2ThenEscBringsTheListBackOnTheSameOrder) {
  run_grnar("DOWN ENTER CTRL+F2 ESC ENTER CTRL+F5 ESC ESC");
  int pages = 0;
  for (const test_console::KeptScreen& s : test_console::screens_at_keys())
    if (shows(s, "Наряд с фондом: лист 1")) ++pages;
  // Opened twice on its first page, and Ctrl+F5 kept it there.
  EXPECT_GE(pages, 2);
  EXPECT_EQ(first_showing("Наряд с фондом: лист 5"), nullptr);
  EXPECT_NE(first_showing("Наряд с фондом: лист 2"), nullptr);
}

TEST_F(OrderEdit, ADeletedRowIsPackedAwayWhenTheOrderCloses) {
  ASSERT_EQ(records("gn011"), 13u);
  // Да to the question, then to the second page and out.
  run_grnar("ENTER DOWN F9 RIGHT ENTER CTRL+F2 ESC ESC");
  EXPECT_EQ(records("gn011"), 12u);
  EXPECT_EQ(stored("gn011", 3, "Tn"), "1014");
}

TEST_F(OrderEdit, AListWithoutOrdersGivesTheBoxAndLeavesTheListAsItIs) {
  // Headings only, then no row at all.
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  for (std::int32_t n = 1; n <= Dbflastrec(); ++n) {
    Dbfgo(n);
    Putfld("Kodp", 0, "1");
    Dbfwrite();
  }
  Dbf_closeall();
  for (int pass = 0; pass < 2; ++pass) {
    const std::string before = fixture::file_bytes("1126/fsprav.dbf");
    test_console::reset_console();
    test_console::keep_screens_at_keys();
    run_grnar("ENTER ESC");
    const test_console::KeptScreen* box = first_showing("Нет базы группового наряда!");
    ASSERT_NE(box, nullptr) << pass;
    EXPECT_TRUE(shows(*box, "Выполните режим \"Формирование списка нарядов\".")) << box->dump();
    EXPECT_EQ(fixture::file_bytes("1126/fsprav.dbf"), before) << pass;
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfzap();
    Dbf_closeall();
  }
}

TEST_F(OrderEdit, TheListCannotBeTypedInto) {
  const std::string before = fixture::file_bytes("1126/fsprav.dbf");
  run_grnar("\"999\" F4 F9 DOWN \"5\" UP ESC");
  EXPECT_EQ(fixture::file_bytes("1126/fsprav.dbf"), before);
}

TEST_F(OrderEdit, F4InsertsAWorkerRowWithTheDefaultsAndShiftF4OnTheLastRowKeepsIt) {
  // Three more workers make 16 records: the page's last row is record 15.
  Dbfuse("1126\\gn011", nullptr, nullptr, 0);
  Dbfgo(13);
  for (int k = 0; k < 3; ++k) Dbfappend();
  Dbf_closeall();
  run_grnar("ENTER DOWN F4 ESC ESC");
  ASSERT_EQ(records("gn011"), 17u);
  // At 1013's place: his profession, grade, grid and schedule, KTU and KTB
  // 1.00, the order schedule's days (schedule 03).
  EXPECT_EQ(stored("gn011", 3, "Tn"), "");
  EXPECT_EQ(stored("gn011", 3, "Prf"), "19149");
  EXPECT_EQ(stored("gn011", 3, "RZ"), "6");
  EXPECT_EQ(stored("gn011", 3, "Graf"), "03");
  EXPECT_EQ(stored("gn011", 3, "KTU"), "1.00");
  EXPECT_EQ(stored("gn011", 3, "Ktb"), "1.00");
  EXPECT_EQ(stored("gn011", 3, "C1"), "50.00");
  EXPECT_EQ(stored("gn011", 3, "C2"), "8.00");
  EXPECT_EQ(stored("gn011", 4, "Tn"), "1013");

  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
  Dbfuse("1126\\gn011", nullptr, nullptr, 0);
  Dbfgo(13);
  for (int k = 0; k < 3; ++k) Dbfappend();
  Dbf_closeall();
  test_console::reset_console();
  test_console::keep_screens_at_keys();
  std::string downs;
  // Nine workers down from 1012, the headings passed over: record 15.
  for (int k = 0; k < 9; ++k) downs += "DOWN ";
  run_grnar("ENTER " + downs + "SHIFT+F4 \"1017\" ENTER ESC ESC");
  ASSERT_EQ(records("gn011"), 17u);
  EXPECT_EQ(stored("gn011", 16, "Tn"), "1017");
  // The new row stands on the page's last screen row.
  const std::vector<test_console::KeptScreen>& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 4u);
  const test_console::KeptScreen& typed = shots[shots.size() - 4];
  EXPECT_NE(typed.row(19).find("1017"), std::string::npos) << typed.dump();
}

// The hooks over order 01-1 open as its pages have it.
class OrderHooks : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    test_console::reset_console();
    platform::clear_recorded_tones();
    frm_push();
    cur_mes = 11;
    cur_god = 2026;
    set_period_texts();
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    ref_dir = "sprav\\";
    sheet = order_sheet{};
    sheet.kty1 = "0.50";
    sheet.kty2 = "2.00";
    Dbfuse("1126\\gn011", nullptr, nullptr, 0);
    tbl_name = "1126\\gn011";
    ed_mode = 1;
    frm_row = 1;
    frm_modified = 0;
  }
  void TearDown() override {
    frm_free(form_);
    Dbf_closeall();
    frm_pop();
    sheet = order_sheet{};
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  void open_form(const std::string& name) {
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\" + name, form_, l1, l2), 0);
    frm_load(form_, SL_VAL);
  }
  void set(const char* name, const std::string& v) {
    std::string& buf = fld_val(form_, name);
    std::string t = cp866::from_utf8(v);
    t.resize(buf.size(), ' ');
    buf = t;
  }
  int call(int (*hook)(frm_rec*, M_ARRAY&, int&), const char* field, const char* last, const char* keys = "",
           std::vector<std::string> args = {}) {
    M_ARRAY words;
    M_AADD(words, "hook");
    for (const std::string& a : args) M_AADD(words, a);
    cur_fld = static_cast<std::int16_t>(fld_num(form_, field));
    last_key = static_cast<std::int16_t>(*last ? keycode(last) : 0);
    test_console::type_keys(keys);
    int verdict = 99;
    EXPECT_EQ(hook(form_, words, verdict), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return verdict;
  }
  frm_rec* form_ = nullptr;
};

TEST_F(OrderHooks, KtuFromTheLowerToTheUpperBoundPassesAndOthersAreRefused) {
  open_form("gbot1_1");
  struct Case {
    const char* ktu;
    const char* key;
    int verdict;
    bool message;
  } const cases[] = {
      {"2.00", "NF", 0, false}, {"0.50", "NF", 0, false}, {"2.01", "NF", -1, true},
      {"0.49", "MD", -1, true}, {"2.01", "ES", 0, false},
  };
  for (const Case& c : cases) {
    test_console::reset_console();
    platform::clear_recorded_tones();
    set("KTU", c.ktu);
    frm_modified = 1;
    EXPECT_EQ(call(kontktu, "KTU", c.key), c.verdict) << c.ktu << c.key;
    const std::string message = "  Неверное значение КТУ, введите от 0.50 до 2.00  ";
    EXPECT_EQ(test_console::screen_text(22, 20, 50) == message, c.message) << test_console::screen_dump();
    EXPECT_EQ(platform::recorded_tones().empty(), !c.message) << c.ktu;
    if (std::string(c.key) == "ES") {
      EXPECT_EQ(frm_modified, 0);
    }
  }
}

TEST_F(OrderHooks, AWrittenHeadingGivesItsValuesToItsWorkersUpToTheNextHeading) {
  open_form("fgbot");
  Dbfgoto(1);
  frm_load(form_, SL_VAL);
  set("Prf", "12345");
  set("Setka", "2");
  set("RZ", "4");
  set("Zak", "77-7");
  set("Graf", "5");
  M_ARRAY words;
  M_AADD(words, "preins");
  M_AADD(words, "fgbot");
  int verdict = 99;
  EXPECT_EQ(preins(form_, words, verdict), 0);
  EXPECT_EQ(verdict, 0);
  Dbf_closeall();
  for (int rec : {2, 3, 4}) {
    EXPECT_EQ(stored("gn011", rec, "Prf"), "12345") << rec;
    EXPECT_EQ(stored("gn011", rec, "Setka"), "2") << rec;
    EXPECT_EQ(stored("gn011", rec, "RZ"), "4") << rec;
    EXPECT_EQ(stored("gn011", rec, "Zak"), "77-7") << rec;
    EXPECT_EQ(stored("gn011", rec, "Graf"), "5") << rec;
  }
  // The heading itself and the workers of the next heading keep theirs.
  EXPECT_EQ(stored("gn011", 1, "Prf"), "19149");
  EXPECT_EQ(stored("gn011", 6, "Prf"), "19479");
  EXPECT_EQ(stored("gn011", 6, "Zak"), "01-1");
}

TEST_F(OrderHooks, AWorkerRowsWriteChangesNoOtherRow) {
  open_form("fgbot");
  Dbfgoto(2);
  frm_load(form_, SL_VAL);
  const std::string before = fixture::file_bytes("1126/gn011.dbf");
  M_ARRAY words;
  M_AADD(words, "preins");
  M_AADD(words, "fgbot");
  int verdict = 99;
  EXPECT_EQ(preins(form_, words, verdict), 0);
  EXPECT_EQ(verdict, 0);
  Dbf_closeall();
  EXPECT_EQ(fixture::file_bytes("1126/gn011.dbf"), before);
}

TEST_F(OrderHooks, InitsWritesTheValueIntoEveryRowAndEscWritesNothing) {
  open_form("gbot1_1");
  Dbfgoto(3);
  frm_load(form_, SL_VAL);
  const std::string before = fixture::file_bytes("1126/gn011.dbf");
  // Esc takes back what was typed, a second Esc leaves.
  call(inits, "KTU", "DZ", "\"1.5\" ESC ESC");
  EXPECT_EQ(fixture::file_bytes("1126/gn011.dbf"), before);
  call(inits, "KTU", "DZ", "\"1.5\" F5");
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(last_key, 1);
  Dbf_closeall();
  for (int rec = 1; rec <= 13; ++rec) EXPECT_EQ(stored("gn011", rec, "KTU"), "1.50") << rec;
}

TEST_F(OrderHooks, F3GivesTheProfessionTheCardAndTheScheduleOfTheMonth) {
  open_form("gbot1_1");
  Dbfgoto(2);
  frm_load(form_, SL_VAL);
  // The list opens on the row's profession: blank, on its first entry.
  set("Prf", "");
  call(sprproff, "Prf", "CS", "ENTER ENTER");
  EXPECT_EQ(trimmed(fld_val(form_, "Prf")), "11442");  // the first of spraw39
  EXPECT_EQ(frm_modified, 1);
  set("Prf", "");
  call(sprproff, "Prf", "CS", "ESC ENTER");
  EXPECT_EQ(trimmed(fld_val(form_, "Prf")), "20336");  // the first of spraw38
  // F3 on the number: the month's cards, the first of them picked.
  set("Tn", "");
  call(savanst, "Tn", "CS", "ENTER");
  EXPECT_EQ(trimmed(fld_val(form_, "Tn")), stored("kart1", 1, "Tab_n"));
  frm_free(form_);
  open_form("gbot1_2");
  frm_load(form_, SL_VAL);
  call(sprgraf, "Graf", "CS", "ENTER", {"5"});
  EXPECT_EQ(trimmed(fld_val(form_, "Graf")), "1");  // the month's first schedule
}

}  // namespace
