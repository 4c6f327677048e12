// The menu line "Суммы сверх предела взносов" end to end on a working
// directory made from the kit, with November's results as the month's
// calculation leaves them for the director (above the ceiling) and for
// Морозова (an October bonus paid in November).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/cp866.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using payroll_test::list_rec;

std::vector<test_console::KeptScreen> g_shots;
void shot() { g_shots.push_back(test_console::screen_now()); }

class CeilingMenu : public KitProgramTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_shots.clear();
    start_in_kit(shot);
  }
};

TEST_F(CeilingMenu, TheDirectorsExcessAndOctobersChange) {
  std::filesystem::remove(dir_ + "/1126/list.ntx");
  fixture::write_dbf(dir_ + "/1126/list.dbf", payroll_test::kListFields,
                     {list_rec("00001", "101", "180000.00", "168.00"), list_rec("00001", "400", "60000.00"),
                      list_rec("00001", "800", "72000.00"), list_rec("00002", "101", "150000.00", "168.00"),
                      list_rec("00002", "130", "6000.00", "", "10"), list_rec("00002", "800", "60000.00")});
  // Page "Расчёт заработной платы", its third line; the viewer left.
  EXPECT_EQ(run("DOWN DOWN ENTER DOWN DOWN ENTER SHOT ESC SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 1u);
  const std::string prn = cp866::to_utf8(fixture::file_bytes(dir_ + "/prsoz.prn"));
  // 10 000 above 240 000; October's base goes from 227 500 to 233 500.
  const std::string current = "\r\n  10000.00   10000.00          0          0          0            0\r\n";
  const std::string october = "\r\n   3500.00    3499.99          0          0          0            0\r\n";
  const auto first = prn.find(current);
  ASSERT_NE(first, std::string::npos) << prn;
  EXPECT_NE(prn.find(current, first + 1), std::string::npos) << "the second pass";
  EXPECT_NE(prn.find(october), std::string::npos) << prn;
  EXPECT_NE(prn.find("(для валовых расходов)"), std::string::npos);
  EXPECT_NE(g_shots[0].dump().find("Суммы превышения облагаемого дохода (свыше    230000.00 грн.)"), std::string::npos)
      << g_shots[0].dump();
}

}  // namespace
