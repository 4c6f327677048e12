// The batch calculation of the month over a working directory made from the
// kit (November 2026): the orders of a list of the test's own merged into
// the timesheet, the overtime against the brigades' schedule 11, and the
// whole command from its question to its protocol.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/money.h"
#include "forms/form_editor.h"
#include "forms/schedule_key.h"
#include "kit/builder/kit_build.h"
#include "orders/common/period.h"
#include "orders/orders.h"
#include "orders/paket.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

// Blanks are stripped while the text is still CP866 and only then is it converted, so expected
// values can be written as UTF-8 literals in this source.
std::string trimmed(std::string s) {
  alltrim(s);
  return cp866::to_utf8(s);
}

using Row = std::map<std::string, std::string>;

// Deleted records are not filtered out, so an index here is a record's position in the table less
// one: [2] is record 3. Tests that address rows by number rely on this.
std::vector<Row> rows_of(const std::string& path) {
  const fixture::Contents c = fixture::read_dbf(path);
  std::vector<Row> out;
  for (const fixture::Record& r : c.records) {
    Row row;
    for (std::size_t f = 0; f < c.fields.size(); ++f) row[c.fields[f].name] = trimmed(r.values[f]);
    out.push_back(row);
  }
  return out;
}

// The timesheet's record of an employee.
Row sheet_of(int tab_n) {
  // The rows are taken by non-const reference because operator[] on a map needs it; the temporary
  // vector lives until the loop ends.
  for (Row& r : rows_of("1126/tabwyx.dbf"))
    if (r["Tab_n"] == std::to_string(tab_n)) return r;
  // An unknown number gives an empty row. A later .at() on it throws, so a missing record fails
  // the test instead of passing for a blank field.
  return {};
}

// A worker row of an order: its number and day marks {day, mark}, and more
// fields.
struct OrderRow {
  int tn;
  std::vector<std::pair<int, std::string>> marks;
  // Further fields by name, put after the defaults and the day marks, so an entry here can replace
  // either of them.
  Row more = {};
};

// Stands in for the program's start-up: the period and directory globals are set by hand to
// November 2026. Table names given to the program use DOS backslashes, while the fixture readers
// take the same files with forward slashes.
class Paket : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    test_console::reset_console();
    frm_push();
    // The month and year are held both as numbers and as text, and the directories carry them as
    // 1126. A test for another month would have to change all of them together.
    cur_mes = 11;
    cur_god = 2026;
    mes_text = "11";
    god_text = "2026";
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    sprav_dir = "sprav\\";
    sprmes_dir = "sprav\\1126\\";
    // The kit's own list of orders is emptied, so only orders from add_order take part and the
    // first one added is record 1.
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfzap();
    Dbf_close(nullptr);
  }
  void TearDown() override {
    // Tables are closed before the base class takes the temporary directory away, and frm_pop
    // undoes the frm_push of SetUp.
    Dbf_closeall();
    grafnar_free();
    frm_pop();
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // An order row of the list (type tnar, schedule 1) and, unless
  // without_file, its order file with the rows given.
  static void add_order(int uch, int tnar, const std::vector<OrderRow>& rows, bool without_file = false) {
    // The brigade is fixed at 1, so uch alone tells the orders apart: uch 1 gives the file gn011,
    // uch 3 gives gn031. Calling this twice with one uch would list the order twice.
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfblank();
    put_amount("Uch", std::to_string(uch));
    put_amount("Brig", "1");
    put_amount("Tnar", std::to_string(tnar));
    put_amount("NGraf", "1");
    put_amount("Snar", "1");
    Dbfappend();
    Dbf_close(nullptr);
    // The list row is already written here, so the order stays listed with no file behind it, and
    // the rows passed in are dropped.
    if (without_file) return;
    const dstr path = order_path(uch, 1);
    // The order file takes its structure from the template gnar_s. The template is closed before
    // the new table is opened and filled, so the appended rows go to the order.
    Dbfuse("gnar_s", nullptr, nullptr, 0);
    cpstruct(path);
    Dbf_close(nullptr);
    Dbfuse(path, nullptr, nullptr, 0);
    for (const OrderRow& r : rows) {
      Dbfblank();
      put_amount("Tn", std::to_string(r.tn));
      put_amount("Setka", "1");
      put_amount("RZ", "3");
      put_amount("Graf", "1");
      put_amount("KTU", "1");
      for (const auto& [day, mark] : r.marks) put_amount("C" + std::to_string(day), mark);
      for (const auto& [name, value] : r.more) put_amount(name, value);
      Dbfappend();
    }
    Dbf_close(nullptr);
  }

  // The timesheet: a record per number, its Fch given.
  static void sheet(const std::vector<std::pair<int, std::string>>& records) {
    // The table is emptied first, so each call replaces the timesheet and a test can start again
    // from the same state.
    Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
    Dbfzap();
    for (const auto& [tab_n, fch] : records) {
      Dbfblank();
      put_amount("Tab_n", std::to_string(tab_n));
      put_amount("Fch", fch);
      // Per and S224 start from a stale 99, so a blank found there later shows that the overtime
      // phase cleared the field and did not merely skip it.
      put_amount("Per", "99");
      put_amount("S224", "99");
      Dbfappend();
    }
    Dbf_close(nullptr);
  }

  // A phase on a fresh protocol; the protocol's text.
  static std::string run(void (*phase)(int)) {
    // The protocol is created anew and err_count set to zero for each phase, so text and count
    // belong to this run alone. The file is closed before it is read back.
    int file = -1;
    EXPECT_EQ(platform::create_file("prot.prn", file), 0);
    err_count = 0;
    phase(file);
    platform::close_file(file);
    EXPECT_EQ(Dbf_closeall(), 0);
    std::string text;
    platform::read_whole_file("prot.prn", text);
    return cp866::to_utf8(text);
  }
};

TEST_F(Paket, TheTimesheetAddsHoursKeepsAbsenceCodesAndCountsHolidayHours) {
  sheet({{1012, ""}, {1013, ""}, {1014, "5"}});
  // Day 3 adds up over the two orders, 4 + 4 = 8, and -6 on day 7 counts as 6. Days 5, 6 and 9 end
  // as codes and give no hours, so Fch is 8 + 6 = 14. Noch is 2 + 3 = 5.
  add_order(1, 1,
            {{1012, {{3, "4"}, {5, "8"}, {6, "51"}, {7, "-6"}}, {{"C282", "2"}, {"C228", "6"}}},
             {1013, {{3, "8"}, {4, "7.5"}}}});
  add_order(2, 2, {{1012, {{3, "4"}, {5, "51"}, {6, "8"}, {9, "56"}}, {{"C282", "3"}}}});
  // This order has no file, so its 0.5 is never stored: day 4 of 1013 stays 7.50, and the phase
  // writes nothing to the protocol about it.
  add_order(3, 1, {{1013, {{4, "0.5"}}}}, true);
  EXPECT_EQ(run(paket_timesheet), "");

  const Row a = sheet_of(1012);
  EXPECT_EQ(a.at("S03"), "8.00");   // 4 + 4
  EXPECT_EQ(a.at("S05"), "51.00");  // 8 then 51
  EXPECT_EQ(a.at("S06"), "51.00");  // 51 then 8
  EXPECT_EQ(a.at("S07"), "6.00");   // a holiday's -6
  EXPECT_EQ(a.at("S09"), "56.00");
  EXPECT_EQ(a.at("S01"), "");
  EXPECT_EQ(a.at("Fch"), "14.00");
  EXPECT_EQ(a.at("Noch"), "5.00");
  EXPECT_EQ(a.at("Praz"), "6.00");
  EXPECT_EQ(sheet_of(1013).at("S04"), "7.50");
  EXPECT_EQ(sheet_of(1013).at("Fch"), "15.50");
  // In no order: empty days and no hours.
  EXPECT_EQ(sheet_of(1014).at("Fch"), "");
  EXPECT_EQ(sheet_of(1014).at("S03"), "");
}

// The rebuild as the steps read, each order opened on its index and scoped
// to the employee for every record of the timesheet, with the codes kept.
void literal_timesheet() {
  Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
  // The area is remembered because opening the list and the orders changes the current one; it is
  // selected again before the results are written.
  T_obl* const sheet = cur_area;
  for (std::int32_t n = 1; n <= Dbflastrec(); ++n) {
    Dbfselect_area(sheet);
    Dbfgo(n);
    const int tab_n = atoin(Getfld("Tab_n", 0));
    std::vector<std::string> days(31);
    std::string night, holiday;
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    for (std::int32_t o = 1; o <= Dbflastrec(); ++o) {
      Dbfselect("1126\\fsprav");
      Dbfgo(o);
      const int uch = atoin(Getfld("Uch", 0));
      const dstr path = order_path(uch, atoin(Getfld("Brig", 0)));
      Dbfuse(path, path.c_str(), "Tn", 0);
      // The scope key is the order's name and the number in five digits: order 1 and employee 1012
      // give "gn011=01012". The 1 before the equals sign is the brigade, fixed as in add_order.
      const std::string scope = "gn" + itosr(uch, 2, '0') + "1=" + itosr(tab_n, 5, '0');
      Ntxscope(scope.c_str());
      for (; !Dbfeof(); Ntxskip(1)) {
        for (int d = 1; d <= 31; ++d) {
          std::string mark = Getfld("C" + std::to_string(d), 0);
          alltrim(mark);
          // A leading minus marks holiday hours; blanking it makes -4 add as 4.
          if (!mark.empty() && mark[0] == '-') mark[0] = ' ';
          std::string& text = days[static_cast<std::size_t>(d - 1)];
          const int w = atoin(mark), D = atoin(text);
          // Values from 50 up are codes, below that hours. Hours add to hours, a code replaces
          // hours, and once a code stands nothing changes it: 4, then 57, then 3.5 leaves 57.
          if (D < 50 && w < 50) {
            szplus(text, mark);
          } else if (D < 50) {
            text = mark;
          }
        }
        szplus(night, Getfld("C282", 0));
        szplus(holiday, Getfld("C228", 0));
      }
      Dbf_close(nullptr);
    }
    Dbf_close(nullptr);
    Dbfselect_area(sheet);
    std::string worked;
    for (int d = 1; d <= 31; ++d) {
      put_amount("S" + itosr(d, 2, '0'), days[static_cast<std::size_t>(d - 1)]);
      // The total is taken only after all orders are merged, since a later code can wipe out hours
      // already gathered for the day.
      if (atoin(days[static_cast<std::size_t>(d - 1)]) < 50) szplus(worked, days[static_cast<std::size_t>(d - 1)]);
    }
    put_amount("Fch", worked);
    put_amount("Noch", night);
    put_amount("Praz", holiday);
    Dbfwrite();
  }
  Dbf_close(nullptr);
}

TEST_F(Paket, TheOnePassRebuildGivesTheTimesheetOfTheLiteralSteps) {
  // Three orders, workers in one, two or all three, one twice in an order,
  // codes and hours crossing in both orders of the list.
  std::vector<std::pair<int, std::string>> records;
  for (int tn = 1012; tn <= 1026; ++tn) records.push_back({tn, ""});
  records.push_back({1099, ""});
  sheet(records);
  std::vector<OrderRow> a, b, c;
  for (int tn = 1012; tn <= 1026; ++tn) {
    std::vector<std::pair<int, std::string>> m1, m2;
    for (int d = 1; d <= 30; ++d) {
      // Both mark lists use the same k, so they meet in a known way. For 1014 on day 7, k is 2:
      // order 1 gives 2, order 2 gives 57 and order 3 gives 2 again, so the day must stay 57.
      const int k = (tn * 7 + d * 3) % 11;
      m1.push_back({d, k == 0 ? "51" : k == 1 ? "-4" : k < 6 ? std::to_string(k) : ""});
      m2.push_back({d, k == 2 ? "57" : k == 7 ? "3.5" : k == 8 ? "50" : ""});
    }
    a.push_back({tn, m1, {{"C282", std::to_string(tn % 5)}, {"C228", "4"}}});
    if (tn % 2 == 0) b.push_back({tn, m2, {{"C282", "1"}}});
    if (tn % 3 == 0) c.push_back({tn, m1});
    // 1020 divides by both 3 and 4, so it stands twice in this order and in the other two as well.
    if (tn % 4 == 0) c.push_back({tn, m2, {{"C228", "2.5"}}});
  }
  add_order(1, 1, a);
  add_order(2, 2, b);
  add_order(3, 7, c);
  run(paket_timesheet);
  const std::string one_pass = fixture::table_bytes("1126/tabwyx.dbf");
  // The timesheet is put back to its starting state, so the second method does not build on the
  // first one's result.
  sheet(records);
  literal_timesheet();
  EXPECT_EQ(fixture::table_bytes("1126/tabwyx.dbf"), one_pass);
  // Guards against both methods agreeing on an empty timesheet.
  EXPECT_NE(sheet_of(1020).at("Fch"), "");
}

TEST_F(Paket, OvertimeIsPaidAboveTheBrigadesNormAtTheCardsRate) {
  // Grid 1: grade 1 at 9.00, grade 5 at 10.00. 1012 is of grade 5, 1021 of
  // none, 1001 has no grid, 9999 no card; the norm of schedule 11 is 168.
  Dbfuse("sprav\\sprtar", nullptr, nullptr, 0);
  Dbfgo(1);
  put_amount("T1", "9");
  put_amount("T5", "10");
  Dbfwrite();
  Dbf_close(nullptr);
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  for (std::int32_t n = 1; n <= Dbflastrec(); ++n) {
    Dbfgo(n);
    if (atoin(Getfld("Tab_n", 0)) == 1021) {
      put_amount("Rz", "");
      Dbfwrite();
    }
  }
  Dbf_close(nullptr);
  sheet({{1012, "176"}, {1013, "168"}, {1021, "170"}, {1001, "170"}, {9999, "169.5"}, {1014, ""}});
  EXPECT_EQ(run(paket_overtime),
            "\r\n1001 Нет тарифа для сверхурочных\r\n9999 Нет тарифа для сверхурочных");
  EXPECT_EQ(err_count, 2);
  struct Case {
    int tab_n;
    std::string per, s224;
  };
  // With the norm of 168, 1012 has 176 - 168 = 8 hours at 10.00, which is 80.00. 1021 has no grade
  // and is paid at grade 1: 2 x 9.00 = 18.00. 1013 is exactly at the norm and gets nothing. 1001
  // and 9999 keep their hours but get no sum, and each adds a protocol line.
  const Case cases[] = {{1012, "8.00", "80.00"}, {1013, "", ""}, {1021, "2.00", "18.00"},
                        {1001, "2.00", ""},      {9999, "1.50", ""}, {1014, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(sheet_of(c.tab_n).at("Per"), c.per) << c.tab_n;
    EXPECT_EQ(sheet_of(c.tab_n).at("S224"), c.s224) << c.tab_n;
  }

  // Schedule 11 with a norm of no hours, then without schedule 11: no
  // overtime at all, and one line for the month.
  for (bool deleted : {false, true}) {
    Dbfuse("sprav\\grafik", "sprav\\grafik", "God+Mes+Ngraf", 0);
    // The search must succeed before anything is edited, or the change would not fall on schedule
    // 11. The second pass deletes the record whose Sasy the first one blanked.
    ASSERT_EQ(Ntxfind(graf_key(2026, 11, "11"), 1), 1);
    if (deleted) {
      Dbfdel();
    } else {
      put_amount("Sasy", "");
      Dbfwrite();
    }
    Dbf_close(nullptr);
    // Filled again so that Per and S224 hold 99 once more; the blanks checked below are then the
    // work of this run.
    sheet({{1012, "176"}, {1013, "168"}, {1021, "170"}, {1001, "170"}, {9999, "169.5"}, {1014, ""}});
    EXPECT_EQ(run(paket_overtime), "\r\nНе введен месячный график 011 !") << deleted;
    for (const Case& c : cases) {
      EXPECT_EQ(sheet_of(c.tab_n).at("Per"), "") << c.tab_n;
      EXPECT_EQ(sheet_of(c.tab_n).at("S224"), "") << c.tab_n;
    }
  }
}

TEST_F(Paket, TheCommandCalculatesEveryOrderPassesOverAMissingOneAndShowsTheProtocol) {
  Dbfuse("sprav\\sprtar", nullptr, nullptr, 0);
  Dbfgo(1);
  // Grade 3 of grid 1 is what add_order gives its workers, so this sets the rate for both orders.
  put_amount("T3", "250");
  Dbfwrite();
  Dbf_close(nullptr);
  sheet({{1012, ""}, {1013, ""}});
  add_order(1, 1, {{1012, {{2, "8"}, {3, "8"}}, {{"C102F", "16"}}}});
  // The order without a file stands between two good ones, so the results of 03-1 show that the
  // run goes on past the fault.
  add_order(5, 2, {}, true);
  add_order(3, 2, {{1013, {{2, "8"}}, {{"C102F", "8"}}}});
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  // Record 3 is the third order added, 03-1.
  Dbfgo(3);
  put_amount("Ffzp", "1000");
  Dbfwrite();
  Dbf_close(nullptr);

  // No: nothing is done.
  const std::string before = fixture::file_bytes("1126/tabwyx.dbf");
  // ENTER alone takes the answer the question opens on, No; RIGHT moves to Yes first.
  test_console::type_keys("ENTER");
  EXPECT_EQ(paket(""), 0);
  EXPECT_EQ(fixture::file_bytes("1126/tabwyx.dbf"), before);

  test_console::keep_screens_at_keys();
  test_console::type_keys("RIGHT ENTER ESC");
  EXPECT_EQ(paket(""), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  // The last screen kept is the one at ESC, with the protocol still showing.
  const test_console::KeptScreen& shown = test_console::screens_at_keys().back();
  EXPECT_EQ(shown.text(5, 28, 17), " Протокол ошибок ") << shown.dump();
  EXPECT_EQ(shown.text(7, 26, 29), "05-1 Нет базы группового наря") << shown.dump();
  std::string text;
  // The protocol file must no longer be readable once the command has returned.
  EXPECT_NE(platform::read_whole_file("paket.prn", text), 0);

  // Both orders calculated: 16 h and 8 h at 250.00 (and the milk of the
  // turners' cards); 03-1 gets its fund.
  EXPECT_EQ(rows_of("1126/gn011.dbf")[0].at("S102"), "4000.00");
  // 8 h at 250.00 would be 2000.00; the fund of 1000 set on the list row decides the sum instead.
  EXPECT_EQ(rows_of("1126/gn031.dbf")[0].at("S102"), "1000.00");
  EXPECT_EQ(rows_of("1126/fsprav.dbf")[0].at("Sit"), "4180.00");
  EXPECT_EQ(rows_of("1126/fsprav.dbf")[2].at("Rg"), "Tариф*КТУ");
  EXPECT_EQ(sheet_of(1012).at("Fch"), "16.00");
  EXPECT_EQ(sheet_of(1013).at("S02"), "8.00");
}

TEST_F(Paket, AMonthWithoutFaultsSaysSoAndTwoRunsGiveTheSameFiles) {
  sheet({{1012, ""}});
  add_order(1, 1, {{1012, {{2, "8"}}, {{"C102F", "8"}}}});
  test_console::keep_screens_at_keys();
  test_console::type_keys("RIGHT ENTER ENTER");
  EXPECT_EQ(paket(""), 0);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  const test_console::KeptScreen& shown = test_console::screens_at_keys().back();
  EXPECT_NE(shown.dump().find("Расчет завершен успешно !"), std::string::npos) << shown.dump();
  const std::vector<std::string> files = {"1126/tabwyx.dbf", "1126/itnac.dbf", "1126/gn011.dbf", "1126/fsprav.dbf"};
  std::vector<std::string> first;
  for (const std::string& f : files) first.push_back(fixture::table_bytes(f));
  // The second run starts from the first one's output, so sums that were added to instead of
  // rebuilt would show here: Fch would grow from 8 to 16.
  test_console::type_keys("RIGHT ENTER ENTER");
  EXPECT_EQ(paket(""), 0);
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(fixture::table_bytes(files[i]), first[i]) << files[i];
}

}  // namespace
