// The report of sums above the contribution ceiling: the split of a month's
// excess, the change of an earlier month's excess, and prsoz.prn of both
// passes over a working directory from the kit.
#include "payroll/prsoz.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/money.h"
#include "kit/builder/kit_build.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"

namespace fs = std::filesystem;

namespace {

using payroll_test::dos_text;
using fixture::Record;
using payroll_test::list_rec;

// Positions count from 1: the first value listed is K1 and the fifth K5. An empty string only
// holds a place, so that a later sum lands in its own kind; kinds after the last value keep the
// default of prsoz_sums.
prsoz_sums sums(std::initializer_list<const char*> k) {
  prsoz_sums s;
  std::size_t c = 1;
  for (const char* v : k) s[c++] = v;
  return s;
}

// Element 1 is the whole excess and elements 2 to 6 are its parts for K1 to K5, so a part stands
// one place further on than its sum: K5 goes to T6.
prsoz_columns cols(std::initializer_list<const char*> v) {
  prsoz_columns c;
  std::size_t i = 1;
  for (const char* x : v) c[i++] = x;
  return c;
}

// The first case traced: K1 10000 and K5 500 make 10500, which is 1500 above 9000. As 1500 is more
// than K5, each kind is multiplied by the ratio, giving 1428.5714 in T2 and 71.42857 in T6. The
// ratio has eight decimals, so the parts may miss the total slightly; T1 holds the exact 1500.
TEST(PrsozSplit, TheMonthsExcessGoesToTheKindsOfIncome) {
  const struct {
    const char* what;
    prsoz_sums K;
    const char* ceiling;
    prsoz_columns T;
  } cases[] = {
      {"above K5: split by the ratio 1500 / 10500 = 0.14285714", sums({"10000", "", "", "", "500"}), "9000",
       cols({"1500", "1428.5714", "", "", "", "71.42857"})},
      {"within K5: all of it in T6", sums({"10000", "", "", "", "500"}), "10200", cols({"300", "", "", "", "", "300"})},
      {"below the ceiling: nothing", sums({"8000", "500", "", "", "300"}), "9000", cols({})},
      {"at the ceiling: nothing", sums({"9000"}), "9000", cols({})},
      {"no K5: by the ratio 0.1", sums({"8000", "2000"}), "9000", cols({"1000", "800", "200"})},
      {"sick pay of 617 and kind 530", sums({"", "", "6000", "4000"}), "8000", cols({"2000", "", "", "1200", "800"})},
  };
  for (const auto& c : cases) {
    prsoz_columns T = cols({"10"});  // added to, not replaced
    prsoz_split(T, c.K, c.ceiling);
    prsoz_columns want = c.T;
    // T1 started at 10, so the expected total needs the same 10. This also holds for the cases
    // without any excess, where T must come back with just that 10.
    szplus(want[1], "10");
    EXPECT_EQ(T, want) << c.what;
  }
}

// The change b is the excess over the ceiling after the correction less the excess before it; E
// holds the corrections by kind. From 8800 to 9300 with a ceiling of 9000, b is 300 - 0 = 300. It
// goes whole to E5's column only when E5 has the same sign and is larger in size; otherwise each
// kind is multiplied by b / (sum of E). With E1 600 and E5 -100 the ratio is 300 / 500 = 0.6,
// which gives 360 and -60.
TEST(PrsozSplit, AnEarlierMonthsChangeOfExcess) {
  const struct {
    const char* what;
    const char *old_base, *new_base;
    prsoz_sums E;
    const char* ceiling;
    prsoz_columns D;
  } cases[] = {
      {"raised from 8000 to 9500: b 500, split by 500 / 1500", "8000", "9500", sums({"1500"}), "9000",
       cols({"500", "499.999995"})},
      {"lowered from 9500 to 8500: b -500", "9500", "8500", sums({"-1000"}), "9000", cols({"-500", "-500"})},
      {"both above the ceiling: the sums themselves", "9500", "9800", sums({"200", "", "", "", "100"}), "9000",
       cols({"300", "200", "", "", "", "100"})},
      {"below before and after: nothing", "7000", "8000", sums({"1000"}), "9000", cols({})},
      {"b 300 within E5 500", "8800", "9300", sums({"", "", "", "", "500"}), "9000", cols({"300", "", "", "", "", "300"})},
      {"b 500 not below E5 500: split", "8500", "9500", sums({"500", "", "", "", "500"}), "9000",
       cols({"500", "250", "", "", "", "250"})},
      {"b -500 beyond E5 -300: split", "9500", "8500", sums({"-700", "", "", "", "-300"}), "9000",
       cols({"-500", "-350", "", "", "", "-150"})},
      {"b -300 within E5 -500", "9300", "8800", sums({"", "", "", "", "-500"}), "9000",
       cols({"-300", "", "", "", "", "-300"})},
      {"b and E5 of other signs: split", "8800", "9300", sums({"600", "", "", "", "-100"}), "9000",
       cols({"300", "360", "", "", "", "-60"})},
      {"the sums add up to zero: b stays in D1 only", "8000", "9500", sums({"500", "-500"}), "9000", cols({"500"})},
  };
  for (const auto& c : cases) {
    prsoz_columns D;
    prsoz_change(D, c.old_base, c.new_base, c.E, c.ceiling);
    EXPECT_EQ(D, c.D) << c.what;
  }
}

// A category is the position of the kind's sum in K, and 0 means that the kind is not counted. The
// flag decides for 101, which drops to 0 without it, while 118, 166, 530 and 605 to 607 keep their
// category even when it is false.
TEST(PrsozSplit, CategoriesByKind) {
  const struct {
    int kind;
    bool base;
    int category;
  } cases[] = {{101, true, 1}, {101, false, 0}, {117, true, 5}, {118, false, 5}, {166, false, 5}, {601, true, 2},
               {605, false, 2}, {606, false, 2}, {607, false, 2}, {617, true, 3}, {530, false, 4}, {205, false, 0}};
  for (const auto& c : cases) EXPECT_EQ(prsoz_category(c.kind, c.base), c.category) << c.kind;
}

// The kit's working directory (ceiling 230 000 in every month of 2026) with
// results tables of November and October of the test's own.
class Prsoz : public PayrollDirTest {
 protected:
  void SetUp() override {
    // The base class comes first because dir_, which the kit is built into, belongs to the
    // fixture. A failed build is a fatal failure in SetUp, so gtest does not run the test's body.
    PayrollDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
  }
  static void write_list(const std::string& month_dir, const std::vector<Record>& records) {
    fs::create_directories(month_dir);
    // An index left from an earlier table would describe other records than the ones written
    // below.
    fs::remove(month_dir + "/list.ntx");
    fixture::write_dbf(month_dir + "/list.dbf", payroll_test::kListFields, records);
  }
  // Both passes, the viewer left with Esc (after the keys of any message).
  std::string run_prsoz(const std::string& keys = "") {
    // Screens are kept and keys queued before the call, since prsoz reads its keys while it runs.
    // The closing ESC is for the viewer, so the last kept screen is the report, and any screens
    // before it are messages.
    test_console::keep_screens_at_keys();
    test_console::type_keys(keys + (keys.empty() ? "" : " ") + "ESC");
    EXPECT_EQ(prsoz(""), 0);
    return fixture::file_bytes("prsoz.prn");
  }
};


const std::string kRule = "\n---------- ---------- ---------- ---------- ---------- -------------";

// t is the row of the month's own excess and d the row of changes from corrections of earlier
// months. Pass 1 has one more heading line and ends with a form feed, where pass 0 ends with blank
// lines.
std::string pass_text(int pass, const std::string& t, const std::string& d) {
  return "\nСуммы превышения облагаемого дохода (свыше    230000.00 грн.)" +
         std::string(pass == 1 ? "\n(для валовых расходов)" : "") + "\n       за  Ноябрь 2026" + kRule +
         "\n  Общее       ФОТ        б/л      б/л 617    530 в/оп  116-118 в/оп" + kRule + "\n" + t + kRule + "\n" +
         "\n   (доплаты-переплаты) " + kRule + "\n" + d + kRule + "\n" + (pass == 0 ? "\n\n\n" : "\f");
}

// The entry for month 10 stays out of November's 251000 and counts only as October's change: E1 is
// 2000, b is 1000, the ratio 0.5. Printed sums are cut to two decimals, not rounded: 1000 *
// 0.08366534 = 83.66534 is shown as 83.66.
TEST_F(Prsoz, BothPassesOfOneEmployeeAboveTheCeilingWithAnOctoberCorrection) {
  write_list("1126", {
                         list_rec("00001", "101", "240000.00", "168.00"),
                         list_rec("00001", "130", "4000.00"),
                         list_rec("00001", "601", "6000.00", "40.00"),
                         list_rec("00001", "117", "1000.00"),
                         list_rec("00001", "205", "3000.00"),  // aid: in neither base
                         list_rec("00001", "610", "3000.00"),  // only in the base of gross expenses
                         list_rec("00001", "101", "2000.00", "", "10"),
                         list_rec("00001", "850", "30000.00"),
                         list_rec("00002", "101", "100000.00", "168.00"),  // below the ceiling
                         list_rec("00002", "", ""),                         // an empty slot
                     });
  // Employee 00002 is above the ceiling in October but has no correction for it in November, so
  // nothing of the 235000 may reach the report. Kind 850 is not part of the base, which is 229000
  // here.
  write_list("1026", {list_rec("00001", "101", "229000.00", "176.00"), list_rec("00001", "850", "29000.00"),
                      list_rec("00002", "101", "235000.00", "176.00")});
  const std::string prn = run_prsoz();
  // Pass 0: 21000 above 251000 by the ratio 0.08366534; October's base rises
  // from 229000 to 231000: b 1000, all of it wage fund.
  // Pass 1: 610 counts too: 24000 above 254000 by the ratio 0.09448819.
  const std::string expected =
      pass_text(0, "  21000.00   20414.34     501.99          0          0        83.66",
                "   1000.00    1000.00          0          0          0            0") +
      pass_text(1, "  24000.00   23338.58     566.92          0          0        94.48",
                "   1000.00    1000.00          0          0          0            0");
  EXPECT_EQ(prn, dos_text(expected));
  const test_console::KeptScreen& shown = test_console::screens_at_keys().back();
  EXPECT_NE(shown.dump().find("(для валовых расходов)"), std::string::npos) << shown.dump();
}

TEST_F(Prsoz, AMonthBeforeTheInstallationSaysSoOnceAndChangesNothing) {
  write_list("1126", {list_rec("00001", "101", "240000.00"), list_rec("00001", "101", "5000.00", "", "3")});
  // March 2026 has its limits in the kit but no results table.
  const std::string prn = run_prsoz("SPACE");
  const auto& shots = test_console::screens_at_keys();
  // One message and one viewer for two passes: the second pass does not repeat the message. The
  // check is fatal because the screens are indexed below.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].text(23, 0, 20), "Нет данных за 03.26 ") << shots[0].dump();
  EXPECT_NE(prn.find(dos_text("\n   (доплаты-переплаты) " + kRule + "\n" +
                              "         0          0          0          0          0            0")),
            std::string::npos);
  // The 5000 for March is not taken as November's income either; it would make the excess 15000.
  EXPECT_NE(prn.find(dos_text("  10000.00   10000.00")), std::string::npos);
}

// December lies after November: its results and its ceiling (185 000) are
// those of the year before. An entry month beyond 12 counts nowhere.
TEST_F(Prsoz, DecemberOfTheYearBeforeAndAMonthOutOfRange) {
  write_list("1126", {list_rec("00001", "101", "100000.00"), list_rec("00001", "101", "3000.00", "", "12"),
                      list_rec("00001", "130", "7000.00", "", "14")});
  // A correction for month 12 found in November 2026 belongs to December 2025, hence the directory
  // 1225. Measured against the 230000 of 2026, the rise to 187000 would give no change at all.
  write_list("1225", {list_rec("00001", "101", "184000.00")});
  // The kit keeps only the limits of the months of 2025; December's other
  // tables as October's.
  for (const char* t : {"s_nvo", "s_ppen", "tnaln"})
    fs::copy_file(std::string("sprav/1026/") + t + ".dbf", std::string("sprav/1225/") + t + ".dbf");
  const std::string prn = run_prsoz();
  EXPECT_EQ(test_console::screens_at_keys().size(), 1u) << "no message before the viewer";
  // 184 000 raised to 187 000: b 2000, split by the ratio 0.66666667.
  const std::string t = "         0          0          0          0          0            0";
  const std::string d = "   2000.00    2000.00          0          0          0            0";
  // Both passes print the same rows, as kind 101 counts in either base and November's 100000 is
  // below the ceiling.
  EXPECT_EQ(prn, dos_text(pass_text(0, t, d) + pass_text(1, t, d)));
}

}  // namespace
