// The change to a new month from the menu on the kit's working directory:
// F3, December, "Да"; then the December timesheet is built from the new
// month's cards and schedules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/payroll/kit_program_fixture.h"
#include "tests/payroll/new_month_fixture.h"
#include "tests/support/console_for_tests.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_screens;

void snapshot() { g_screens.push_back(test_console::screen_dump()); }

class NewMonthOnKit : public KitProgramTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_screens.clear();
    start_in_kit(snapshot);
  }
};

TEST_F(NewMonthOnKit, F3OpensDecemberAndItsTimesheetBuilds) {
  const std::size_t cards = nm_test::rows("1126/kart1.dbf").size();
  const int rc = run(
      "F3 DOWN ENTER ENTER SHOT RIGHT ENTER SHOT "  // 0: the question; 1: December opened
      "DOWN ENTER ENTER SHOT ESC ESC "                 // 2: December's timesheet
      "SHIFT+F10");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_screens.size(), 3u);
  EXPECT_NE(g_screens[0].find("Вы действительно хотите перейти на новый месяц ?"), std::string::npos)
      << g_screens[0];
  EXPECT_NE(g_screens[1].find("│   Декабрь месяц  2026 года │"), std::string::npos) << g_screens[1];
  EXPECT_NE(g_screens[2].find("Просмотр/Корректировка"), std::string::npos) << g_screens[2];

  const std::vector<nm_test::Values> periods = nm_test::rows("grafr.dbf");
  ASSERT_FALSE(periods.empty());
  EXPECT_EQ(periods.back().at("Mes") + "/" + periods.back().at("God"), "12/2026");
  for (const char* t : {"kart1", "list", "botp1", "bsred1", "doptab", "fsprav", "gn011", "boplat", "tabwyx"})
    EXPECT_TRUE(fs::exists(std::string("1226/") + t + ".dbf")) << t;
  for (const char* t : {"s_iud", "s_nvo", "s_ppen", "tnaln", "s_medstr"})
    EXPECT_TRUE(fs::exists(std::string("sprav/1226/") + t + ".dbf")) << t;
  EXPECT_EQ(nm_test::rows("1226/kart1.dbf").size(), cards);
  // The bases one month on: November's newest month is December's second
  // newest; November has no results yet, so December's newest is blank.
  const std::vector<nm_test::Values> nov = nm_test::rows("1126/botp1.dbf"), dec = nm_test::rows("1226/botp1.dbf");
  ASSERT_EQ(dec.size(), nov.size());
  ASSERT_FALSE(dec.empty());
  for (std::size_t i = 0; i < dec.size(); ++i) {
    EXPECT_EQ(dec[i].at("S11"), nov[i].at("S12")) << i;
    EXPECT_EQ(dec[i].at("S11D"), nov[i].at("S12D")) << i;
    EXPECT_EQ(dec[i].at("S12"), "") << i;
  }
  const std::vector<nm_test::Values> bnov = nm_test::rows("1126/bsred1.dbf"), bdec = nm_test::rows("1226/bsred1.dbf");
  ASSERT_EQ(bdec.size(), bnov.size());
  for (std::size_t i = 0; i < bdec.size(); ++i) {
    EXPECT_EQ(bdec[i].at("S01"), bnov[i].at("S02")) << i;
    EXPECT_EQ(bdec[i].at("S04b"), bnov[i].at("S05b")) << i;
  }
  // The month's own tables start empty; snomp is not in the kit yet.
  for (const char* t : {"boplat", "uslugs", "itnac", "rboln"}) {
    if (!fs::exists(std::string("1126/") + t + ".dbf")) continue;
    EXPECT_FALSE(nm_test::rows(std::string("1126/") + t + ".dbf").empty()) << t;
    EXPECT_TRUE(nm_test::rows(std::string("1226/") + t + ".dbf").empty()) << t;
  }
  EXPECT_GE(nm_test::rows("1226/tabwyx.dbf").size(), cards - 1);
  int december = 0;
  for (const nm_test::Values& g : nm_test::rows("sprav/grafik.dbf"))
    december += g.at("God") == "2026" && g.at("Mes") == "12";
  EXPECT_GT(december, 0);
  EXPECT_FALSE(fs::exists("1226~new"));
  EXPECT_FALSE(fs::exists("sprav/1226~new"));
}

}  // namespace
