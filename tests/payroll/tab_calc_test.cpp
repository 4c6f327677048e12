// The calculation of one employee over fixture month tables in the kit's
// November 2026: unemployment 0.5 %, pension 1 % up to 30000 and 2 % above,
// social insurance 1 %, trade-union dues 1 %, income tax 13 %, medical
// insurance 300.00 for code 1, the yearly allowance 4000.00.
#include "payroll/tab_calc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/recalc.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/dbf_fixture.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;
using payroll_test::Entries;
using payroll_test::entries;
using payroll_test::set_entries;
using Row = std::map<std::string, std::string>;

// A record of the fields, numbers right-aligned as stored.
Record row_of(const std::vector<FieldSpec>& fields, const Row& values) {
  // Fields are visited in table order and each is looked up by its exact name, case included, so
  // Bo2 and BO2 differ. A name in the row that the table lacks is dropped without an error, and
  // prepare relies on that when it offers one row to many tables.
  Record r;
  for (const FieldSpec& f : fields) {
    auto it = values.find(f.name);
    const std::string v = it == values.end() ? "" : it->second;
    r.values.push_back(f.type == 'N' ? num(v, f.length) : v);
  }
  return r;
}

const std::vector<FieldSpec> kCard = {
    {"Tab_n", 'N', 5, 0, ""},  {"Zex", 'C', 3, 0, ""},     {"Fio", 'C', 20, 0, ""},    {"Unik_n", 'C', 5, 0, ""},
    {"Ngraf", 'N', 2, 0, ""},  {"Lgota", 'N', 2, 0, ""},   {"Ppen", 'N', 1, 0, ""},    {"Cprof", 'C', 1, 0, ""},
    {"Alkon", 'N', 1, 0, ""},  {"Kop", 'N', 10, 2, ""},    {"Savans", 'N', 10, 2, ""}, {"SM01", 'N', 10, 2, ""},
    {"SM02", 'N', 10, 2, ""},  {"SM03", 'N', 10, 2, ""},   {"SM04", 'N', 10, 2, ""},   {"SM05", 'N', 10, 2, ""},
    {"SM06", 'N', 10, 2, ""},  {"SM07", 'N', 10, 2, ""},   {"SM08", 'N', 10, 2, ""},   {"SM09", 'N', 10, 2, ""},
    {"SM10", 'N', 10, 2, ""},  {"SM11", 'N', 10, 2, ""},   {"SM12", 'N', 10, 2, ""}};

// The month tables the calculation reads, with the fields it uses.
const std::map<std::string, std::vector<FieldSpec>> kTables = {
    {"boplat",
     {{"Klus", 'C', 5, 0, ""}, {"Protp", 'C', 1, 0, ""}, {"BO1", 'C', 3, 0, ""}, {"Klch1", 'N', 6, 2, ""},
      {"Kld1", 'N', 2, 0, ""}, {"Kldk", 'N', 2, 0, ""}, {"Bo2", 'C', 3, 0, ""}, {"Bo3", 'C', 3, 0, ""},
      {"Bo4", 'C', 3, 0, ""}, {"Sum1", 'N', 10, 2, ""}, {"Sum1d", 'N', 10, 2, ""}, {"Sumk", 'N', 10, 2, ""},
      {"Sump", 'N', 10, 2, ""}}},
    {"rboln",
     {{"Klus", 'C', 5, 0, ""}, {"Vbol", 'N', 1, 0, ""},
      {"Mes1", 'N', 2, 0, ""}, {"Vop1", 'C', 3, 0, ""}, {"Chas1", 'N', 5, 1, ""}, {"Dni1", 'N', 2, 0, ""},
      {"Sum1", 'N', 9, 2, ""}, {"Fiks1", 'N', 1, 0, ""},
      {"Mes2", 'N', 2, 0, ""}, {"Vop2", 'C', 3, 0, ""}, {"Chas2", 'N', 5, 1, ""}, {"Dni2", 'N', 2, 0, ""},
      {"Sum2", 'N', 9, 2, ""}, {"Fiks2", 'N', 1, 0, ""},
      {"Mes3", 'N', 2, 0, ""}, {"Vop3", 'C', 3, 0, ""}, {"Chas3", 'N', 5, 1, ""}, {"Dni3", 'N', 2, 0, ""},
      {"Sum3", 'N', 9, 2, ""}, {"Fiks3", 'N', 1, 0, ""},
      {"Mes4", 'N', 2, 0, ""}, {"Vop4", 'C', 3, 0, ""}, {"Chas4", 'N', 5, 1, ""}, {"Dni4", 'N', 2, 0, ""},
      {"Sum4", 'N', 9, 2, ""}, {"Fiks4", 'N', 1, 0, ""},
      {"Mes5", 'N', 2, 0, ""}, {"Vop5", 'C', 3, 0, ""}, {"Chas5", 'N', 5, 1, ""}, {"Dni5", 'N', 2, 0, ""},
      {"Sum5", 'N', 9, 2, ""}, {"Fiks5", 'N', 1, 0, ""},
      {"Mes6", 'N', 2, 0, ""}, {"Vop6", 'C', 3, 0, ""}, {"Chas6", 'N', 5, 1, ""}, {"Dni6", 'N', 2, 0, ""},
      {"Sum6", 'N', 9, 2, ""}, {"Fiks6", 'N', 1, 0, ""}}},
    {"doptab",
     {{"Klus", 'C', 5, 0, ""}, {"Vo", 'N', 3, 0, ""}, {"Sum", 'N', 12, 2, ""}, {"Hours", 'N', 6, 2, ""},
      {"Mes", 'N', 2, 0, ""}, {"Pper", 'N', 1, 0, ""}}},
    {"kredit", {{"Klus", 'C', 5, 0, ""}, {"Sum", 'N', 12, 2, ""}, {"Pmes", 'N', 2, 0, ""}, {"Pgod", 'N', 4, 0, ""}}},
    {"kart859", {{"Klus", 'C', 5, 0, ""}, {"Sum", 'N', 12, 2, ""}, {"Pmes", 'N', 2, 0, ""}, {"Pgod", 'N', 4, 0, ""}}},
    {"uslugs",
     {{"Klus", 'C', 5, 0, ""}, {"vnac", 'C', 3, 0, ""}, {"sumn", 'N', 12, 2, ""}, {"vud", 'C', 3, 0, ""},
      {"sumu", 'N', 12, 2, ""}, {"Mes", 'N', 2, 0, ""}}},
    {"sberkas", {{"Klus", 'C', 5, 0, ""}, {"Sum", 'N', 12, 2, ""}, {"Zrpl100", 'C', 1, 0, ""}}},
    {"itnac", {{"Tn", 'N', 5, 0, ""}, {"BO", 'N', 3, 0, ""}, {"Ch", 'N', 6, 2, ""}, {"Sum", 'N', 10, 2, ""}}},
    {"tabwyx", {{"Klus", 'C', 5, 0, ""}, {"Per", 'N', 6, 2, ""}, {"S224", 'N', 10, 2, ""}}},
    {"alim",
     {{"Klus", 'C', 5, 0, ""}, {"Vp", 'N', 1, 0, ""}, {"Prmin", 'N', 1, 0, ""}, {"Prizn", 'N', 1, 0, ""},
      {"Ind", 'N', 6, 0, ""}, {"Sp", 'N', 10, 2, ""}, {"Sn", 'N', 10, 2, ""}, {"Dat", 'C', 36, 0, ""},
      {"Adres", 'C', 60, 0, ""}, {"Sobalim", 'N', 12, 2, ""}, {"Salim", 'N', 12, 2, ""},
      {"Sump", 'N', 10, 2, ""}, {"Sumnds", 'N', 10, 2, ""}, {"Sum", 'N', 12, 2, ""}}},
};

// The employee of the cases: personnel number 1091, key 00091.
const char* kKlus = "00091";

// The month directory of the period as a host path ("1126/").
std::string month_path() {
  // The path follows the current period, so a caller that changes the period must call put_period
  // first. mes_dir must not be empty: its last character, the separator, is overwritten. The table
  // functions get mes_dir itself, the host file functions get this form.
  std::string d = mes_dir;
  d.back() = '/';
  return d;
}

// Entry texts read kind, amount, hours or days, month, mark, with trailing empty parts left off.
// For example "130,800,4,11" is kind 130, 800.00, 4 hours, November, and "130,1000,,10" has no
// hours and belongs to October.
struct Case {
  const char* what;
  // With 1 the month tables and the card's advance are collected into the sheet. With 0 the
  // calculation starts from the entries already there.
  int flag;
  Row card;                                         // over the card's defaults
  std::map<std::string, std::vector<Row>> tables;   // rows of the month tables (Klus filled in)
  Entries nachisl, uderzh;                          // the sheet before
  std::vector<int> fixed;                           // kinds edited by hand
  Entries nachisl_after;
  // An empty list claims that no deduction is left, while an absent one skips the comparison.
  std::optional<Entries> uderzh_after;              // not compared when absent
  // The part of the yearly allowance used this month. It is compared in each case, so the default
  // also checks that nothing was used.
  std::string sm = "";                              // SMmm
};

// Each case goes through prepare, tab_calc and check, then all tables are closed. The sheet, the
// hand-edit marks and the period are globals shared with the calculation, so this order matters.
class TabCalc : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    // A failed build ends SetUp here, and the test body is then not run. calc_init must come after
    // it, since the month's data has to exist first.
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    calc_init();
  }
  void TearDown() override {
    // SMmm is global and would otherwise carry the last case's amount into the next test.
    SMmm.clear();
    PayrollDirTest::TearDown();
  }

  // Writes the month tables and the card, loads the employee and the sheet.
  static void prepare(const Case& c) {
    // Every table is rewritten for every case, also those the case does not name, so rows of the
    // previous case cannot leak into this one.
    for (const auto& [name, fields] : kTables) {
      std::vector<Record> rows;
      auto it = c.tables.find(name);
      if (it != c.tables.end())
        for (Row r : it->second) {
          // itnac is keyed by the personnel number, the other tables by Klus. emplace leaves a key
          // that the case itself supplies.
          if (name == "itnac") r.emplace("Tn", "1091");
          else r.emplace("Klus", kKlus);
          rows.push_back(row_of(fields, r));
        }
      // Another employee's row that must never be read.
      Row other = name == "itnac" ? Row{{"Tn", "1092"}, {"BO", "101"}, {"Sum", "777"}}
                                  : Row{{"Klus", "00092"}, {"Sum", "777"}, {"Sump", "777"}, {"Bo3", "300"},
                                        {"Vo", "101"}, {"S224", "777"}, {"Zrpl100", "1"}, {"Sp", "50"}};
      // Its amounts of 777 would show up in the sheet if a lookup went past the employee's own
      // rows. It stands last, directly after them, where a loop that misses the change of key
      // would run into it.
      rows.push_back(row_of(fields, other));
      // An index left from the earlier table would describe records that no longer exist. A
      // missing index file is no problem, as the result of the removal is ignored.
      std::remove((month_path() + name + ".ntx").c_str());
      fixture::write_dbf(month_path() + name + ".dbf", fields, rows);
    }
    Row card = {{"Tab_n", "1091"}, {"Zex", "03"}, {"Fio", "Орлов И.И."_cp}, {"Unik_n", kKlus}, {"Ngraf", "1"},
                {"Lgota", "0"},    {"Ppen", "0"}, {"Cprof", "1"},            {"Alkon", "0"}};
    // Assignment replaces a default or adds a field, so {"Cprof", "0"} turns the default member
    // into a non-member.
    for (const auto& [k, v] : c.card) card[k] = v;
    fixture::write_dbf(month_path() + "kart1.dbf", kCard, {row_of(kCard, card)});
    std::remove((month_path() + "kart1.ntx").c_str());
    // The card table is opened last, before tab_load reads the employee from it. The case's
    // entries and marks are set after the load, which brings in a sheet of its own.
    sheet_list_open();
    Dbfuse(mes_dir + "kart1", nullptr, nullptr, 0);
    tab_load(0);
    set_entries(nachisl, c.nachisl);
    set_entries(uderzh, c.uderzh);
    // The marks are indexed by the kind itself: 850 here protects the income tax from being
    // recalculated.
    for (int k : c.fixed) vo_fixed[static_cast<std::size_t>(k)] = 1;
  }

  static void check(const Case& c, const char* pass) {
    EXPECT_EQ(entries(nachisl), c.nachisl_after) << c.what << pass;
    if (c.uderzh_after) {
      EXPECT_EQ(entries(uderzh), *c.uderzh_after) << c.what << pass;
    }
    EXPECT_EQ(SMmm, c.sm) << c.what << pass;
    // The calculation moves through other tables and has to return to the card's work area, on
    // which its caller goes on working.
    EXPECT_EQ(cur_area, card_area) << c.what << pass;
  }

  // Each case once; a case of the sheet screen (flag 0) also a second time,
  // which must give the same sheet.
  static void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      prepare(c);
      tab_calc(c.flag);
      check(c, "");
      if (c.flag == 0) {
        // The second pass starts from the sheet the first one left, so a deduction added twice or
        // computed from its own earlier result fails here.
        tab_calc(0);
        check(c, ", calculated again");
      }
      // The next prepare overwrites these files, and alimony_base reads one from disk, so none may
      // stay open.
      Dbf_closeall();
    }
  }
};

// The deductions of an accrual of 10000 of the main pay by a member: tax
// (10000 - 250) x 13 / 100.
const Entries kOn10000 = {"850,1267.5", "851,100", "852,50", "853,100", "854,100"};

// Above 30000 the 2 % is taken of the whole base: 40000 gives a pension of 800, not 500. The tax
// is then (40000 - 1400) x 13 % = 5018. With Ppen only 200 comes off 10000, so the tax is 9800 x
// 13 % = 1274.
TEST_F(TabCalc, ContributionsTaxDuesAndMedicalInsurance) {
  // The dues use one base for all months: 10000 - 11000 = -1000 gives -10, refunded as 754, and
  // 10000 + 1000 gives 110. Contributions and tax are kept per month, so October's 1000 has its
  // own entries, the tax being (1000 - 25) x 13 % = 126.75. For the allowance, 4000 - 1000 - 2500
  // leaves 500, and (3000 - 500) x 13 % = 325.
  run({
      {"worked by hand: 101 of 10000, a member, Alkon 1, Savans 4000", 1,
       {{"Alkon", "1"}, {"Savans", "4000"}}, {{"itnac", {{{"BO", "101"}, {"Sum", "10000"}, {"Ch", "160"}}}}},
       {}, {}, {},
       {"101,10000,160"}, Entries{"800,4000,1", "850,1267.5", "851,100", "852,50", "853,100", "854,100", "855,300"}},
      {"Ppen: no unemployment contribution, the total only pension and social insurance", 0, {{"Ppen", "1"}}, {},
       {"101,10000"}, {"852,50"}, {},
       {"101,10000"}, Entries{"850,1274", "851,100", "853,100", "854,100"}},
      {"pension 2 % above 30000", 0, {}, {}, {"101,40000"}, {}, {},
       {"101,40000"}, Entries{"850,5018", "851,800", "852,200", "853,400", "854,400"}},
      {"a non-member pays no dues; an earlier calculation's dues go", 0, {{"Cprof", "0"}}, {},
       {"101,10000"}, {"854,100"}, {}, {"101,10000"}, Entries{"850,1267.5", "851,100", "852,50", "853,100"}},
      {"Cprof '-' is no member either", 0, {{"Cprof", "-"}}, {}, {"101,10000"}, {}, {},
       {"101,10000"}, Entries{"850,1267.5", "851,100", "852,50", "853,100"}},
      {"Alkon outside 1-5 deducts no medical insurance, an earlier one goes", 0, {{"Alkon", "7"}}, {},
       {"101,10000"}, {"855,300"}, {}, {"101,10000"}, kOn10000},
      {"a negative trade-union base is refunded as an accrual of Iprf - 100", 0, {}, {},
       {"101,10000", "130,-11000,,10"}, {"854,100"}, {},
       {"101,10000", "130,-11000,,10", "751,110,,10", "752,55,,10", "753,110,,10", "754,10"},
       Entries{"850,1267.5", "851,100", "852,50", "853,100"}},
      {"an accrual of an earlier month counts for the dues, not for the contributions and the tax", 0, {}, {},
       {"101,10000", "130,1000,,10"}, {}, {},
       {"101,10000", "130,1000,,10"},
       Entries{"850,1267.5", "850,126.75,,10", "851,100", "851,10,,10", "852,50", "852,5,,10", "853,100",
               "853,10,,10", "854,110"}},
      {"removing the only accrual leaves no deduction computed from nothing", 0, {{"Alkon", "1"}}, {},
       {}, {"850,1267.5", "851,100", "852,50", "853,100", "854,100", "855,300", "870,1200"}, {},
       {}, Entries{"855,300", "870,1200"}},
      {"the benefit's yearly allowance takes class 3 first", 0, {{"Lgota", "1"}}, {}, {"205,3000"}, {}, {},
       {"205,3000"}, Entries{}, "3000"},
      {"the allowance left after the earlier months' parts", 0, {{"Lgota", "1"}, {"SM03", "1000"}, {"SM05", "2500"}},
       {}, {"205,3000"}, {}, {}, {"205,3000"}, Entries{"850,325"}, "500"},
  });
}

// A hand-edited pension is left out of the tax base altogether: neither 7 nor 100 is subtracted,
// so the tax is (10000 - 50 - 100) x 13 % = 1280.50. Kind 855 is the exception, replaced by the
// amount for the card's Alkon in spite of its mark.
TEST_F(TabCalc, KindsEditedByHandAreKept) {
  run({
      {"a hand-edited tax keeps the user's amount", 0, {}, {}, {"101,10000"}, {"850,1000"}, {850},
       {"101,10000"}, Entries{"850,1000", "851,100", "852,50", "853,100", "854,100"}},
      {"a hand-edited pension stays and no longer lowers the tax", 0, {}, {}, {"101,10000"}, {"851,7"}, {851},
       {"101,10000"}, Entries{"850,1280.5", "851,7", "852,50", "853,100", "854,100"}},
      {"a hand-edited advance is not taken from the card", 1, {{"Savans", "4000"}}, {}, {}, {"800,3000,1"}, {800},
       {}, Entries{"800,3000,1"}},
      {"no advance on the card removes the advance", 1, {}, {}, {}, {"800,3000,1"}, {},
       {}, Entries{}},
      {"the medical insurance is put whatever the flag", 0, {{"Alkon", "2"}}, {}, {}, {"855,1"}, {855},
       {}, Entries{"855,500"}},
  });
}

TEST_F(TabCalc, CollectsTheMonthTablesOnlyInTheBatch) {
  // Rows without a kind or a sum give no entry. In boplat the first record counts days and the one
  // with Protp 3 counts hours, and the second Sump of 400 replaces the 300 instead of adding to
  // it. A kredit or kart859 row counts while its year and month are not before November 2026, the
  // year deciding first: December 2025 is dropped, January 2027 and a row without a date stay.
  const std::map<std::string, std::vector<Row>> month = {
      {"boplat", {{{"Protp", "1"}, {"BO1", "210"}, {"Sum1", "5000"}, {"Kld1", "10"}, {"Bo2", "211"},
                   {"Sum1d", "800"}, {"Bo3", "300"}, {"Sump", "300"}, {"Bo4", "213"}, {"Sumk", "200"}, {"Kldk", "2"}},
                  {{"Protp", "3"}, {"BO1", "210"}, {"Sum1", "700"}, {"Klch1", "24"}, {"Kld1", "3"}, {"Bo3", "300"},
                   {"Sump", "400"}},
                  {{"BO1", ""}, {"Sum1", "999"}}}},
      {"rboln", {{{"Mes1", "11"}, {"Vop1", "601"}, {"Chas1", "40"}, {"Sum1", "3000"},
                  {"Mes2", "11"}, {"Vop2", "601"}, {"Chas2", "16"}, {"Sum2", "1200"},
                  {"Mes3", "10"}, {"Vop3", "617"}, {"Chas3", "8"}, {"Sum3", "600"},
                  {"Mes4", "11"}, {"Vop4", "601"}, {"Chas4", "8"}}}},
      {"doptab", {{{"Vo", "205"}, {"Sum", "3000"}},
                  {{"Vo", "101"}, {"Sum", "500"}, {"Pper", "1"}},
                  {{"Vo", "130"}, {"Sum", "800"}, {"Hours", "4"}, {"Mes", "11"}},
                  {{"Vo", "870"}, {"Sum", "1200"}},
                  {{"Vo", "0"}, {"Sum", "100"}},
                  {{"Vo", "205"}}}},
      {"kredit", {{{"Sum", "100"}, {"Pmes", "11"}, {"Pgod", "2026"}},
                  {{"Sum", "200"}, {"Pmes", "10"}, {"Pgod", "2026"}},
                  {{"Sum", "300"}},
                  {{"Sum", "400"}, {"Pmes", "1"}, {"Pgod", "2027"}},
                  {{"Sum", "500"}, {"Pmes", "12"}, {"Pgod", "2025"}},
                  {}}},
      {"kart859", {{{"Sum", "250"}, {"Pmes", "12"}, {"Pgod", "2026"}}, {{"Sum", "150"}, {"Pmes", "3"}, {"Pgod", "2026"}}}},
      {"uslugs", {{{"vnac", "495"}, {"sumn", "200"}, {"vud", "880"}, {"sumu", "1500"}},
                  {{"vud", "880"}, {"sumu", "300"}, {"Mes", "10"}},
                  {}}},
      {"itnac", {{{"BO", "101"}, {"Sum", "10000"}, {"Ch", "159"}}, {{"BO", "102"}}, {{"BO", "130"}, {"Sum", "2000"}}}},
      {"tabwyx", {{{"S224", "800"}, {"Per", "8"}}}},
  };
  // The contributions rest on 20700, which leaves out 205, 390, 495 and the sick pay. The dues add
  // the sick pay of 4800, October's 600 included: 25500 x 1 % = 255. The tax adds 205 and
  // November's sick pay: (27900 - 517.50) x 13 % = 3559.725, rounded to 3559.73. October's 600 is
  // taxed apart, giving 78.
  run({
      {"the batch collects every table of the month", 1, {{"Kop", "0.37"}}, month, {}, {}, {},
       {"101,10000,159", "130,800,4,11", "130,2000", "205,3000", "210,5000,10", "210,700,24", "211,800,10",
        "213,200,2", "224,800,8", "300,400", "390,0.37,1", "495,200", "601,3000,40,11", "601,1200,16,11",
        "617,600,8,10"},
       Entries{"101,500,,,1", "815,100", "815,300", "815,400", "850,3559.73", "850,78,,10", "851,207", "852,103.5",
               "853,207", "854,255", "859,250", "870,1200", "880,1500", "880,300,,10"}},
      {"the sheet screen collects nothing", 0, {{"Kop", "0.37"}, {"Savans", "4000"}}, month, {"101,10000"}, {}, {},
       {"101,10000"}, kOn10000},
  });
}

// These transfers are read with flag 0 too, so each case also runs over its own result. The net
// pay must leave out the 814 already in the sheet: 10000 - 1617.50 = 8382.50 both times. With a
// debt of 5000 against 1000 of pay, even the earlier transfer of 50 goes.
TEST_F(TabCalc, SavingsBankTransfers) {
  run({
      {"each record is put over the last one's entry", 0, {},
       {{"sberkas", {{{"Sum", "500"}}, {{"Sum", "700"}}, {}}}}, {"101,10000"}, {}, {},
       {"101,10000"}, Entries{"814,700", "850,1267.5", "851,100", "852,50", "853,100", "854,100"}},
      {"Zrpl100: the whole net pay goes to the bank, nothing is left to pay out", 0, {},
       {{"sberkas", {{{"Sum", "500"}}, {{"Zrpl100", "1"}}}}}, {"101,10000"}, {}, {},
       {"101,10000"}, Entries{"814,8382.5", "850,1267.5", "851,100", "852,50", "853,100", "854,100"}},
      {"Zrpl100 with a debt: no transfer, the debt stays", 0, {{"Cprof", "0"}},
       {{"sberkas", {{{"Zrpl100", "1"}}}}}, {"101,1000"}, {"814,50", "870,5000"}, {},
       {"101,1000"}, Entries{"850,126.75", "851,10", "852,5", "853,10", "870,5000"}},
  });
}

// The net alimony base of the order written by the calculation.
std::string alimony_base() {
  // This reads the file, not the sheet, so it must be called after run has closed the tables and
  // while the period is still the case's.
  const std::vector<Record> orders = fixture::read_dbf(month_path() + "alim.dbf").records;
  EXPECT_EQ(orders.size(), 2u);
  // Position 9 is Sobalim in the alim field list above. A field inserted before it shifts the
  // index. at() throws if the record was lost, since the count check alone does not stop the
  // function.
  std::string other = orders.at(1).values.at(9);
  EXPECT_EQ(alltrim(other), "");  // another employee's order
  std::string base = orders.at(0).values.at(9);
  return alltrim(base);
}

TEST_F(TabCalc, AlimonyOfTheEmployeesOrder) {
  // The net base 10000 - 250 - 1267.50; 25 % without a fee.
  run({
      {"an order of the employee: one alimony deduction, also when calculated again", 0, {},
       {{"alim", {{{"Vp", "3"}, {"Sp", "25"}}}}}, {"101,10000"}, {}, {},
       {"101,10000"}, Entries{"850,1267.5", "851,100", "852,50", "853,100", "854,100", "860,2120.63,1"}},
  });
  // A quarter of this base is 2120.625, which gives the deduction of 2120.63. The trade-union dues
  // of 100 are not subtracted from the base.
  EXPECT_EQ(alimony_base(), "8482.50");
}

TEST_F(TabCalc, AnEarlierMonthsAccrualCountsInTheAlimonyBaseLessItsDifferences) {
  // 11000 less October's differences of the bonus (5 + 10 + 10 + 126.75)
  // and this month's contributions and tax of the pay (250 + 1267.50).
  run({
      {"a bonus of October", 0, {}, {{"alim", {{{"Vp", "3"}, {"Sp", "25"}}}}}, {"101,10000", "130,1000,,10"}, {}, {},
       {"101,10000", "130,1000,,10"}, std::nullopt},
  });
  // 11000 - 151.75 - 250 - 1267.50 = 9330.75. The deductions themselves are not compared in this
  // case.
  EXPECT_EQ(alimony_base(), "9330.75");
}

// A credit purchase paid up to March 2026 is deducted in March, not in April
// (the month's tables of October copied into both months).
TEST_F(TabCalc, ACreditPurchaseEndsWithItsLastMonth) {
  for (int month : {3, 4}) {
    // The tables of the old period are closed and its data released before put_period redirects
    // mes_dir.
    Dbf_closeall();
    tabfree();
    put_period(month, 2026);
    std::filesystem::create_directories(month_path());
    std::filesystem::copy("sprav/1026", "sprav/" + month_path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // prepare does not write list.dbf, yet it opens the sheet's list, so each new month needs an
    // empty one.
    fixture::write_dbf(month_path() + "list.dbf", payroll_test::kListFields, {});
    // SetUp initialised the calculation for November, so it is repeated for the month just set.
    calc_init();
    // Flag 1 is needed because kredit is read only in the batch. With no accruals there are no
    // contributions or tax, so 815 is the only entry that can appear.
    run({{month == 3 ? "March" : "April", 1, {}, {{"kredit", {{{"Sum", "2500"}, {"Pmes", "3"}, {"Pgod", "2026"}}}}},
          {}, {}, {}, {}, month == 3 ? Entries{"815,2500"} : Entries{}}});
  }
}

}  // namespace
