// The schedules, hours and absences of order rows, over a working directory
// made from the kit (November 2026) with a timesheet of the test's own: the schedule applied to an order once, the recount of a
// row's hours, the day marks typed as short codes and shown as symbols, and
// the worker's card, schedule and absences taken into his row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/form_dirs.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/schedule_key.h"
#include "kit/builder/kit_build.h"
#include "orders/orders_main.h"
#include "orders/common/period.h"
#include "orders/row_hooks.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_on_pty.h"

namespace {

const char* const kOrder = "1126\\gn021";

std::string trimmed(std::string s) {
  alltrim(s);
  return cp866::to_utf8(s);
}

std::string right(const std::string& v, int width) {
  return v.size() >= static_cast<std::size_t>(width) ? v : std::string(width - v.size(), ' ') + v;
}

fixture::FieldSpec field_spec(const std::string& name, char type, int length, int decimals = 0) {
  fixture::FieldSpec f;
  f.name = name;
  f.type = type;
  f.length = length;
  f.decimals = decimals;
  return f;
}

// The month's timesheet: one record per card number, with absences on the
// days given ({day, mark}).
struct SheetRow {
  int tab_n;
  std::vector<std::pair<int, std::string>> days;
};
void write_tabwyx(const std::vector<SheetRow>& rows) {
  std::vector<fixture::FieldSpec> fields = {field_spec("Klus", 'C', 5), field_spec("Tab_n", 'N', 5),  field_spec("Fio", 'C', 20),
                                            field_spec("Zex", 'C', 3),  field_spec("Ngraf", 'C', 2), field_spec("Nch", 'N', 6, 2),
                                            field_spec("Ndni", 'N', 2), field_spec("Fch", 'N', 6, 2), field_spec("Fdni", 'N', 2)};
  for (int d = 1; d <= 31; ++d) fields.push_back(field_spec("S" + itosr(d, 2, '0'), 'N', 6, 2));
  std::vector<fixture::Record> records;
  for (const SheetRow& r : rows) {
    fixture::Record rec;
    for (const fixture::FieldSpec& f : fields) rec.values.push_back(std::string(f.length, ' '));
    rec.values[1] = right(std::to_string(r.tab_n), 5);
    for (const auto& [day, mark] : r.days) rec.values[8 + day] = right(mark, 6);
    records.push_back(rec);
  }
  fixture::write_dbf("1126/tabwyx.dbf", fields, records);
}

// A form description of the named fields, one row of the screen each
// (width, decimals, type, bound to the table).
struct FormField {
  std::string name;
  char type;
  int width;
  int decimals;
  bool bound;
};
std::string form_text(const std::vector<FormField>& fields, const std::string& extra = "") {
  std::string fn, ft, fl, fd, fp, fs, fc, fb = "x", fe = "x", fw = "x", ff, fo;
  int k = 0;
  for (const FormField& f : fields) {
    const std::string sep = k == 0 ? "" : ",";
    fn += sep + f.name;
    ft += sep + std::string(1, f.type);
    fl += sep + std::to_string(f.width);
    fd += sep + std::to_string(f.width);
    fp += sep + std::to_string(f.decimals);
    fs += sep + std::to_string(2 + k % 20);
    fc += sep + std::to_string(10 + 20 * (k / 20));
    ff += sep;
    fo += sep;
    fb += f.bound ? "1" : "0";
    fe += "1";
    fw += "1";
    ++k;
  }
  return "FN=" + fn + "\r\nFT=" + ft + "\r\nFL=" + fl + "\r\nFD=" + fd + "\r\nFP=" + fp + "\r\nFS=" + fs +
         "\r\nFC=" + fc + "\r\nFF=" + ff + "\r\nFO=" + fo + "\r\nFB=" + fb + "\r\nFE=" + fe + "\r\nFW=" + fw +
         "\r\n" + extra;
}

// The fields of a page that shows the day symbols: the number and the
// schedule bound, the 31 day cells not, the totals bound.
std::vector<FormField> symbol_page() {
  std::vector<FormField> f = {{"Tn", 'N', 5, 0, true}, {"Graf", 'N', 2, 0, true}};
  for (int d = 1; d <= 31; ++d) f.push_back({"C" + std::to_string(d), 'C', 6, 0, false});
  f.push_back({"C102F", 'N', 8, 2, true});
  f.push_back({"C280", 'N', 6, 2, true});
  return f;
}

class OrderRows : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    test_console::reset_console();
    platform::clear_recorded_tones();
    frm_push();
    cur_mes = 11;
    cur_god = 2026;
    mes_text = "11";
    god_text = "2026";
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    ref_dir = "sprav\\";
    at_dir = "sprav\\1126\\";
    day_skip = 0;
    snej_load();
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfgoto(4);
    grafnar(2);
    Dbf_closeall();
  }
  void TearDown() override {
    frm_free(form_);
    Dbf_closeall();
    grafnar_free();
    snej_free();
    frm_pop();
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // The order 02-1 open on its worker row rec, as the order pages have it.
  void open_order(int rec) {
    Dbfuse(kOrder, nullptr, nullptr, 0);
    Dbfgoto(rec);
    tbl_name = kOrder;
    ed_mode = 1;
    frm_row = 1;
    frm_modified = 0;
  }
  void open_form(const std::vector<FormField>& fields, const std::string& extra = "") {
    fixture::put_file("form/rows.opf", form_text(fields, extra));
    M_ARRAY l1, l2;
    ASSERT_EQ(opf_read("form\\rows", form_, l1, l2), 0);
    frm_load(form_, SL_VAL);
  }
  // The row's day marks: all blank, then the given ones.
  static void set_marks(const std::vector<std::pair<int, std::string>>& marks) {
    for (int d = 1; d <= 31; ++d) put_amount("C" + std::to_string(d), "");
    for (const auto& [day, mark] : marks) put_amount("C" + std::to_string(day), mark);
    Dbfwrite();
  }
  static std::string field(const std::string& name) { return trimmed(Getfld(name, 0)); }
  // A stored field of order record rec, read from the file.
  static std::string stored(int rec, const std::string& name) {
    const fixture::Contents c = fixture::read_dbf("1126/gn021.dbf");
    for (std::size_t f = 0; f < c.fields.size(); ++f)
      if (c.fields[f].name == name) return trimmed(c.records[static_cast<std::size_t>(rec - 1)].values[f]);
    return "no field " + name;
  }
  std::string val(const char* name) { return trimmed(fld_val(form_, name)); }
  void set(const char* name, const std::string& v) {
    std::string& buf = fld_val(form_, name);
    std::string t = cp866::from_utf8(v);
    t.resize(buf.size(), ' ');
    buf = t;
  }
  // Runs a hook as the field loop does after (or, with ff, before) field
  // `name`, with the keys typed; its verdict.
  int call(int (*hook)(frm_rec*, M_ARRAY&, int&), const char* name, const char* last, bool changed,
           const char* keys = "", std::vector<std::string> args = {}, bool ff = false) {
    M_ARRAY words;
    M_AADD(words, "hook");
    for (const std::string& a : args) M_AADD(words, a);
    cur_fld = static_cast<std::int16_t>(fld_num(form_, name));
    last_key = static_cast<std::int16_t>(*last ? keycode(last) : 0);
    fld_changed = changed ? 1 : 0;
    in_ff = ff ? 1 : 0;
    test_console::type_keys(keys);
    int verdict = 99;
    EXPECT_EQ(hook(form_, words, verdict), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    in_ff = 0;
    return verdict;
  }

  frm_rec* form_ = nullptr;
};

// Records of gn021: 2 is 1021, 3 1023, 4 1025, 5 1026 (schedule 02, no
// marks yet); 1 and 6 are headings.
TEST_F(OrderRows, GrafnarAppliesTheOrdersScheduleOnceKeepingDaysOffAndAbsences) {
  Dbfuse(kOrder, nullptr, nullptr, 0);
  Dbfgoto(2);
  set_marks({{2, "50"}, {3, "-8"}, {9, "57"}});
  Dbfgoto(3);
  Putfld("Graf", 0, "  ");
  Dbfwrite();
  Dbfgoto(4);
  Putfld("Graf", 0, " 7");
  Dbfwrite();
  Dbf_close(nullptr);
  const std::vector<std::string> row_1025 = fixture::read_dbf("1126/gn021.dbf").records[3].values;
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfgoto(4);  // 02-1, schedule 2
  test_console::keep_screens_at_keys();
  test_console::type_keys("ENTER");
  grafnar(2, kOrder);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_NE(test_console::screens_at_keys()[0].dump().find("Нет графика 7 по таб.N 1025 !"), std::string::npos)
      << test_console::screens_at_keys()[0].dump();

  // 1021: the day off and the absence stay, -8 and blanks take the schedule's.
  EXPECT_EQ(stored(2, "C2"), "50.00");
  EXPECT_EQ(stored(2, "C9"), "57.00");
  EXPECT_EQ(stored(2, "C3"), "8.00");
  EXPECT_EQ(stored(2, "C4"), "-8.00");
  EXPECT_EQ(stored(2, "C1"), "50.00");
  EXPECT_EQ(stored(2, "C30"), "8.00");
  EXPECT_EQ(stored(2, "C31"), "");
  EXPECT_EQ(stored(2, "Graf"), "02");
  EXPECT_EQ(stored(2, "KTU"), "1.00");
  EXPECT_EQ(stored(2, "Ktb"), "1.00");
  EXPECT_EQ(stored(2, "C102F"), "152.00");  // 168 less the 2nd and the 9th
  EXPECT_EQ(stored(2, "C228"), "8.00");
  EXPECT_EQ(stored(2, "C280"), "36.00");  // the 9th's evening hours not worked
  // 1023 without a schedule takes the order's.
  EXPECT_EQ(stored(3, "Graf"), "02");
  EXPECT_EQ(stored(3, "C102F"), "168.00");
  // 1025's schedule 7 is not in the month: the row stays.
  EXPECT_EQ(stored(4, "C2"), "");
  EXPECT_EQ(fixture::read_dbf("1126/gn021.dbf").records[3].values, row_1025);
  // Headings are no worker rows.
  EXPECT_EQ(stored(1, "C2"), "");
  Dbfselect("1126\\fsprav");
  EXPECT_EQ(field("Snar"), "1");
  EXPECT_EQ(tot_koeff, "1.0" + std::string(29, ' '));

  // Once: a second opening changes nothing and says nothing.
  const std::string before = fixture::file_bytes("1126/gn021.dbf");
  grafnar(2, kOrder);
  EXPECT_EQ(fixture::file_bytes("1126/gn021.dbf"), before);
  EXPECT_EQ(test_console::screens_at_keys().size(), 1u);
}

TEST_F(OrderRows, GrafnarWithoutTheOrdersScheduleSaysSoAndAppliesNothing) {
  Dbfuse("sprav\\grafik", "sprav\\grafik", "God+Mes+Ngraf", 0);
  ASSERT_EQ(Ntxfind(graf_key(2026, 11, "3"), 1), 1);
  Dbfdel();
  Dbf_close(nullptr);
  const std::string before = fixture::file_bytes("1126/gn021.dbf");
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfgoto(4);
  test_console::keep_screens_at_keys();
  test_console::type_keys("ENTER");
  grafnar(3, kOrder);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_NE(test_console::screens_at_keys()[0].dump().find("Не введен месячный график 003 !"), std::string::npos);
  EXPECT_EQ(fixture::file_bytes("1126/gn021.dbf"), before);
  Dbfselect("1126\\fsprav");
  EXPECT_EQ(field("Snar"), "");
}

TEST_F(OrderRows, RecountsGiveHoursOfWorkedDaysAndHolidayHoursInBothRoutines) {
  // Schedule 04: evening 2 h on the 2nd, 3rd and 7th, night 8 h on the 3rd
  // and 7th.
  struct Case {
    std::string graf;
    std::vector<std::pair<int, std::string>> marks;
    int kdsm;  // of the current schedule, for gnarsum_t
    std::string c102f, c280, c282, c228;
  };
  const Case cases[] = {
      {"4", {{2, "8"}, {3, "-4"}, {7, "60"}}, 0, "12.00", "4.00", "8.00", "4.00"},
      {"9", {{2, "8"}, {3, "-4"}, {7, "60"}}, 0, "12.00", "", "", "4.00"},  // no such schedule
      {"4", {{2, "8"}, {3, "50"}, {7, "-0.5"}}, 0, "8.50", "2.00", "", "0.50"},
      // Kdsm -2: day 1 from C3, ..., day 29 from C31; C1, C2 never read.
      {"4", {{1, "8"}, {2, "8"}, {3, "7"}, {31, "5"}}, -2, "12.00", "", "", ""},
  };
  open_order(2);
  open_form(symbol_page());
  for (const Case& c : cases) {
    for (bool with_t : {false, true}) {
      if (with_t && c.graf == "9") continue;  // gnarsum_t runs only with the row's schedule
      if (!with_t && c.kdsm != 0) continue;
      Putfld("Graf", 0, right(c.graf, 2));
      set_marks(c.marks);
      if (with_t) {
        const int no = graf_find(c.graf);
        ASSERT_GT(no, 0);
        M_ARRAY parts;
        M_SPLIT(graf_days[no], parts, '*');
        parts[4] = std::to_string(c.kdsm);
        std::string element;
        for (int p = 1; p <= M_ALEN(parts); ++p) element += parts[p] + (p < M_ALEN(parts) ? "*" : "");
        const std::string kept = graf_days[no];
        graf_days[no] = element;
        graf_set_current(no);
        frm_modified = 1;
        gnarsum_t(form_);
        graf_days[no] = kept;
        EXPECT_EQ(frm_modified, 0);
        // The form's own width and decimals.
        EXPECT_EQ(fld_val(form_, "C102F"), right(c.c102f, 8)) << c.graf;
      } else {
        gnarsum(nullptr);
      }
      const std::string what = c.graf + (with_t ? " gnarsum_t" : " gnarsum");
      EXPECT_EQ(stored(2, "C102F"), c.c102f) << what;
      EXPECT_EQ(stored(2, "C280"), c.c280) << what;
      EXPECT_EQ(stored(2, "C282"), c.c282) << what;
      EXPECT_EQ(stored(2, "C228"), c.c228) << what;
    }
  }
}

TEST_F(OrderRows, DayMarksAreTypedAsShortCodes) {
  open_order(2);
  Putfld("Graf", 0, " 2");
  set_marks({{5, "8"}});
  graf_set_current(graf_find("2"));
  open_form(symbol_page());
  struct Case {
    std::string typed;
    std::string mark;   // stored in C5 afterwards
    std::string shown;  // in the cell
    int verdict;
  };
  const Case cases[] = {
      {"+", "8.00", "+", 0},   {"-", "", "-", 0},       {"б", "57.00", "Б", 0},
      {"ОТ  ", "54.00", "ОТ", 0}, {"дО", "59.00", "ДО", 0}, {"+", "8.00", "+", 0},
  };
  for (const Case& c : cases) {
    set("C5", c.typed);
    frm_modified = 1;
    EXPECT_EQ(call(fldgr2, "C5", "NF", true), c.verdict) << c.typed;
    EXPECT_EQ(stored(2, "C5"), c.mark) << c.typed;
    EXPECT_EQ(val("C5"), c.shown) << c.typed;
    EXPECT_EQ(stored(2, "C102F"), c.mark == "8.00" ? "8.00" : "") << c.typed;  // recounted
    EXPECT_EQ(val("C102F"), c.mark == "8.00" ? "8.00" : "") << c.typed;
  }
  // An unknown name: the beep, the cursor held, the mark as it was.
  const std::size_t beeps = platform::recorded_tones().size();
  set("C5", "ж");
  frm_modified = 1;
  EXPECT_EQ(call(fldgr2, "C5", "NF", true), -1);
  EXPECT_EQ(platform::recorded_tones().size(), beeps + 1);
  EXPECT_EQ(frm_modified, 0);
  EXPECT_EQ(stored(2, "C5"), "8.00");
  // Not changed: nothing.
  set("C5", "б");
  EXPECT_EQ(call(fldgr2, "C5", "NF", false), 0);
  EXPECT_EQ(stored(2, "C5"), "8.00");
}

TEST_F(OrderRows, DaySymbolsAndTheArrowsAndSkipSwitchOfTheDayFields) {
  struct Symbol {
    std::string mark, tarif, shown;
  };
  for (const Symbol& s : {Symbol{"", "8.00", "-"}, Symbol{"6.00", "8.00", "У"}, Symbol{"8.00", "8.00", "+"},
                          Symbol{"11.00", "8.00", "+"}, Symbol{"-8.00", "8.00", "+"}, Symbol{"57.00", "8.00", "Б"},
                          Symbol{"77.00", "8.00", "??"}})
    EXPECT_EQ(cp866::to_utf8(day_symbol(s.mark, s.tarif)), s.shown) << s.mark;

  open_order(2);
  open_form(symbol_page());
  M_ARRAY words;
  int verdict = 0;
  ASSERT_EQ(key_st2(form_, words, verdict), 0);
  // November: the 31st is neither shown nor entered; every day has the hook.
  const int c1 = fld_num(form_, "C1");
  EXPECT_FALSE(frm_flag(form_, SL_FW, c1 + 30));
  EXPECT_FALSE(frm_flag(form_, SL_FE, c1 + 30));
  EXPECT_TRUE(frm_flag(form_, SL_FE, c1 + 29));
  EXPECT_EQ(frm_item(form_, SL_FF, c1 + 29), "fldgr2");
  EXPECT_EQ(frm_item(form_, SL_FO, c1), "fldgr2");
  EXPECT_EQ(frm_item(form_, SL_FF, fld_num(form_, "Tn")), "");

  // Right stops on the month's last day, Left on C1; elsewhere they go on.
  struct Arrow {
    const char* field;
    const char* key;
    bool kept;
  };
  for (const Arrow& a : {Arrow{"C30", "MR", false}, Arrow{"C29", "MR", true}, Arrow{"C1", "ML", false},
                         Arrow{"C2", "ML", true}}) {
    call(fldgr2, a.field, a.key, false);
    EXPECT_EQ(last_key != 0, a.kept) << a.field << " " << a.key;
  }
  // The skip switch passes every day field over, and no other.
  for (int s : {0, 1}) {
    day_skip = static_cast<std::uint8_t>(s);
    for (int d = 1; d <= 30; ++d)
      EXPECT_EQ(call(fldgr2, ("C" + std::to_string(d)).c_str(), "", false, "", {}, true), s) << d;
  }
  EXPECT_EQ(call(fldgr2, "Tn", "", false, "", {}, true), 99);
}

TEST_F(OrderRows, F3OnADayFieldPicksAnAbsenceCodeAndEscChangesNothing) {
  open_order(2);
  Putfld("Graf", 0, " 2");
  set_marks({{6, "8"}});
  graf_set_current(graf_find("2"));
  open_form(symbol_page());
  set("C6", "+");
  // Esc in the list: the cell's "+" is not taken for a code.
  call(fldgr2, "C6", "CS", false, "ESC");
  EXPECT_EQ(stored(2, "C6"), "8.00");
  EXPECT_EQ(last_key, 0);
  // The list in the order of the table: В, П, ОТ, ОД, У, Б ...
  call(fldgr2, "C6", "CS", false, "DOWN DOWN DOWN DOWN DOWN ENTER");
  EXPECT_EQ(stored(2, "C6"), "57.00");
  EXPECT_EQ(val("C6"), "Б");
  EXPECT_EQ(stored(2, "C102F"), "");
}

TEST_F(OrderRows, PrerecgDShowsTheDaySymbolsOfTheRow) {
  open_order(2);
  Putfld("Graf", 0, " 4");
  // Schedule 04: 11 h on the 6th, a day off on the 5th.
  set_marks({{1, "85"}, {2, "120"}, {3, "50"}, {4, "77"}, {5, "8"}, {6, "11"}, {8, "-3"}});
  graf_set_current(graf_find("4"));
  open_form(symbol_page());
  in_paint = 1;
  ed_arrowexit = 1;
  prerecg_d(form_);
  const std::vector<std::string> want = {"ДО", "НН", "В", "??", "У", "+", "-", "У", "-"};
  for (std::size_t d = 0; d < want.size(); ++d) EXPECT_EQ(val(("C" + std::to_string(d + 1)).c_str()), want[d]) << d + 1;
  EXPECT_EQ(ed_arrowexit, 0);
  // The current row: the first day current, the arrows leave the fields;
  // with the skip switch on they do not.
  in_paint = 0;
  cur_fld = 1;
  prerecg_d(form_);
  EXPECT_EQ(cur_fld, fld_num(form_, "C1"));
  EXPECT_EQ(ed_arrowexit, 1);
  day_skip = 1;
  cur_fld = 1;
  prerecg_d(form_);
  EXPECT_EQ(cur_fld, 1);
  EXPECT_EQ(ed_arrowexit, 0);
}

// The fields of a worker row as the first order page has them.
std::vector<FormField> worker_page() {
  return {{"Tn", 'N', 5, 0, true},   {"Fio", 'C', 18, 0, true}, {"Prf", 'C', 5, 0, true},
          {"Graf", 'N', 2, 0, true}, {"Okl", 'N', 10, 2, true}, {"Klus", 'C', 5, 0, true},
          {"C102F", 'N', 6, 2, true}};
}

TEST_F(OrderRows, OtmGetCopiesTheAbsencesOfTheTimesheetAndRecounts) {
  write_tabwyx({{1021, {{2, "50"}, {3, "51"}, {5, "57"}, {6, "-8"}}}});
  open_order(2);
  set_marks({{2, "8"}, {3, "8"}, {5, "8"}, {6, "8"}});
  open_form(worker_page());
  otm_get(form_);
  EXPECT_EQ(stored(2, "C2"), "8.00");   // the timesheet's day off is not copied
  EXPECT_EQ(stored(2, "C3"), "51.00");  // a holiday off is
  EXPECT_EQ(stored(2, "C5"), "57.00");
  EXPECT_EQ(stored(2, "C6"), "8.00");   // nor hours
  EXPECT_EQ(stored(2, "C102F"), "16.00");
  EXPECT_EQ(val("C102F"), "16.00");
  EXPECT_EQ(frm_modified, 0);

  // A worker the timesheet has not: said, a key waited for, nothing copied.
  set("Tn", "1026");
  test_console::type_keys("ENTER");
  test_console::keep_screens_at_keys();
  otm_get(form_);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_EQ(test_console::screens_at_keys()[0].text(23, 0, 29), "Нет табельного в контрольке! ");
}

TEST_F(OrderRows, RasfioTakesTheCardTheSchedulesDaysAndTheAbsences) {
  write_tabwyx({{1023, {{16, "57"}, {17, "57"}, {18, "57"}, {19, "57"}, {20, "57"}}}});
  // A card's name longer than the order's 18 places.
  Dbfuse("1126\\kart1", "1126\\kart1", "Tab_n", 0);
  ASSERT_EQ(Ntxfind("01023", 1), 1);
  Putfld("Fio", 0, "Алексеев-Ростовский Р"_cp);
  Dbfwrite();
  Dbf_close(nullptr);
  open_order(3);  // blanked: a new worker on it
  Dbfblank();
  Dbfwrite();
  open_form(worker_page());

  // Not in the cards: the name blanked, the message, the cursor held; the
  // next call looks again though the field is unchanged.
  set("Tn", "1099");
  set("Fio", "Кто-то");
  EXPECT_EQ(call(rasfio, "Tn", "NF", true), -1);
  EXPECT_EQ(val("Fio"), "");
  EXPECT_EQ(test_console::screen_text(23, 0, 25), "Нет табельного в списке! ");
  EXPECT_EQ(stored(3, "C2"), "");
  set("Tn", "1023");
  EXPECT_EQ(call(rasfio, "Tn", "NF", false), 0);
  EXPECT_EQ(val("Fio"), "Алексеев-Ростовски");
  EXPECT_EQ(val("Prf"), "18466");
  EXPECT_EQ(val("Graf"), "2");
  EXPECT_EQ(val("Klus"), "00023");
  EXPECT_EQ(stored(3, "Tn"), "1023");  // saved by the copy of the absences
  EXPECT_EQ(stored(3, "C2"), "8.00");  // schedule 02's days
  EXPECT_EQ(stored(3, "C1"), "50.00");
  EXPECT_EQ(stored(3, "C16"), "57.00");
  EXPECT_EQ(stored(3, "C20"), "57.00");
  EXPECT_EQ(stored(3, "C21"), "50.00");
  EXPECT_EQ(stored(3, "C102F"), "128.00");
  // Unchanged after a success: nothing.
  set("Fio", "");
  EXPECT_EQ(call(rasfio, "Tn", "NF", false), 0);
  EXPECT_EQ(val("Fio"), "");

  // With an argument: no copy of the absences; a set schedule stays.
  set("Tn", "1021");
  set("Graf", "4");
  EXPECT_EQ(call(rasfio, "Tn", "NF", true, "", {"1"}), 0);
  EXPECT_EQ(val("Graf"), "4");
  EXPECT_EQ(val("Fio"), "Новиков В.П.");
  EXPECT_EQ(stored(3, "C2"), "11.00");  // schedule 04's
  EXPECT_EQ(stored(3, "C16"), "50.00");
  EXPECT_EQ(frm_modified, 1);

  // Esc on an unknown number lets the record go.
  set("Tn", "1099");
  EXPECT_EQ(call(rasfio, "Tn", "ES", true), 0);
  EXPECT_EQ(frm_modified, 0);
}

TEST_F(OrderRows, SavansPicksFromTheMonthsCards) {
  write_tabwyx({});
  open_order(3);
  Dbfblank();
  Dbfwrite();
  open_form(worker_page());
  // Not F3: nothing.
  EXPECT_EQ(call(savans, "Tn", "NF", false), 99);
  // Esc in the list: nothing.
  EXPECT_EQ(call(savans, "Tn", "CS", false, "ESC"), -1);
  EXPECT_EQ(val("Tn"), "");
  EXPECT_EQ(stored(3, "C2"), "");
  EXPECT_EQ(at_dir, "sprav\\1126\\");
  // The second card by number: 1002.
  test_console::keep_screens_at_keys();
  call(savans, "Tn", "CS", false, "DOWN ENTER ENTER");
  EXPECT_NE(test_console::screens_at_keys()[0].dump().find("Списочный состав"), std::string::npos);
  EXPECT_EQ(val("Tn"), "1002");
  EXPECT_FALSE(val("Fio").empty());
  EXPECT_EQ(val("Klus"), "00002");
  EXPECT_EQ(at_dir, "sprav\\1126\\");
  EXPECT_EQ(frm_modified, 1);
  // Not in the timesheet: said after the pick (the key ENTER above).
  EXPECT_EQ(test_console::screens_at_keys().back().text(23, 0, 28), "Нет табельного в контрольке!");
  EXPECT_EQ(stored(3, "Tn"), "1002");
}

TEST_F(OrderRows, IzgrafGivesTheRowTheNewSchedulesDaysOrKeepsTheOldOne) {
  write_tabwyx({{1021, {{10, "54"}}}});
  open_order(2);  // 1021, schedule 02
  open_form(worker_page());
  set_marks({{2, "8"}});
  struct Case {
    std::string graf;
    const char* keys;
    std::string kept_graf;  // the field afterwards
    std::string c2, c10;    // stored afterwards
  };
  const Case cases[] = {
      {"4", "ENTER", "02", "8.00", ""},                 // Нет
      {"4", "ESC", "02", "8.00", ""},                   // Esc
      {"9", "RIGHT ENTER ENTER", "02", "8.00", ""},     // Да, no such schedule
      {"4", "RIGHT ENTER", "4", "11.00", "54.00"},      // Да
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call(izgraz, "Graf", "", false, "", {}, true), 0);
    set("Graf", c.graf);
    frm_modified = 1;
    call(izgraf, "Graf", "NF", true, c.keys);
    EXPECT_EQ(val("Graf"), c.kept_graf) << c.keys;
    EXPECT_EQ(stored(2, "C2"), c.c2) << c.keys;
    EXPECT_EQ(stored(2, "C10"), c.c10) << c.keys;
  }
  EXPECT_EQ(stored(2, "Graf"), "4");
  EXPECT_EQ(stored(2, "C102F"), "154.00");  // 165 of schedule 04 less the 10th
  EXPECT_EQ(last_key, keycode("CS"));
}

// From the demo's menu: a new order of the month list opened by F5, a
// worker typed into it and his schedule changed.
class OrderRowsFromTheMenu : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    build_timesheet();
    test_console::reset_console();
    test_console::keep_screens_at_keys();
    platform::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 21;
    t.hour = 9;
    platform::set_local_time_source([t] { return t; });
  }
  void TearDown() override {
    Dbf_closeall();
    platform::set_local_time_source({});
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  // The month's timesheet built by the main program's menu line "Табель
  // выходов" (the second page of the top menu), on a terminal.
  void build_timesheet() {
    test_pty::ProgramOnPty quv(QUV_MAIN_PROGRAM, dir_);
    ASSERT_GT(quv.pid, 0);
    ASSERT_TRUE(quv.read_until("Изменить дату - F3")) << quv.out;
    quv.type("\x1b[B\r");
    ASSERT_TRUE(quv.read_until("Пересоздать табель выходов")) << quv.out;
    quv.type("\r");
    ASSERT_TRUE(quv.read_until("Просмотр/Корректировка")) << quv.out;
    // Esc out of the list and the page, each once the screen it leaves to
    // is drawn, so that no two are read as one key; Shift+F10 out of the
    // program.
    for (const char* shown : {"Пересоздать табель выходов", "Выход из программы"}) {
      const int before = test_pty::count_of(quv.out, shown);
      quv.type("\x1b");
      ASSERT_TRUE(quv.read_until(shown, before + 1)) << quv.out;
    }
    quv.type("\x1b[21;2~");
    quv.read_until("");
    ASSERT_EQ(quv.wait(), 0) << quv.out;
    ASSERT_GT(fixture::read_dbf("1126/tabwyx.dbf").records.size(), 20u);
  }
  void run_list(const std::string& keys) {
    char name[] = "orders";
    char* argv[] = {name, nullptr};
    const std::string script = "ENTER " + keys + " ESC SHIFT+F10";
    test_console::type_keys(script);
    EXPECT_EQ(orders_menu(1, argv), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << script;
  }
};

TEST_F(OrderRowsFromTheMenu, AWorkerTypedIntoANewOrderTakesHisCardScheduleAndAbsences) {
  // A new order 02-2 on schedule 02, opened by F5; 1023 typed into its first
  // row; then his schedule 04 confirmed.
  run_list("DOWN F4 \"Бригада сварщиков\" ENTER 2 ENTER 2 ENTER 1 ENTER 2 DOWN UP F5 "
           "ENTER \"1023\" ENTER ENTER ENTER ENTER ENTER DELETE DELETE 4 ENTER RIGHT ENTER ESC");
  // The question before the Да (RIGHT, then ENTER), over the row showing the
  // worker's name.
  const auto& shots = test_console::screens_at_keys();
  ASSERT_GE(shots.size(), 4u);
  const test_console::KeptScreen& asked = shots[shots.size() - 4];
  EXPECT_NE(asked.dump().find("Вы хотите действительно изменить график ?"), std::string::npos) << asked.dump();
  EXPECT_NE(asked.dump().find("1023 Алексеев Р.В."), std::string::npos) << asked.dump();
  const fixture::Contents c = fixture::read_dbf("1126/gn022.dbf");
  ASSERT_EQ(c.records.size(), 1u);
  auto at = [&](const std::string& name) {
    for (std::size_t f = 0; f < c.fields.size(); ++f)
      if (c.fields[f].name == name) return trimmed(c.records[0].values[f]);
    return "no field " + name;
  };
  EXPECT_EQ(at("Tn"), "1023");
  EXPECT_EQ(at("Fio"), "Алексеев Р.В.");
  EXPECT_EQ(at("Prf"), "18466");
  EXPECT_EQ(at("Graf"), "4");
  EXPECT_EQ(at("C1"), "50.00");  // schedule 04's days
  EXPECT_EQ(at("C2"), "11.00");
  EXPECT_EQ(at("C16"), "57.00");  // the sick days
  EXPECT_EQ(at("C18"), "57.00");
  EXPECT_EQ(at("C20"), "57.00");
  EXPECT_EQ(at("C22"), "11.00");
  EXPECT_EQ(at("C102F"), "143.00");  // 165 less the 18th and 19th
  EXPECT_EQ(at("C280"), "26.00");
  EXPECT_EQ(at("C282"), "48.00");
}

}  // namespace
