// The change to a new month over small fixture months: the carry-overs of
// the closed month's results, the bases, the vacation parts, the trimmed
// orders, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/money.h"
#include "payroll/new_month.h"
#include "payroll/new_month_carry.h"
#include "tests/payroll/new_month_fixture.h"
#include "platform/dos_files.h"
#include "tests/support/console_for_tests.h"

namespace {

using nm_test::Closed;
using nm_test::ListRow;
using nm_test::rows;
using nm_test::Values;

namespace fs = std::filesystem;

TEST(NewMonthKop, RoundingRuleLeavesTheRemainder) {
  struct Case {
    const char* net;
    int okrkop;
    const char* kop;
  } cases[] = {
      {"1234.56", 10, "34.56"}, {"1234.56", 5, "4.56"}, {"1234.56", 1, "0.56"}, {"1234.56", 0, "0.56"},
      {"127.30", 5, "2.30"},    {"68", 5, "3"},         {"1255", 5, ""},        {"1250", 10, ""},
      {"1299.99", 10, "49.99"}, {"1234.56", 3, ""},     {"-150", 1, ""},        {"", 5, ""},
      {"0.56", 1, "0.56"},
  };
  for (const Case& c : cases) {
    std::string kop = nm_kop(c.net, c.okrkop);
    std::string want = c.kop;
    EXPECT_EQ(szsravn(kop, want), 0) << c.net << " rule " << c.okrkop << " gave " << kop;
    EXPECT_EQ(kop.empty(), want.empty()) << c.net << " rule " << c.okrkop;
  }
}

// The net pay as the payment list pays it, with the closed month's kinds.
TEST(NewMonthNetPay, CountsAsThePaymentListPays) {
  nm_kinds kinds;
  for (int k : {101, 130, 800}) kinds.listed[static_cast<std::size_t>(k)] = 1;
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> recs;  // bo, sum, prdop
    const char* net;
  } cases[] = {
      {"accrual and deduction", {{"101", "1000", ""}, {"800", "300", ""}}, "700"},
      {"recalculation entry lowers", {{"101", "100", ""}, {"101", "32", "1"}}, "68"},
      {"unlisted kind below 800 lowers", {{"101", "100", ""}, {"120", "30", ""}}, "70"},
      {"kind 0 counts nowhere", {{"101", "100", ""}, {"0", "55", ""}, {"", "7", ""}}, "100"},
      {"800 with Prdop 1 still lowers", {{"101", "100", ""}, {"800", "10", "1"}}, "90"},
      {"a debt", {{"101", "100", ""}, {"800", "250", ""}}, "-150"},
  };
  for (const Case& c : cases) {
    nm_carry carry;
    for (const auto& r : c.recs) nm_add_record(kinds, 11, r[0], r[1], "", "", r[2], carry);
    EXPECT_EQ(szsravn(carry.net, c.net), 0) << c.what << ": " << carry.net;
  }
}

class NewMonth : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
  }
  void TearDown() override {
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  // Runs the change on the closed month with the keys; its result.
  int change(const Closed& c, const std::string& keys = "RIGHT ENTER") {
    c.write();
    c.enter();
    test_console::keep_screens_at_keys();
    test_console::type_keys(keys);
    return newmonth(c.mes, c.god);
  }
  // The screen before the n-th key of the script.
  std::string screen_before_key(std::size_t n) {
    const auto& s = test_console::screens_at_keys();
    return n < s.size() ? s[n].dump() : std::string();
  }
};

Values find(const std::vector<Values>& rs, const std::string& klus) {
  for (const Values& v : rs)
    if (v.at("Klus") == klus) return v;
  return {};
}

TEST_F(NewMonth, CarriesDebtsRemaindersAndBases) {
  Closed c;
  c.okrkop = 5;
  c.list = {{"00001", "101", "1234.56", "160.00", "", ""},  // paid 1230
            {"00001", "130", "200.00", "", "", ""},
            {"00001", "800", "200.00", "", "", ""},
            {"00001", "101", "50.00", "8.00", "10", ""},     // October's: the first bsred1 slot
            {"00002", "101", "100.00", "", "", ""},
            {"00002", "850", "257.00", "", "", ""},          // net -150: a debt
            {"00002", "101", "7.00", "", "13", ""}};         // a month outside 1-12: no month slot
  Values b1 = {{"Klus", "00001"}, {"S01", "1.00"}, {"S02", "2.00"}, {"S02D", "2.50"}, {"Pisk2", "1"},
               {"S12", "12.00"}, {"S12D", "12.50"}, {"Pisk12", "1"}};
  c.botp1 = {b1};
  c.bsred1 = {{{"Klus", "00001"}, {"Dni1", "100.0"}, {"S01", "900.00"}, {"Dni2", "150.0"}, {"S02", "1000.00"},
               {"S02d", "100.00"}, {"S00b", "10.00"}, {"S05b", "15.00"}, {"Dni5b", "5.0"}}};
  ASSERT_EQ(change(c), 0);

  const std::vector<Values> kart = rows(c.new_dir() + "kart1.dbf");
  ASSERT_EQ(kart.size(), 3u);
  // 1234.56 + 200 - 200 + 50 = 1284.56, paid 1280.
  EXPECT_EQ(kart[0].at("Kop"), "4.56");
  EXPECT_EQ(kart[1].at("Kop"), "");  // a debt
  EXPECT_EQ(kart[2].at("Kop"), "");  // no results
  for (const Values& k : kart) {
    EXPECT_EQ(k.at("Savans"), "");
    EXPECT_EQ(k.at("Ravans"), "");
  }

  const std::vector<Values> dopt = rows(c.new_dir() + "doptab.dbf");
  ASSERT_EQ(dopt.size(), 1u);  // the closed month's rows are gone
  EXPECT_EQ(dopt[0].at("Klus"), "00002");
  EXPECT_EQ(dopt[0].at("Tn"), "1002");
  EXPECT_EQ(dopt[0].at("Zex"), "01");
  EXPECT_EQ(dopt[0].at("Fio"), "Петров П.П."_cp);
  EXPECT_EQ(dopt[0].at("Vo"), "870");
  EXPECT_EQ(dopt[0].at("Sum"), "150.00");
  EXPECT_EQ(dopt[0].at("Mes"), "");

  const std::vector<Values> botp = rows(c.new_dir() + "botp1.dbf");
  ASSERT_EQ(botp.size(), 3u);
  const Values b = find(botp, "00001");
  EXPECT_EQ(b.at("S01"), "2.00");  // the old second month moved to the first
  EXPECT_EQ(b.at("S01D"), "2.50");
  EXPECT_EQ(b.at("Pisk1"), "1");
  EXPECT_EQ(b.at("S11"), "12.00");
  EXPECT_EQ(b.at("S11D"), "12.50");
  EXPECT_EQ(b.at("Pisk11"), "1");
  EXPECT_EQ(b.at("S12"), "1284.56");  // p3: every 101
  EXPECT_EQ(b.at("S12D"), "200.00");  // p4: 130
  EXPECT_EQ(b.at("Pisk12"), "");
  // Created for the employees without one: only the newest month.
  const Values b2 = find(botp, "00002");
  EXPECT_EQ(b2.at("S12"), "107.00");
  EXPECT_EQ(b2.at("S12D"), "");
  EXPECT_EQ(b2.at("S11"), "");
  const Values b3 = find(botp, "00003");
  EXPECT_EQ(b3.at("S12"), "");
  EXPECT_EQ(b3.at("S12D"), "");

  const std::vector<Values> bs = rows(c.new_dir() + "bsred1.dbf");
  ASSERT_EQ(bs.size(), 3u);
  const Values s = find(bs, "00001");
  EXPECT_EQ(s.at("Dni1"), "158.0");    // the old second slot and October's 8 h
  EXPECT_EQ(s.at("S01"), "1050.00");
  EXPECT_EQ(s.at("S01d"), "100.00");
  EXPECT_EQ(s.at("Dni2"), "160.0");    // November
  EXPECT_EQ(s.at("S02"), "1234.56");
  EXPECT_EQ(s.at("S02d"), "200.00");
  EXPECT_EQ(s.at("S04b"), "15.00");    // the series one place back
  EXPECT_EQ(s.at("Dni4b"), "5.0");
  EXPECT_EQ(s.at("S05b"), "1284.56");  // p7: every 101
  EXPECT_EQ(s.at("Dni5b"), "168.0");   // p18
  const Values s2 = find(bs, "00002");
  EXPECT_EQ(s2.at("S02"), "100.00");   // month 13 counts in no slot
  EXPECT_EQ(s2.at("S01"), "");
  EXPECT_EQ(s2.at("S05b"), "107.00");

  EXPECT_TRUE(rows(c.new_dir() + "list.dbf").empty());
  EXPECT_TRUE(rows(c.new_dir() + "rboln.dbf").empty());
  EXPECT_TRUE(fs::exists(c.new_ref() + "s_iud.dbf"));
  EXPECT_TRUE(fs::exists(c.new_ref() + "s_nvo.dbf"));
  EXPECT_FALSE(fs::exists(c.new_dir() + "list.ntx"));
  // The new schedules, the closed month's kept.
  int dec = 0, nov = 0;
  for (const Values& g : rows("sprav/grafik.dbf")) {
    if (g.at("God") == "2026" && g.at("Mes") == "12") ++dec;
    if (g.at("God") == "2026" && g.at("Mes") == "11") ++nov;
  }
  EXPECT_EQ(dec, 2);
  EXPECT_EQ(nov, 2);
  // Nothing of the staging is left, and the closed month is as it was.
  EXPECT_FALSE(fs::exists("1226~new"));
  EXPECT_FALSE(fs::exists("sprav/1226~new"));
  EXPECT_EQ(rows("1126/doptab.dbf").size(), 1u);
  EXPECT_EQ(rows("1126/list.dbf").size(), 7u);
}

// After two changes a month stands two triples back; a record made for an
// employee without a card has S12, S12D and Pisk12 blank after the shift.
TEST_F(NewMonth, BotpAfterTwoChanges) {
  Closed c;
  c.list = {{"00001", "101", "500.00", "", "", ""}, {"00001", "130", "50.00", "", "", ""}};
  c.botp1 = {{{"Klus", "00009"}, {"S12", "9.00"}, {"S12D", "9.50"}, {"Pisk12", "1"}}};
  ASSERT_EQ(change(c), 0);
  // December is closed next: its results are empty.
  Closed d;
  d.mes = 12;
  d.enter();
  test_console::type_keys("RIGHT ENTER");
  ASSERT_EQ(newmonth(12, 2026), 0);
  const std::vector<Values> botp = rows("0127/botp1.dbf");
  const Values b = find(botp, "00001");
  EXPECT_EQ(b.at("S11"), "500.00");
  EXPECT_EQ(b.at("S11D"), "50.00");
  EXPECT_EQ(b.at("S12"), "");
  const Values orphan = find(botp, "00009");
  EXPECT_EQ(orphan.at("S10"), "9.00");
  EXPECT_EQ(orphan.at("S10D"), "9.50");
  EXPECT_EQ(orphan.at("Pisk10"), "1");
  for (const char* f : {"S11", "S11D", "Pisk11", "S12", "S12D", "Pisk12"}) EXPECT_EQ(orphan.at(f), "") << f;
  EXPECT_TRUE(fs::is_directory("sprav/0127"));
}

// Closing January carries December's entries into the first slot and reads
// December's absences for the third parts.
TEST_F(NewMonth, ClosingJanuaryReachesBackToDecember) {
  Closed c;
  c.mes = 1;
  c.god = 2027;
  c.list = {{"00001", "101", "300.00", "20.00", "12", ""}, {"00001", "101", "400.00", "30.00", "", ""}};
  c.boplat_before = {{{"Tn", "1002"}, {"Klus", "00002"}, {"Fio", "Петров П.П."_cp}, {"Zex", "01"},
                      {"Protp", "1"}, {"BO1", "210"}, {"Bo2", "211"}, {"Kld3", "5"}, {"Sum3", "700.00"},
                      {"Sum3d", ""}, {"Kld2", "3"}, {"Sum2", "999.00"}}};
  ASSERT_EQ(change(c), 0);
  const Values s = find(rows("0227/bsred1.dbf"), "00001");
  EXPECT_EQ(s.at("Dni1"), "20.0");
  EXPECT_EQ(s.at("S01"), "300.00");
  EXPECT_EQ(s.at("Dni2"), "30.0");
  EXPECT_EQ(s.at("S02"), "400.00");
  const std::vector<Values> dopt = rows("0227/doptab.dbf");
  ASSERT_EQ(dopt.size(), 1u);  // the empty Sum3d adds nothing; Kld2 is the closed month's part
  EXPECT_EQ(dopt[0].at("Vo"), "210");
  EXPECT_EQ(dopt[0].at("Hours"), "5.00");
  EXPECT_EQ(dopt[0].at("Sum"), "700.00");
  EXPECT_EQ(dopt[0].at("Klus"), "00002");
  EXPECT_EQ(dopt[0].at("Fio"), "Петров П.П."_cp);
}

TEST_F(NewMonth, VacationPartsOfTheClosedMonth) {
  Closed c;
  c.boplat = {{{"Tn", "1001"}, {"Klus", "00001"}, {"Fio", "Иванов И.И."_cp}, {"Zex", "01"}, {"Protp", "1"},
               {"BO1", "210"}, {"Bo2", "211"}, {"Kld2", "4"}, {"Sum2", "800.00"}, {"Sum2d", "80.00"}},
              {{"Tn", "1002"}, {"Klus", "00002"}, {"Protp", "2"}, {"BO1", "601"}, {"Kld2", "4"}, {"Sum2", "1.00"}},
              {{"Tn", "1003"}, {"Klus", "00003"}, {"Protp", "1"}, {"BO1", "210"}, {"Sum2", "5.00"}}};
  ASSERT_EQ(change(c), 0);  // no boplat of October: no third parts
  const std::vector<Values> dopt = rows("1226/doptab.dbf");
  ASSERT_EQ(dopt.size(), 2u);
  EXPECT_EQ(dopt[0].at("Vo"), "210");
  EXPECT_EQ(dopt[0].at("Sum"), "800.00");
  EXPECT_EQ(dopt[0].at("Hours"), "4.00");
  EXPECT_EQ(dopt[0].at("Tn"), "1001");
  EXPECT_EQ(dopt[1].at("Vo"), "211");
  EXPECT_EQ(dopt[1].at("Sum"), "80.00");
  EXPECT_TRUE(rows("1226/boplat.dbf").empty());
}

// The order list and the order file keep exactly their lists of fields.
TEST_F(NewMonth, OrdersKeepOnlyTheirFields) {
  Closed c;
  ASSERT_EQ(change(c), 0);
  const auto check = [](const std::string& path, const std::vector<std::string>& keeps) {
    const std::vector<Values> before = rows("1126/" + path), after = rows("1226/" + path);
    ASSERT_EQ(before.size(), after.size()) << path;
    for (std::size_t i = 0; i < after.size(); ++i)
      for (const auto& [name, value] : after[i]) {
        bool kept = false;
        for (const std::string& k : keeps) kept = kept || stricmpb(k, name) == 0;
        EXPECT_EQ(value, kept ? before[i].at(name) : std::string()) << path << " " << name;
      }
  };
  check("fsprav.dbf", kFspravKeeps);
  check("gn011.dbf", kOrderKeeps);
  // What the fixture filled beyond the keep-lists was indeed cleared.
  EXPECT_EQ(rows("1226/gn011.dbf")[0].at("S102"), "");
  EXPECT_EQ(rows("1226/gn011.dbf")[0].at("Klus"), "");
  EXPECT_EQ(rows("1226/gn011.dbf")[0].at("Zak"), "Z1");
  EXPECT_EQ(rows("1226/fsprav.dbf")[1].at("Sit"), "");
  EXPECT_EQ(rows("1226/fsprav.dbf")[1].at("Nameu"), "Бригада токарей"_cp);
}

// A repeat over an existing directory of the month: its tables are made
// afresh, its index files dropped, its other files kept.
TEST_F(NewMonth, ExistingDirectoryOfTheMonthIsRebuilt) {
  Closed c;
  c.write();
  fs::create_directories("1226");
  fixture::put_file("1226/notes.txt", "keep me");
  fixture::put_file("1226/kart1.ntx", "stale");
  nm_test::table("1226/kart1.dbf", nm_test::kit_fields("kart1"), {});
  ASSERT_EQ(change(c), 0);
  EXPECT_EQ(fixture::file_bytes("1226/notes.txt"), "keep me");
  EXPECT_FALSE(fs::exists("1226/kart1.ntx"));
  EXPECT_EQ(rows("1226/kart1.dbf").size(), 3u);
  EXPECT_FALSE(fs::exists("1226~new"));
}

struct Refusal {
  const char* what;
  void (*spoil)();
  const char* message;
};

TEST_F(NewMonth, RefusalsShowTheMessageAndChangeNothing) {
  const Refusal cases[] = {
      {"the month's place is a file", [] { fixture::put_file("1226", "x"); }, "Ошибка создания директория1226"},
      {"the reference place is a file", [] { fixture::put_file("sprav/1226", "x"); },
       "Ошибка создания директорияsprav\\1226"},
      {"no kart1", [] { fs::remove("1126/kart1.dbf"); }, "Нет файла 1126\\kart1.dbf"},
      {"no list", [] { fs::remove("1126/list.dbf"); }, "Нет файла 1126\\list.dbf"},
      {"no s_nvo", [] { fs::remove("sprav/1126/s_nvo.dbf"); }, "Нет файла sprav\\1126\\s_nvo.dbf"},
      // A read-only working directory refuses the new directory (as it does
      // even to root here).
      {"read-only working directory",
       [] {
         platform::set_file_change_fault(
             [](const char* what) { return std::string(what) == "mkdir" ? platform::kDosAccessDenied : 0; });
       },
       "Ошибка создания директория1226"},
      // The built month cannot be handed to the disk: it is not put in place.
      {"the staging directory cannot be synced",
       [] {
         platform::set_file_change_fault(
             [](const char* what) { return std::string(what) == "dirsync" ? platform::kDosGeneralFailure : 0; });
       },
       "Ошибка создания директория1226"},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.what);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    Closed c;
    c.write();
    r.spoil();
    const std::string grafik = fixture::file_bytes("sprav/grafik.dbf");
    test_console::reset_console();
    test_console::keep_screens_at_keys();
    test_console::type_keys("RIGHT ENTER SPACE");
    c.enter();
    const int rc = newmonth(c.mes, c.god);
    platform::set_file_change_fault(nullptr);
    EXPECT_EQ(rc, -1);
    const std::string shown = screen_before_key(2);
    EXPECT_NE(shown.find(std::string(r.message)), std::string::npos) << shown;
    EXPECT_EQ(fixture::file_bytes("sprav/grafik.dbf"), grafik);
    EXPECT_FALSE(fs::is_directory("1226"));
    EXPECT_FALSE(fs::exists("1226~new"));
    EXPECT_FALSE(fs::exists("sprav/1226~new"));
    EXPECT_EQ(rows("grafr.dbf").size(), 1u);
  }
}

TEST_F(NewMonth, DecliningChangesNothing) {
  Closed c;
  for (const char* keys : {"ENTER", "ESC"}) {
    EXPECT_EQ(change(c, keys), 1) << keys;
    EXPECT_FALSE(fs::exists("1226")) << keys;
    EXPECT_FALSE(fs::exists("1226~new")) << keys;
  }
  const std::string shown = screen_before_key(0);
  EXPECT_NE(shown.find("Вы действительно хотите перейти на новый месяц ?"), std::string::npos) << shown;
}

}  // namespace
