// The recalculation of earlier months, worked by hand with the kit's rates:
// pension 1 % up to 30000 and 2 % above (two rates in an earlier month),
// unemployment 0.5 %, social insurance 1 %, income tax 13 %.
#include "payroll/recalc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace fs = std::filesystem;

namespace {

using fixture::Record;
using payroll_test::Entries;
using payroll_test::entries;
using payroll_test::list_rec;
using payroll_test::set_entries;

void write_list(const std::string& month_dir, const std::vector<Record>& records) {
  fs::create_directories(month_dir);
  fixture::write_dbf(month_dir + "/list.dbf", payroll_test::kListFields, records);
}

// The kit's working directory; months given get the reference tables of the
// kit's October 2026.
class Recalc : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    Klus = "00033";
    Lgota = 0;
    SMmm.clear();
  }
  void TearDown() override {
    SMmm.clear();
    PayrollDirTest::TearDown();
  }
  static void month_refs(const std::vector<std::string>& months) {
    for (const std::string& m : months)
      fs::copy("sprav/1026", "sprav/" + m, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  static void sheet(const Entries& accruals, const Entries& deductions) {
    set_entries(nachisl, accruals);
    set_entries(uderzh, deductions);
  }
};

struct Case {
  const char* what;
  Entries nachisl, uderzh;             // the sheet
  Entries nachisl_after, uderzh_after;  // after one calculation, and after a second one
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    set_entries(nachisl, c.nachisl);
    set_entries(uderzh, c.uderzh);
    for (int pass = 1; pass <= 2; ++pass) {
      perer_ud();
      EXPECT_EQ(entries(nachisl), c.nachisl_after) << c.what << ", pass " << pass;
      EXPECT_EQ(entries(uderzh), c.uderzh_after) << c.what << ", pass " << pass;
    }
  }
}

// May 2026; month 2's stored base 31500 of the employee: 30000 in February's
// table, 2000 of month 2 in March's, less a stored recalculation entry of 500
// in April's. Another employee's amounts, March's own pay, a quarterly bonus
// of month 2 in a later table and a deduction count nowhere.
TEST_F(Recalc, AnEarlierMonthsCorrectionPostsTheDifferencesOfThatMonth) {
  put_period(5, 2026);
  month_refs({"0526", "0226"});
  write_list("0226", {list_rec("00034", "101", "99999.00"), list_rec("00033", "101", "30000.00", "160.00")});
  write_list("0326", {list_rec("00033", "101", "40000.00"), list_rec("00033", "101", "2000.00", "", "2")});
  write_list("0426", {list_rec("00033", "101", "500.00", "", "2", "1"), list_rec("00033", "400", "7000.00", "", "2"),
                      list_rec("00033", "850", "100.00", "", "2"), list_rec("00034", "101", "5000.00", "", "2")});
  write_list("0526", {list_rec("00033", "101", "50000.00", "", "2")});  // the month's own table: not read
  calc_init();

  // Old: 157.5, 315, 300 + 1500 x 2 % = 330, (31500 - 802.5) x 13 % = 3990.68.
  // New on 32500: 162.5, 325, 350, (32500 - 837.5) x 13 % = 4116.13.
  run_cases({
      {"a supplementary payment of month 2",
       {"101,30000,168", "101,1000,,2"},
       {"852,150"},
       {"101,30000,168", "101,1000,,2"},
       {"850,125.45,,02", "851,20,,02", "852,150", "852,5,,02", "853,10,,02"}},
      {"an earlier calculation's differences are replaced",
       {"101,1000,,2", "752,3,,02", "753,4", "753,4,,04"},
       {"850,1,,02", "851,2,,2", "853,9,,02"},
       {"101,1000,,2", "753,4"},
       {"850,125.45,,02", "851,20,,02", "852,5,,02", "853,10,,02"}},
      // New on 30500: 152.5, 305, 310, (30500 - 767.5) x 13 % = 3865.23.
      {"a negative correction posts refunds",
       {},
       {"101,1000,,2,1"},
       {"750,125.45,,02", "751,20,,02", "752,5,,02", "753,10,,02"},
       {"101,1000,,2,1"}},
      {"corrections that cancel out", {"101,1000,,2"}, {"101,1000,,2,1"}, {"101,1000,,2"}, {"101,1000,,2,1"}},
      {"kinds of no base class trigger nothing", {"610,5000,,2"}, {"390,10,,2,1"}, {"610,5000,,2"}, {"390,10,,2,1"}},
      {"the month of processing is not recalculated", {"101,1000,,5"}, {}, {"101,1000,,5"}, {}},
      // Counted in May's own bases, as its table's month counts it later.
      {"a quarterly bonus naming month 2 is May's", {"400,9000,,2"}, {}, {"400,9000,,2"}, {}},
  });
  EXPECT_EQ(SMmm, "");
  EXPECT_EQ(std::string(Dbfname()), "");  // every LIST closed
}

// A correction of November of last year in March reads November and December
// of last year and January and February of this year: 11500 stored.
TEST_F(Recalc, ALastYearsMonthReadsTheTablesUpToTheMonthBefore) {
  put_period(3, 2026);
  month_refs({"0326", "1125"});
  write_list("1125", {list_rec("00033", "101", "10000.00")});
  write_list("1225", {list_rec("00033", "101", "1000.00", "", "11"), list_rec("00033", "130", "900.00")});
  write_list("0126", {list_rec("00033", "130", "500.00", "", "11")});
  write_list("0226", {list_rec("00033", "400", "3000.00", "", "11")});
  write_list("0326", {list_rec("00033", "101", "5000.00", "", "11")});
  calc_init();
  fixture::write_dbf("marker.dbf", {{"X", 'C', 1, 0, ""}}, {});
  Dbfuse("marker", nullptr, nullptr, 0);
  // Old: 57.5, 115, 115, (11500 - 287.5) x 13 % = 1457.63; new on 12000:
  // 60, 120, 120, 1521.
  run_cases({{"month 11", {"101,500,,11"}, {}, {"101,500,,11"},
              {"850,63.37,,11", "851,5,,11", "852,2.5,,11", "853,5,,11"}}});
  EXPECT_STREQ(Dbfname(), "marker");
}

// The kit's November: reference tables in full for September and October
// only, October's results table with card 1033's sheet (class 1 of October
// 83400: its bonus of kind 400 stored with month 9 belongs to October).
TEST_F(Recalc, OnlyTheMonthsTheSheetNamesAreReadAndAMissingMonthGivesTheMessage) {
  // No reference tables of earlier months but September's and October's.
  for (const auto& d : fs::directory_iterator("sprav")) {
    const std::string name = d.path().filename().string();
    if (d.is_directory() && name != "0926" && name != "1026" && name != "1126") fs::remove_all(d.path());
  }
  fs::remove("0926/list.dbf");
  calc_init();
  test_console::keep_screens_at_keys();
  // Old: 417, 834, 300 + 53400 x 2 % = 1368, (83400 - 2619) x 13 % = 10501.53;
  // new on 84400: 422, 844, 1388, (84400 - 2654) x 13 % = 10626.98.
  const Entries october = {"850,125.45,,10", "851,20,,10", "852,5,,10", "853,10,,10"};
  run_cases({{"month 10 alone", {"101,1000,,10"}, {}, {"101,1000,,10"}, october}});
  EXPECT_TRUE(test_console::screens_at_keys().empty());

  // July has no tables, September no results table.
  test_console::type_keys("SPACE SPACE");
  run_cases({{"July and September named", {"101,1000,,7", "101,1000,,9", "101,1000,,10"}, {},
              {"101,1000,,7", "101,1000,,9", "101,1000,,10"}, october}});
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 2u);
  EXPECT_EQ(test_console::screens_at_keys()[0].text(23, 0, 20), "Нет данных за 07.26 ");
  EXPECT_EQ(test_console::screens_at_keys()[1].text(23, 0, 20), "Нет данных за 09.26 ");
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
}

// The allowance split of the earlier month corrects the month's part: with
// 1000 of the year's 4000 used in January, October's class 3 of 2000 was
// covered whole; 3500 takes the 3000 left and taxes 500 more.
TEST_F(Recalc, TheAllowanceOfTheEarlierMonthCorrectsTheMonthsPart) {
  calc_init();
  write_list("1026", {list_rec("00040", "101", "20000.00"), list_rec("00040", "205", "2000.00")});
  payroll_test::open_sm_card({"1000.00"});
  Klus = "00040";
  Lgota = 1;
  SMmm = "100";
  sheet({"205,1500,,10"}, {});
  perer_ud();
  EXPECT_EQ(entries(uderzh), (Entries{"850,65,,10"}));
  EXPECT_EQ(entries(nachisl), (Entries{"205,1500,,10"}));
  EXPECT_EQ(SMmm, "1100");
  EXPECT_STREQ(Dbfname(), "kart1");
}

// The alimony kinds alone lower the alimony base: kind 205 (no p13) counts
// in October's tax but not here.
TEST_F(Recalc, TheAlimonyBaseIsLoweredByTheAlimonyKindsDifferences) {
  calc_init();
  sheet({"101,1000,,10", "205,5000,,10"}, {});
  std::string base = "10000";
  perer_al(base);
  EXPECT_EQ(base, "9839.55");  // 10000 - 5 - 10 - 20 - 125.45
  EXPECT_EQ(entries(uderzh), Entries{});
  EXPECT_EQ(SMmm, "");

  Klus.clear();  // no employee
  base = "10000";
  perer_al(base);
  perer_ud();
  EXPECT_EQ(base, "10000");
  EXPECT_EQ(entries(uderzh), Entries{});
}

TEST_F(Recalc, TheMonthsParametersAreReadOncePerRun) {
  put_period(5, 2026);
  month_refs({"0526", "0226"});
  write_list("0226", {list_rec("00033", "101", "30000.00")});
  write_list("0326", {});
  write_list("0426", {});
  calc_init();
  sheet({"101,1000,,2"}, {});
  perer_ud();
  fs::remove_all("sprav/0226");  // read already: the run goes on with it
  sheet({"101,1000,,2"}, {});
  perer_ud();
  EXPECT_EQ(entries(uderzh), (Entries{"850,125.45,,02", "851,20,,02", "852,5,,02", "853,10,,02"}));
}

}  // namespace
