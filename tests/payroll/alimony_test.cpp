// Alimony orders computed by hand in the kit's November 2026 (30 days; the
// minimum per child 0.3 x 16500 = 4950 for a younger, 0.3 x 17000 = 5100 for
// an older child; contributions 0.5 %, 1 % and 1 %, income tax 13 %).
#include "payroll/alimony.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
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

// Records here are positional: order_rec fills the values in this order, and results() reads from
// index 11, Sobalim, to the end. A field added or moved here needs the same change in both.
const std::vector<FieldSpec> kAlimFields = {
    {"Klus", 'C', 5, 0, ""},    {"Tn", 'N', 5, 0, ""},      {"Fio", 'C', 20, 0, ""},     {"Vp", 'N', 1, 0, ""},
    {"Prmin", 'N', 1, 0, ""},   {"Prizn", 'N', 1, 0, ""},   {"Ind", 'N', 6, 0, ""},      {"Sp", 'N', 10, 2, ""},
    {"Sn", 'N', 10, 2, ""},     {"Dat", 'C', 36, 0, ""},    {"Adres", 'C', 60, 0, ""},   {"Sobalim", 'N', 12, 2, ""},
    {"Salim", 'N', 12, 2, ""},  {"Sump", 'N', 10, 2, ""},   {"Sumnds", 'N', 10, 2, ""},  {"Sum", 'N', 12, 2, ""}};

// An order's inputs as plain text; order_rec passes the numeric ones through num with the field's
// width. The members stand in the order of the table's fields, so each case can list them without
// names.
struct Order {
  // In the cases, 1 charges the postal fee with tax on it, 2 the fee of another transfer without
  // tax, and 3 no fee.
  const char* vp;
  const char* prmin;
  // With 0, Sp is a percentage of the base: 25 of 1000 gives 250. With 1 it is the amount itself:
  // 1200 gives 1200 even on a base of 1000.
  const char* prizn;
  const char* ind;
  const char* sp;
  const char* sn;
  // One six-digit date per child, ddmmyy, written without separators: 101126010135 is 10.11.2026
  // followed by 01.01.2035. An empty string sets no end date, and the share is then taken for the
  // whole month.
  const char* dat;
  const char* adres;
};

// An order of the employee; the results hold 99.00 from an earlier run.
Record order_rec(const std::string& klus, const Order& o) {
  return {false,
          {klus, num("1032", 5), "Морозов Д.С."_cp, num(o.vp, 1), num(o.prmin, 1), num(o.prizn, 1), num(o.ind, 6),
           num(o.sp, 10), num(o.sn, 10), o.dat, o.adres, num("99.00", 12), num("99.00", 12), num("99.00", 10),
           num("99.00", 10), num("99.00", 12)}};
}

// The written results of a record: Sobalim|Salim|Sump|Sumnds|Sum, trimmed.
std::string results(const Record& r) {
  std::string out;
  // Index 11 is Sobalim, the first of the five result fields.
  for (std::size_t i = 11; i < r.values.size(); ++i) {
    std::string v = r.values[i];
    // A blank field leaves nothing between the bars, so 1000.00|||| means that only Sobalim was
    // filled and the other four were blanked. That differs from a record left alone, which still
    // shows 99.00 five times.
    out += (i > 11 ? "|" : "") + alltrim(v);
  }
  return out;
}

// The calculation works on global state: Klus picks the employee, nachisl and uderzh are the
// sheet, and graf_sasy holds the norm hours. Each test therefore sets what it needs before
// alim_calc and reads the deductions back from uderzh.
class Alimony : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    calc_init();
    // The norm hours of schedule 1, which calc opens the card with. The minimum per child depends
    // on them: 160 hours on code 101 reach the norm, while 150 do not, even with 20 more on code
    // 130.
    graf_sasy[1] = "160.00";
    Klus = "00032";
  }
  // Writes the orders, opens them and the card (schedule 1, current), sets
  // the sheet and computes.
  static void calc(const std::vector<Record>& orders, const Entries& accruals, const Entries& deductions,
                   std::string& base, const class_bases& bases = {}, const std::string& pension_base = "",
                   int ppen = 0) {
    // Replaces the kit's orders, so a test sees only the records it passes in.
    fixture::write_dbf("1126/alim.dbf", kAlimFields, orders);
    // The orders are opened before the card, which leaves the card as the current table when
    // alim_calc starts.
    Dbfuse(alim_name(), alim_name().c_str(), "Klus", 0);
    payroll_test::open_sm_card({}, "1");
    set_entries(nachisl, accruals);
    set_entries(uderzh, deductions);
    alim_calc(base, pension_base, bases, ppen);
    // alim_calc works on the orders' table but has to hand back the card as the current one, since
    // its caller goes on reading the card.
    EXPECT_STREQ(Dbfname(), "kart1");
    // The tables are closed before stored() reads the file from disk, and so that the next call
    // can write alim.dbf anew.
    Dbf_closeall();
  }
  static std::vector<Record> stored() { return fixture::read_dbf("1126/alim.dbf").records; }
};

// Postal fees in the first bands are 4 % up to 500, 2 % up to 1000 and 1.2 % above: 250 gives
// 10.00, 1000 gives 20.00, 1200 gives 14.40. A fee below 1.25 is raised to 1.25, as for 20, where
// 4 % would be 0.80. The tax is 20 % of the fee, so 250 + 10 + 2 = 262.
TEST_F(Alimony, EachOrderGivesItsShareFeeAndTax) {
  struct Case {
    const char* what;
    Order order;
    const char* base;
    Entries nachisl;
    const char* written;  // Sobalim|Salim|Sump|Sumnds|Sum
    // The 860 entry expected on the sheet; an empty string means that none may be there.
    const char* deduction;
  };
  // The 99.00 values that order_rec puts in, all still in place: the calculation did not touch the
  // record.
  const char* kNotWritten = "99.00|99.00|99.00|99.00|99.00";
  const char* post = "г. Екатеринбург, ул. Ленина, 5-12";
  // The postal code picks the bands: 99998 is still in the first, 99999 and 100000 are in the
  // second, where 250 costs 7 %, 17.50, and no minimum applies. Sn is taken off before the fee:
  // 250 - 50 = 200, fee 8.00, tax 1.60, together 209.60. When Sn exceeds the alimony, only Sobalim
  // is written and no deduction arises.
  const Case cases[] = {
      {"25 % by post", {"1", "0", "0", "99998", "25", "", "", post}, "1000", {}, "1000.00|250.00|10.00|2.00|262.00", "860,262,1"},
      {"the minimum fee", {"1", "0", "0", "99998", "2", "", "", post}, "1000", {}, "1000.00|20.00|1.25|0.25|21.50", "860,21.5,1"},
      {"up to 500 inclusive", {"1", "0", "0", "99998", "50", "", "", post}, "1000", {},
       "1000.00|500.00|20.00|4.00|524.00", "860,524,1"},
      {"up to 1000 inclusive", {"1", "0", "1", "99998", "1000", "", "", post}, "1000", {},
       "1000.00|1000.00|20.00|4.00|1024.00", "860,1024,1"},
      {"above 1000", {"1", "0", "1", "99998", "1200", "", "", post}, "1000", {},
       "1000.00|1200.00|14.40|2.88|1217.28", "860,1217.28,1"},
      {"the second bands", {"1", "0", "0", "99999", "25", "", "", post}, "1000", {},
       "1000.00|250.00|17.50|3.50|271.00", "860,271,1"},
      {"no minimum fee in the second bands", {"1", "0", "0", "100000", "2", "", "", post}, "1000", {},
       "1000.00|20.00|1.40|0.28|21.68", "860,21.68,1"},
      {"another transfer", {"2", "0", "0", "0", "25", "", "", "Сбербанк"}, "1000", {}, "1000.00|250.00|2.50||252.50", "860,252.5,1"},
      {"another transfer to an address beginning 2", {"2", "0", "0", "0", "25", "", "", "2 отделение"}, "1000", {},
       "1000.00|250.00|||250.00", "860,250,1"},
      {"no fee", {"3", "0", "0", "99998", "25", "", "", post}, "1000", {}, "1000.00|250.00|||250.00", "860,250,1"},
      // 772 / 30 = 25.73333: x 10 x 33 % = 84.92, + x 20 x 16.5 % = 84.919989.
      {"a child's last day in the month, one child left",
       {"3", "0", "0", "0", "33", "", "101126010135", ""}, "772", {}, "772.00|169.84|||169.84", "860,169.84,1"},
      {"the last child's last day in the month", {"3", "0", "0", "0", "33", "", "101126", ""}, "772", {},
       "772.00|84.92|||84.92", "860,84.92,1"},
      {"a fixed amount up to the last day", {"3", "0", "1", "0", "3000", "", "101126", ""}, "1000", {},
       "1000.00|1000.00|||1000.00", "860,1000,1"},
      {"year 79 is 2079", {"3", "0", "0", "0", "25", "", "010179", ""}, "1000", {}, "1000.00|250.00|||250.00", "860,250,1"},
      {"year 80 is 1980: no child left, nothing written", {"3", "0", "0", "0", "25", "", "010180", ""}, "1000", {},
       kNotWritten, ""},
      {"Sn above the alimony", {"1", "0", "0", "99998", "25", "300", "", post}, "1000", {}, "1000.00||||", ""},
      {"Sn below the alimony", {"1", "0", "0", "99998", "25", "50", "", post}, "1000", {},
       "1000.00|200.00|8.00|1.60|209.60", "860,209.6,1"},
      {"the minimum of an older child", {"3", "1", "0", "0", "1", "", "010130", ""}, "1000", {"101,30000,160"},
       "1000.00|5100.00|||5100.00", "860,5100,1"},
      {"the minimum of a younger child", {"3", "1", "0", "0", "1", "", "010140", ""}, "1000", {"101,30000,160"},
       "1000.00|4950.00|||4950.00", "860,4950,1"},
      {"no minimum below the norm hours", {"3", "1", "0", "0", "1", "", "010130", ""}, "1000",
       {"101,30000,150", "130,5000,20"}, "1000.00|10.00|||10.00", "860,10,1"},
      {"no minimum without the flag", {"3", "0", "0", "0", "1", "", "010130", ""}, "1000", {"101,30000,160"},
       "1000.00|10.00|||10.00", "860,10,1"},
      // Up to the 10th for two older children: 10200 / 30 x 10 x 33 % = 1122;
      // the rest for one: 5100 / 30 x 20 x 16.5 % = 561.
      {"the minimum of a partial month", {"3", "1", "0", "0", "33", "", "101126010135", ""}, "772",
       {"101,30000,160"}, "772.00|1683.00|||1683.00", "860,1683,1"},
  };
  for (const Case& c : cases) {
    std::string base = c.base;
    // The second record belongs to 00022 and must stay as it was. The sheet starts with an old 860
    // entry, which has to go in every case, and with an 870 entry, which has to stay.
    calc({order_rec("00032", c.order), order_rec("00022", c.order)}, c.nachisl, {"860,5,1", "870,10"}, base);
    const std::vector<Record> r = stored();
    // Stops here on a wrong count, because the next lines index both records.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(results(r[0]), c.written) << c.what;
    EXPECT_EQ(results(r[1]), kNotWritten) << c.what;  // another employee's order
    Entries expected = {"870,10"};
    // The new 860 entry is expected ahead of the 870 one that was already on the sheet.
    if (*c.deduction) expected.insert(expected.begin(), c.deduction);
    EXPECT_EQ(entries(uderzh), expected) << c.what;
    // The base is passed by reference; without class bases and a pension base nothing is taken off
    // it.
    EXPECT_EQ(base, c.base) << c.what;
  }
}

// The base string goes in gross and comes back net, and the alimony is then a share of the net
// figure.
TEST_F(Alimony, TheNetBaseLosesTheContributionsAndTheTaxOfTheAlimonyParts) {
  // 10000: 50 + 100 + 100 contributions, (10000 - 250) x 13 % = 1267.5 tax.
  class_bases bases;
  bases[1] = "10000";
  const Order order{"3", "0", "0", "0", "25", "", "", ""};
  std::string base = "10000";
  calc({order_rec("00032", order)}, {}, {}, base, bases, "10000");
  // 10000 - 250 - 1267.5 = 8482.5, and 25 % of it is 2120.625, which is stored rounded up as
  // 2120.63.
  EXPECT_EQ(base, "8482.5");
  EXPECT_EQ(results(stored()[0]), "8482.50|2120.63|||2120.63");
  // Ppen: no unemployment contribution; (10000 - 200) x 13 % = 1274.
  base = "10000";
  // The last argument, 1, drops the 0.5 % contribution: 10000 - 200 - 1274 = 8526, a quarter of
  // which is 2131.5.
  calc({order_rec("00032", order)}, {}, {}, base, bases, "10000", 1);
  EXPECT_EQ(base, "8526");
  EXPECT_EQ(entries(uderzh), (Entries{"860,2131.5,1"}));
}

TEST_F(Alimony, EveryOrderGivesOneDeductionHoweverOftenItIsCalculated) {
  std::vector<Record> orders;
  // Shares of 10 to 60 % on a base of 1000 give six different amounts, 100 to 600, so a lost,
  // repeated or misplaced entry shows up in the comparison.
  for (const char* sp : {"10", "20", "30", "40", "50", "60"})
    orders.push_back(order_rec("00032", {"3", "0", "0", "0", sp, "", "", ""}));
  const Entries six = {"860,100,1", "860,200,1", "860,300,1", "860,400,1", "860,500,1", "860,600,1", "870,10"};
  std::string base = "1000";
  // Three old 860 entries stand against six orders: the old ones have to be removed, not
  // overwritten one for one or added to.
  calc(orders, {}, {"860,7,1", "860,8,1", "860,9,1", "870,10"}, base);
  EXPECT_EQ(entries(uderzh), six);
  // Again on the sheet as it stands.
  Entries sheet = entries(uderzh);
  base = "1000";
  // Feeds the first run's result back in. If the earlier deductions were not cleared first, the
  // sheet would end with twelve 860 entries.
  calc(orders, {}, sheet, base);
  EXPECT_EQ(entries(uderzh), six);

  // An empty net base: the earlier deductions go, nothing is written.
  base = "";
  fixture::write_dbf("1126/alim.dbf", kAlimFields, {order_rec("00032", {"3", "0", "0", "0", "25", "", "", ""})});
  calc({order_rec("00032", {"3", "0", "0", "0", "25", "", "", ""})}, {}, six, base);
  // The six 860 entries are removed even though no new one follows, so the sheet keeps no
  // deduction from an earlier base.
  EXPECT_EQ(entries(uderzh), (Entries{"870,10"}));
  EXPECT_EQ(results(stored()[0]), "99.00|99.00|99.00|99.00|99.00");
}

// The kit's orders: card 1032's third of the base for two younger children,
// by post to a postal code in the second bands; card 1022's fixed 8000 by
// transfer to an address beginning "2".
TEST_F(Alimony, TheKitsOrders) {
  // Opens the orders that build_kit wrote instead of going through calc, which would replace them.
  Dbfuse(alim_name(), alim_name().c_str(), "Klus", 0);
  payroll_test::open_sm_card({}, "1");
  set_entries(nachisl, {"101,30000,168"});
  set_entries(uderzh, {});
  std::string base = "30000";
  alim_calc(base, "", {}, 0);
  // 33 % of 30000 is 9900; the 5 % fee is 495 and its 20 % tax 99, together 10494.
  EXPECT_EQ(entries(uderzh), (Entries{"860,10494,1"}));  // 9900 + 5 % 495 + 99
  Klus = "00022";
  // The base is set again because alim_calc may change the string it is given.
  base = "30000";
  alim_calc(base, "", {}, 0);
  // The first employee's 10494 was still on the sheet when this run began, so the single entry
  // also shows that it was replaced.
  EXPECT_EQ(entries(uderzh), (Entries{"860,8000,1"}));
  Dbf_closeall();
  const std::vector<Record> r = stored();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(results(r[0]), "30000.00|9900.00|495.00|99.00|10494.00");
  EXPECT_EQ(results(r[1]), "30000.00|8000.00|||8000.00");
}

}  // namespace
