// The calculation of a group work order over a working directory made from
// the kit (November 2026): orders of the test's own with the grid 1 rates
// 250.00, 280.00 and 310.00 for grades 3 to 5, the milk allowance 90.00 and
// the evening and night percents 20 and 40; the rows' pay, the order's
// totals in the month list and its pay rows in itnac.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/arrays.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "kit/builder/kit_build.h"
#include "orders/common/period.h"
#include "orders/itnac_rows.h"
#include "orders/orders.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

// Calculates group work orders in a directory built from the kit and compares the stored tables
// with amounts worked out by hand. Rows are added to one order table, calculate picks a row of the
// list fsprav, which gives the order its number and other data, and rasgnar pays the rows. The
// results are then read back from the order, from fsprav and from itnac. The period, the paths,
// nar, the schedules and err_count are shared globals, so SetUp must run first and the tables must
// be closed before their files are read.
const char* const kOrder = "1126\\gn051";

// Trims the CP866 bytes first and converts afterwards, so the result compares directly with the
// UTF-8 literals of the tests.
std::string trimmed(std::string s) {
  alltrim(s);
  return cp866::to_utf8(s);
}

using Row = std::map<std::string, std::string>;

// The stored rows of a table, trimmed, by field name.
std::vector<Row> rows_of(const std::string& path) {
  const fixture::Contents c = fixture::read_dbf(path);
  std::vector<Row> out;
  // Records marked as deleted are not filtered out, so a record number keeps pointing at the same
  // row after Dbfdel.
  for (const fixture::Record& r : c.records) {
    Row row;
    for (std::size_t f = 0; f < c.fields.size(); ++f) row[c.fields[f].name] = trimmed(r.values[f]);
    out.push_back(row);
  }
  return out;
}

// The rows of itnac of one order, as "Tn BO Ch Sum".
std::vector<std::string> pay_rows(const std::string& ign) {
  std::vector<std::string> out;
  // A blank field leaves its separators standing: a row without hours reads "1012 103  11457.60",
  // with two blanks.
  for (Row& r : rows_of("1126/itnac.dbf"))
    if (r["Ign"] == ign) out.push_back(r["Tn"] + " " + r["BO"] + " " + r["Ch"] + " " + r["Sum"]);
  return out;
}

// Gives every test a fresh kit with known rates, loaded schedules and an empty order table. The
// form state pushed and the schedules loaded in SetUp are released in TearDown, after the tables
// are closed.
class WageCalc : public fixture::TempDirTest {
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
    sprav_dir = "sprav\\";
    sprmes_dir = "sprav\\1126\\";
    Dbfuse("sprav\\sprtar", nullptr, nullptr, 0);
    Dbfgo(1);
    // The expected amounts rest on these three rates; grade 5, for example, earns 310 an hour.
    put_amount("T3", "250");
    put_amount("T4", "280");
    put_amount("T5", "310");
    Dbfwrite();
    Dbf_close(nullptr);
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfgoto(2);
    grafnar(3);
    Dbf_closeall();
    Dbfuse("gnar_s", nullptr, nullptr, 0);
    // Makes the order table from the structure of gnar_s and without rows, so the first row a test
    // adds is record 1.
    cpstruct(kOrder);
    Dbf_close(nullptr);
    // The kit's pay rows of the other orders stay; those of the orders the
    // tests calculate go.
    fixture::Contents itnac = fixture::read_dbf("1126/itnac.dbf");
    // Only the rows of 03-1 stay. They come first in itnac and serve as the neighbours that a
    // calculation of another order must leave alone.
    std::vector<fixture::Record> kept;
    for (const fixture::Record& r : itnac.records)
      if (trimmed(r.values[2]) == "03-1") kept.push_back(r);
    fixture::write_dbf("1126/itnac.dbf", itnac.fields, kept);
  }
  void TearDown() override {
    Dbf_closeall();
    grafnar_free();
    frm_pop();
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // A worker row of the test's order: grid 1, schedule 03, KTU 1 unless
  // given; `days` day marks of 8 hours from the 2nd on.
  static void add_row(const Row& values, int days = 0) {
    Dbfuse(kOrder, nullptr, nullptr, 0);
    Dbfblank();
    Row v = {{"Setka", "1"}, {"Graf", "3"}, {"KTU", "1"}};
    for (const auto& [name, value] : values) v[name] = value;
    // try_emplace keeps a mark the test gave itself: with C2 = "-8" and 21 days, C2 stays -8 and
    // C3 to C22 become 8.
    for (int d = 0; d < days; ++d) v.try_emplace("C" + std::to_string(2 + d), "8");
    for (const auto& [name, value] : v) {
      // Zak holds text such as "A-17", so it is stored as it is and not as an amount.
      if (name == "Zak")
        Putfld(name, 0, value);
      else
        put_amount(name, value);
    }
    Dbfappend();
    Dbf_close(nullptr);
  }
  // A row with a profession code and title but no worker number. Its C250 of 50 must not lead to
  // any pay.
  static void add_heading() {
    Dbfuse(kOrder, nullptr, nullptr, 0);
    Dbfblank();
    Putfld("Kodp", 0, "1");
    Putfld("Nzag", 0, "Токарь"_cp);
    put_amount("C250", "50");
    Dbfappend();
    Dbf_close(nullptr);
  }

  // rasgnar on the order for the fsprav row list_rec; the protocol's text.
  std::string calculate(int list_rec, int mode, int page_type, const std::string& fund = "",
                        int iper = 224) {
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfgoto(list_rec);
    // Fills nar from the current fsprav row, so it must come before the order table becomes the
    // current one. The fund is then set over whatever the row held.
    nar_from_list_row();
    nar.ffzp = fund;
    Dbfuse(kOrder, nullptr, nullptr, 0);
    Dbfgoto(1);
    int file = -1;
    EXPECT_EQ(platform::create_file("prot.prn", file), 0);
    err_count = 0;
    rasgnar(mode, page_type, iper, file);
    // rasgnar walks the order table and must leave it on the record where it stood.
    EXPECT_EQ(Dbfrecno(), 1);
    platform::close_file(file);
    // Closes the tables before the tests read them back from disk.
    Dbf_closeall();
    std::string text;
    platform::read_whole_file("prot.prn", text);
    return cp866::to_utf8(text);
  }

  // Record numbers start at 1 and the vector at 0. The file is read anew at each call, so a row
  // taken before a second calculation shows the old amounts.
  static Row order_row(int rec) { return rows_of("1126/gn051.dbf")[static_cast<std::size_t>(rec - 1)]; }
  static Row list_row(int rec) { return rows_of("1126/fsprav.dbf")[static_cast<std::size_t>(rec - 1)]; }
};

TEST_F(WageCalc, TypeOneDistributesTheSupplementByKtu) {
  // 1012 and 1013 get the milk allowance by their cards, 1015 not.
  add_row({{"Tn", "1012"}, {"RZ", "5"}, {"C102F", "168"}, {"C228", "8"}, {"KTU", "1.2"}, {"PX", "120"},
           {"C250", "10"}, {"C131", "15"}, {"C2", "-8"}, {"Zak", "A-17"}},
          21);
  add_row({{"Tn", "1013"}, {"RZ", "4"}, {"C102F", "160"}, {"C282", "24"}, {"PX", "120"}, {"C250", "10"},
           {"C131", "15"}},
          20);
  add_row({{"Tn", "1015"}, {"RZ", "3"}, {"C102F", "120"}, {"KTU", "0.8"}, {"PX", "120"}, {"C250", "10"},
           {"C131", "15"}, {"Dvo1", "170"}, {"Dch1", "16"}},
          15);
  EXPECT_EQ(calculate(2, 3, 11), "");
  EXPECT_EQ(err_count, 0);

  const Row w1 = order_row(1), w2 = order_row(2), w3 = order_row(3);
  EXPECT_EQ(w1.at("S102"), "52080.00");
  EXPECT_EQ(w2.at("S102"), "44800.00");
  EXPECT_EQ(w3.at("S102"), "30000.00");
  EXPECT_EQ(w1.at("S228"), "2480.00");
  EXPECT_EQ(w2.at("S282"), "2688.00");
  EXPECT_EQ(w3.at("Dsum1"), "4000.00");
  // 57288 is 52080 for the hours plus the 10 % of C250, 5208; the 2480 of S228 is not in the base.
  EXPECT_EQ(w1.at("S103"), "11457.60");  // 20 % of 57288
  EXPECT_EQ(w2.at("S103"), "9856.00");
  // Here the additional kind does count: 20 % of 30000 + 3000 + 4000.
  EXPECT_EQ(w3.at("S103"), "7400.00");
  // 21 days at 90.00. The day marked -8 is counted like the others.
  EXPECT_EQ(w1.at("S496"), "1890.00");
  EXPECT_EQ(w1.at("Dnpm"), "21");
  EXPECT_EQ(w2.at("Dnpm"), "20");
  // 1015 has 15 day marks, but without the allowance on his card neither days nor sum are stored.
  EXPECT_EQ(w3.at("Dnpm"), "");
  EXPECT_EQ(w3.at("S496"), "");
  // 15 % of 59768, 51968, 37000 by KTU times 22310.40 / 22993.44.
  EXPECT_EQ(w1.at("S131"), "10438.61");
  // The ratio is rounded to five places before it is used: 7795.20 * 0.97029 = 7563.60. With the
  // unrounded ratio 1012 would get 10438.66 and not 10438.61.
  EXPECT_EQ(w2.at("S131"), "7563.60");
  EXPECT_EQ(w3.at("S131"), "4308.09");
  EXPECT_EQ(w1.at("Tar"), "310.00000");

  const Row list = list_row(2);
  // The total takes in all kinds of pay, the milk allowance too: 3690.00 of it is 1890 + 1800.
  EXPECT_EQ(list.at("Sit"), "203449.90");
  EXPECT_EQ(list.at("Sit102"), "126880.00");
  EXPECT_EQ(list.at("Cit102"), "448.00");
  EXPECT_EQ(list.at("Koeff"), "0.97029");

  const std::vector<std::string> expected = {
      "1012 102 168.00 52080.00", "1012 103  11457.60", "1012 131  10438.61", "1012 228 8.00 2480.00",
      "1012 250  5208.00",        "1012 496 21.00 1890.00", "1013 102 160.00 44800.00", "1013 103  9856.00",
      "1013 131  7563.60",        "1013 282 24.00 2688.00", "1013 250  4480.00",      "1013 496 20.00 1800.00",
      "1015 102 120.00 30000.00", "1015 103  7400.00",      "1015 131  4308.09",    "1015 250  3000.00",
      "1015 170 16.00 4000.00"};
  EXPECT_EQ(pay_rows("01-1"), expected);
  // The kept rows of 03-1 fill the front of itnac, so their count is the zero-based index of this
  // order's first row.
  EXPECT_EQ(rows_of("1126/itnac.dbf")[pay_rows("03-1").size()]["Zak"], "A-17");
}

TEST_F(WageCalc, TypeTwoDistributesTheFundAndCarvesOutTheSupplement) {
  add_row({{"Tn", "1015"}, {"RZ", "5"}, {"C102F", "160"}, {"KTU", "1.2"}, {"C131", "10"}});
  add_row({{"Tn", "1016"}, {"RZ", "4"}, {"C102F", "160"}});
  add_row({{"Tn", "1017"}, {"RZ", "4"}, {"C102F", "152"}, {"C282", "16"}});
  add_row({{"Tn", "1012"}, {"RZ", "3"}, {"C102F", "160"}, {"KTU", "0.8"}}, 20);

  calculate(4, 1, 21, "150000.00");
  // Tariff pay times KTU adds up to 59520 + 44800 + 42560 + 32000 = 178880, and 150000 / 178880
  // gives 0.83855. The first worker gets 59520 * 0.83855 = 49910.50, of which 10 % goes to S131
  // and the rest stays in S102.
  EXPECT_EQ(order_row(1).at("S102"), "44919.45");
  EXPECT_EQ(order_row(1).at("S131"), "4991.05");
  EXPECT_EQ(order_row(2).at("S102"), "37567.04");
  EXPECT_EQ(order_row(3).at("S102"), "35688.69");
  EXPECT_EQ(order_row(4).at("S102"), "26833.60");
  EXPECT_EQ(list_row(4).at("Srez"), "4991.05");
  // The supplement in Srez is not part of this total: 145008.78 of S102, 1792 for the night hours
  // (16 * 280 * 40 %) and 1800 of milk allowance.
  EXPECT_EQ(list_row(4).at("Sit"), "148600.78");
  EXPECT_EQ(list_row(4).at("Koeff"), "0.83855");
  EXPECT_EQ(list_row(4).at("Rg"), "Tариф*КТУ");

  // A fund equal to the tariff pay times KTU is distributed by it too.
  calculate(4, 1, 21, "178880.00");
  EXPECT_EQ(order_row(1).at("S102"), "53568.00");
  EXPECT_EQ(order_row(1).at("S131"), "5952.00");
  EXPECT_EQ(order_row(2).at("S102"), "44800.00");
  EXPECT_EQ(order_row(3).at("S102"), "42560.00");
  EXPECT_EQ(order_row(4).at("S102"), "32000.00");
  EXPECT_EQ(list_row(4).at("Koeff"), "1.00000");

  // The plain tariff pay drops the supplement carved out before, in the
  // row and in itnac.
  calculate(4, 2, 21, "178880.00");
  EXPECT_EQ(order_row(1).at("S131"), "");
  // 160 hours at 310, without KTU and without the 10 % taken out.
  EXPECT_EQ(order_row(1).at("S102"), "49600.00");
  EXPECT_EQ(list_row(4).at("Rg"), "Tариф");
  EXPECT_EQ(list_row(4).at("Koeff"), "1.00000");
  for (const std::string& r : pay_rows("02-1")) EXPECT_EQ(r.find(" 131 "), std::string::npos) << r;
}

TEST_F(WageCalc, SalariedRowsArePaidFromTheSalaryOverTheScheduleNorm) {
  // Schedule 03's norm is made 167 hours, schedule 01's 160, 05's 0.
  auto set_norm = [](int graf, const std::string& sasy) {
    const int no = graf_find(std::to_string(graf));
    ASSERT_GT(no, 0);
    M_ARRAY parts;
    M_SPLIT(graf_days[no], parts, '*');
    parts[6] = sasy;
    std::string element;
    for (int p = 1; p <= M_ALEN(parts); ++p) element += parts[p] + (p < M_ALEN(parts) ? "*" : "");
    graf_days[no] = element;
  };
  set_norm(3, "167.00");
  set_norm(1, "160.00");
  set_norm(5, "0");
  // Four salaried rows: below the norm, the same with C228 hours, above the norm, and on a
  // schedule whose norm is 0.
  add_row({{"Tn", "1001"}, {"Setka", ""}, {"Okl", "70000"}, {"C102F", "150"}});
  add_row({{"Tn", "1002"}, {"Setka", ""}, {"Okl", "70000"}, {"C102F", "150"}, {"C228", "8"}});
  add_row({{"Tn", "1003"}, {"Setka", ""}, {"Okl", "70000"}, {"C102F", "176"}});
  add_row({{"Tn", "1004"}, {"Setka", ""}, {"Okl", "70000"}, {"C102F", "150"}, {"Graf", "5"}});
  // Rows of a grid without a rate take it from the salary.
  add_row({{"Tn", "1005"}, {"Setka", "9"}, {"Okl", "2000"}, {"Graf", "1"}, {"C102F", "10"}});
  add_row({{"Tn", "1006"}, {"Setka", "9"}, {"Okl", "2000"}, {"C102F", "10"}});
  const std::string protocol = calculate(8, 3, 91);  // 10-1, type 3
  // 70000 / 167 hours; the next line is 150 hours at this rate.
  EXPECT_EQ(order_row(1).at("Tar"), "419.16168");
  EXPECT_EQ(order_row(1).at("S102"), "62874.25");
  // 8 hours at twice the rate: 16 * 419.16168.
  EXPECT_EQ(order_row(2).at("S228"), "6706.59");
  // 176 hours at the rate would come to more than 73000; the pay stops at the salary.
  EXPECT_EQ(order_row(3).at("S102"), "70000.00");
  // No norm: no rate, the whole salary, and the protocol says so.
  EXPECT_EQ(order_row(4).at("Tar"), "");
  EXPECT_EQ(order_row(4).at("S102"), "70000.00");
  EXPECT_EQ(protocol, "\r\n10-1 1004 Нет нормы часов графика 5");
  EXPECT_EQ(err_count, 1);
  EXPECT_EQ(list_row(8).at("Cit102"), "");

  Dbfuse(kOrder, nullptr, nullptr, 0);
  // The salaried rows are only marked as deleted, so the two rows of grid 9 remain records 5 and
  // 6. The same order table is then calculated under another row of the list.
  for (int rec = 1; rec <= 4; ++rec) {
    Dbfgoto(rec);
    Dbfdel();
  }
  Dbf_close(nullptr);
  calculate(6, 3, 11);  // 03-1, type 1
  // The salary over the norm of the row's own schedule: 2000 / 160 here, 2000 / 167 for the next
  // row.
  EXPECT_EQ(order_row(5).at("Tar"), "12.50000");
  EXPECT_EQ(order_row(6).at("Tar"), "11.97605");
  EXPECT_EQ(order_row(6).at("S102"), "119.76");
}

TEST_F(WageCalc, SuspiciousPayRowsGoIntoTheProtocol) {
  struct Case {
    const char* what;
    Row fields;
    int iper;
    std::vector<std::string> rows;
    std::string line;
  };
  // The row's hours and sums go straight to write_itnac_rows, without rasgnar, so nothing fills in
  // a missing sum. Hours of 280 without a sum give a pay row but no protocol line, and a negative
  // sum gives both. The kind passed as iper is left out altogether.
  const Case cases[] = {
      {"hours without a sum", {{"C282", "6"}}, 224, {"1012 282 6.00 "}, "\r\n01-1 1012 282 6.00 "},
      {"evening hours without a sum", {{"C280", "6"}}, 224, {"1012 280 6.00 "}, ""},
      {"a negative sum", {{"S250", "-5"}}, 224, {"1012 250  -5.00"}, "\r\n01-1 1012 250  -5.00"},
      {"the kind never paid here", {{"S250", "5"}}, 250, {}, ""},
  };
  for (const Case& c : cases) {
    Dbfuse(kOrder, nullptr, nullptr, 0);
    // Empties the order, so that the row of this case is again its only one.
    Dbfzap();
    Dbf_close(nullptr);
    Row fields = c.fields;
    fields["Tn"] = "1012";
    add_row(fields);
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfgoto(2);
    nar_from_list_row();
    Dbfuse(kOrder, nullptr, nullptr, 0);
    int file = -1;
    ASSERT_EQ(platform::create_file("prot.prn", file), 0);
    err_count = 0;
    write_itnac_rows(c.iper, file);
    platform::close_file(file);
    Dbf_closeall();
    std::string text;
    platform::read_whole_file("prot.prn", text);
    std::vector<std::string> rows;
    // itnac is not reset between the cases, so rows blanked by a later case may still carry the
    // order number; the worker number sorts them out.
    for (const std::string& r : pay_rows("01-1"))
      if (r.substr(0, 4) == "1012") rows.push_back(r);
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(cp866::to_utf8(text), c.line) << c.what;
    EXPECT_EQ(err_count, c.line.empty() ? 0 : 1) << c.what;
  }
}

TEST_F(WageCalc, ACalculationReusesTheOrdersBlockAndBlanksWhatItNoLongerNeeds) {
  add_heading();
  add_row({{"Tn", "1015"}, {"RZ", "5"}, {"C102F", "160"}, {"C250", "10"}});
  add_row({{"Tn", "1016"}, {"RZ", "4"}, {"C102F", "160"}, {"C250", "10"}});
  calculate(2, 3, 11);
  // A second calculation of unchanged data must give the same bytes in all three tables: no rows
  // added to itnac and no totals added up twice.
  const std::string order = fixture::table_bytes("1126/gn051.dbf");
  const std::string itnac = fixture::table_bytes("1126/itnac.dbf");
  const std::string list = fixture::table_bytes("1126/fsprav.dbf");
  calculate(2, 3, 11);
  EXPECT_EQ(fixture::table_bytes("1126/gn051.dbf"), order);
  EXPECT_EQ(fixture::table_bytes("1126/itnac.dbf"), itnac);
  EXPECT_EQ(fixture::table_bytes("1126/fsprav.dbf"), list);
  // The heading's percent is no worker's.
  EXPECT_EQ(order_row(1).at("S250"), "");
  EXPECT_EQ(pay_rows("01-1"), (std::vector<std::string>{"1015 102 160.00 49600.00", "1015 250  4960.00",
                                                         "1016 102 160.00 44800.00", "1016 250  4480.00"}));

  // 1015 leaves the order: his rows are taken by 1016, the rest blanked;
  // the other orders' rows stay.
  const std::vector<std::string> others = pay_rows("03-1");
  Dbfuse(kOrder, nullptr, nullptr, 0);
  // Record 2 is 1015, because the heading comes first.
  Dbfgoto(2);
  Dbfdel();
  Dbf_close(nullptr);
  calculate(2, 3, 11);
  // The order had four rows. 1016 moves into the first two; the other two lose worker, kind and
  // sum but keep the order number and the hours, so the former "1016 102 160.00" row still shows
  // 160.00.
  EXPECT_EQ(pay_rows("01-1"),
            (std::vector<std::string>{"1016 102 160.00 44800.00", "1016 250  4480.00", "  160.00 ", "   "}));
  EXPECT_EQ(pay_rows("03-1"), others);
}

TEST_F(WageCalc, TheFirstCalculationOfTheMonthMakesItsPayTableFromTheTemplate) {
  std::remove("1126/itnac.dbf");
  add_row({{"Tn", "1015"}, {"RZ", "5"}, {"C102F", "160"}});
  calculate(2, 3, 11);
  // The new table must have as many fields as the template itg_sabl.
  EXPECT_EQ(fixture::read_dbf("1126/itnac.dbf").fields.size(), fixture::read_dbf("itg_sabl.dbf").fields.size());
  EXPECT_EQ(pay_rows("01-1"), (std::vector<std::string>{"1015 102 160.00 49600.00"}));
}

TEST_F(WageCalc, DeletingAnOrderFromTheListBlanksItsPayRowsOnly) {
  add_row({{"Tn", "1015"}, {"RZ", "5"}, {"C102F", "160"}});
  calculate(2, 3, 11);
  const std::vector<std::string> others = pay_rows("03-1");
  // Without rows of another order the last comparison would prove nothing.
  ASSERT_FALSE(others.empty());
  blank_order_pay("01-1");
  EXPECT_EQ(pay_rows("01-1"), (std::vector<std::string>{"  160.00 "}));
  EXPECT_EQ(pay_rows("03-1"), others);
}

TEST_F(WageCalc, RasnarOnTypeTwoAsksTheModeAndEscChangesNothing) {
  add_row({{"Tn", "1015"}, {"RZ", "5"}, {"C102F", "160"}});
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfgoto(4);
  nar_from_list_row();
  Dbfuse(kOrder, nullptr, nullptr, 0);
  const std::string order = fixture::file_bytes("1126/gn051.dbf");
  const std::string list = fixture::file_bytes("1126/fsprav.dbf");
  test_console::keep_screens_at_keys();
  test_console::type_keys("ESC");
  // A value rasnar must overwrite, so that the 0 below is known to come from it.
  int result = 9;
  rasnar(nullptr, 21, result);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_NE(test_console::screens_at_keys()[0].dump().find("Режим расчета ?"), std::string::npos);
  EXPECT_EQ(result, 0);
  Dbf_closeall();
  EXPECT_EQ(fixture::file_bytes("1126/gn051.dbf"), order);
  EXPECT_EQ(fixture::file_bytes("1126/fsprav.dbf"), list);
  // Esc at the question must also keep the order's number out of itnac.
  EXPECT_FALSE(fixture::file_bytes("1126/itnac.dbf").find("02-1") != std::string::npos);

  // The second button: the plain tariff pay; no protocol left behind.
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfgoto(4);
  // nar still holds the order of list row 4 from the first part, so it is not filled again.
  Dbfuse(kOrder, nullptr, nullptr, 0);
  test_console::type_keys("RIGHT ENTER");
  rasnar(nullptr, 21, result);
  EXPECT_EQ(result, 0);
  Dbf_closeall();
  EXPECT_EQ(order_row(1).at("S102"), "49600.00");
  EXPECT_EQ(list_row(4).at("Rg"), "Tариф");
  EXPECT_FALSE(fixture::file_bytes("1126/itnac.dbf").find("02-1") == std::string::npos);
  std::string text;
  // A nonzero result means the file could not be read: the protocol file is gone.
  EXPECT_NE(platform::read_whole_file("fail.prn", text), 0);

  // Type 1 without a question; a row without a rate has night hours and no
  // night pay: the protocol is shown at its place, then deleted.
  add_row({{"Tn", "1016"}, {"Setka", "9"}, {"C102F", "8"}, {"C282", "8"}});
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfgoto(2);
  nar_from_list_row();
  Dbfuse(kOrder, nullptr, nullptr, 0);
  // This key closes the protocol window; type 1 asks no question that would use it up first.
  test_console::type_keys("ESC");
  rasnar(nullptr, 11, result);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  // The last screen kept is the one on which the protocol waited for Esc.
  const test_console::KeptScreen& shown = test_console::screens_at_keys().back();
  EXPECT_EQ(shown.text(8, 48, 17), " Протокол ошибок ") << shown.dump();
  EXPECT_EQ(shown.text(10, 46, 18), "01-1 1016 102 8.00") << shown.dump();
  EXPECT_EQ(shown.text(11, 46, 18), "01-1 1016 282 8.00") << shown.dump();
  EXPECT_NE(platform::read_whole_file("fail.prn", text), 0);
  Dbf_closeall();

  // A page type without a calculation: result 1 and the error beep.
  const std::size_t beeps = platform::recorded_tones().size();
  rasnar(nullptr, 12, result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(platform::recorded_tones().size(), beeps + 1);
  EXPECT_EQ(platform::recorded_tones().back().freq, 700);
}

}  // namespace
