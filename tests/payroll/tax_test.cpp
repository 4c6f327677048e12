// Contributions, income tax and the yearly allowance split, worked by hand.
#include "payroll/tax.h"

#include <gtest/gtest.h>

#include <string>

#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/dbf_fixture.h"

namespace {

TEST(Contributions, OneRateAndTwoRateScales) {
  struct Case {
    const char* base;
    const char* ceiling;
    const char* threshold;
    const char* one_rate;  // soc_1st
    const char* two_rate;  // soc_2st
  };
  // Rates: first 1 %, second 2 %.
  const Case cases[] = {
      {"1000", "5000", "800", "20", "12"},      // above the threshold: 2 % of all; 8 + 4
      {"700", "5000", "800", "7", "7"},         // below the threshold
      {"800", "5000", "800", "8", "8"},         // at the threshold: not above it
      {"6000", "5000", "800", "100", "92"},     // above the ceiling: 2 % of it; 8 + 84
      {"5000", "5000", "800", "100", "92"},     // at the ceiling counts as above it
      {"", "5000", "800", "", ""},              // no base, no contribution
      {"0.00", "5000", "800", "", ""},
      {"1000", "", "800", "", "-8"},            // no ceiling: nothing in one rate
      {"333.33", "5000", "0", "6.67", "6.67"},  // 6.6666 rounded half up
      {"0.2", "5000", "800", "", ""},           // 0.002 rounds to nothing
      {"-100", "5000", "800", "-1", "-1"},
  };
  for (const Case& c : cases) {
    std::string one = "old", two = "old";
    soc_1st(c.base, one, c.ceiling, c.threshold, "2", "1");
    soc_2st(c.base, two, c.ceiling, c.threshold, "2", "1");
    EXPECT_EQ(one, c.one_rate) << c.base << " / " << c.ceiling;
    EXPECT_EQ(two, c.two_rate) << c.base << " / " << c.ceiling;
  }
}

TEST(BenefitCode, MultipleAndThreshold) {
  mes_par[3].Summn = "2000";
  const int codes[][2] = {{0, 0}, {3, 0}, {10, 0}, {11, 1}, {21, 2}, {19, 10}, {29, 11}};
  for (const auto& c : codes) EXPECT_EQ(lgota_multiple(c[0]), c[1]) << c[0];
  EXPECT_EQ(lgota_threshold(3, 1), "2000");
  EXPECT_EQ(lgota_threshold(3, 29), "22000");
  EXPECT_EQ(lgota_threshold(13, 1), "");
  mes_par = {};
}

class IncomeTax : public ::testing::Test {
 protected:
  void SetUp() override {
    month_params& mp = mes_par[11];
    mp.Summn = "2000";
    mp.Stavka = "13";
    mp.Neobl1 = "300";
    mp.Neobl2 = "140";
    mp.Neobl3 = "50";
  }
  void TearDown() override {
    mes_par = {};
    Lgota = 0;
  }
};

TEST_F(IncomeTax, TheBenefitLowersThePayBelowItsThreshold) {
  struct Case {
    int lgota;
    const char* b1;
    const char* b2;
    const char* b3;
    const char* b7;
    const char* contributions;
    const char* tax;
    const char* b4;
    const char* contributions_after;
  };
  const Case cases[] = {
      // (1000 - 300 - 50) x 13 / 100
      {1, "1000", "", "", "", "50", "84.5", "650", "50"},
      // no benefit: classes 1 + 2 + 3 less the contributions
      {0, "1000", "200", "100", "", "50", "162.5", "1250", "50"},
      // the pay reaches the threshold: no benefit
      {1, "2000", "", "", "", "", "260", "2000", ""},
      {2, "1000", "", "", "", "", "111.8", "860", ""},
      {3, "1000", "", "", "", "", "123.5", "950", ""},
      {5, "1000", "", "", "", "", "130", "1000", ""},  // a code without an amount
      // 29: n = 11, threshold 22000, untaxed 140 x 11
      {29, "10000", "", "", "", "", "1099.8", "8460", ""},
      // the sick-pay base counts in the test but is not taxed beyond class 1
      {1, "1000", "", "", "500", "", "91", "700", ""},
      // contributions above the pay: no tax, the total emptied
      {0, "100", "", "", "", "150", "", "", ""},
      // ... while class 2 is still taxed
      {0, "100", "1000", "", "", "150", "130", "1000", ""},
  };
  for (const Case& c : cases) {
    Lgota = static_cast<std::int16_t>(c.lgota);
    class_bases b;
    b[1] = c.b1;
    b[2] = c.b2;
    b[3] = c.b3;
    b[7] = c.b7;
    b[4] = "old";
    std::string contributions = c.contributions, tax = "old";
    podnal(b, contributions, tax, 11);
    EXPECT_EQ(tax, c.tax) << c.lgota << " " << c.b1;
    EXPECT_EQ(b[4], c.b4) << c.lgota << " " << c.b1;
    EXPECT_EQ(contributions, c.contributions_after) << c.lgota << " " << c.b1;
  }
}

// The card's allowance parts of earlier months, in a fixture card table.
class AllowanceSplit : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    for (int m : {3, 9, 11}) {
      mes_par[static_cast<std::size_t>(m)].Summn = "40000";
      mes_par[static_cast<std::size_t>(m)].Summat = "4000";
    }
  }
  // A card whose field SMmm holds parts[mm - 1].
  static void open_card(const std::vector<std::string>& parts) {
    payroll_test::open_sm_card(parts);
    card_area = nullptr;
  }
};

TEST_F(AllowanceSplit, TheYearsAllowanceCoversClassThreeUpToWhatIsLeft) {
  struct Case {
    const char* what;
    int month;
    int lgota;
    std::vector<std::string> card;
    const char* b1;
    const char* b3;
    const char* part;
    const char* b3_after;
  };
  const Case cases[] = {
      {"the allowance covers all", 11, 1, {"", "800.00"}, "30000", "1000", "1000", ""},
      {"earlier months took too much", 11, 1, {"", "4500.00"}, "30000", "1000", "-500", "1500"},
      {"part of it is left", 11, 1, {"3000", "800.00"}, "30000", "1000", "200", "800"},
      {"the current month's field is not read", 11, 1, {"", "", "", "", "", "", "", "", "", "", "4000"},
       "30000", "1000", "1000", ""},
      {"no benefit code", 11, 0, {}, "30000", "1000", "", "1000"},
      {"no class 3", 11, 1, {}, "30000", "", "", ""},
      {"the pay reaches the threshold", 11, 1, {}, "40000", "1000", "", "1000"},
      // Month 9 of last year in March: the period starts in July.
      {"last year's September", 9, 1, {"1000", "", "", "", "", "", "700", "800", "900"}, "100", "3000", "2500",
       "500"},
      {"this year's March", 3, 1, {"1000", "2000"}, "100", "3000", "1000", "2000"},
  };
  for (const Case& c : cases) {
    cur_mes = static_cast<std::int16_t>(c.month == 9 ? 3 : 11);
    open_card(c.card);
    class_bases b;
    b[1] = c.b1;
    b[3] = c.b3;
    std::string part = "old";
    lgota_god(c.month, c.lgota, b, part);
    EXPECT_EQ(part, c.part) << c.what;
    EXPECT_EQ(b[3], c.b3_after) << c.what;
    Dbf_closeall();
  }

  // The card of the last load is read whatever table is current.
  open_card({"", "4500.00"});
  card_area = cur_area;
  fixture::write_dbf("other.dbf", {{"X", 'C', 1, 0, ""}}, {});
  Dbfuse("other", nullptr, nullptr, 0);
  class_bases b;
  b[3] = "1000";
  std::string part;
  lgota_god(11, 1, b, part);
  EXPECT_EQ(part, "-500");
  EXPECT_STREQ(Dbfname(), "other");
}

}  // namespace
