// The menu page "Аванс" end to end on a working directory made from the kit:
// the advances form with F5, then the payment statement.
#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

std::vector<test_console::KeptScreen> g_shots;
void shot() { g_shots.push_back(test_console::screen_now()); }

class AdvancesMenu : public KitProgramTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_shots.clear();
    start_in_kit(shot);
  }
};

// The card of a personnel number in the month's cards.
const fixture::Record& card(const fixture::Contents& kart, const std::string& tab_n) {
  for (const fixture::Record& r : kart.records)
    if (r.values[0].find(tab_n) != std::string::npos) return r;
  static const fixture::Record none;
  ADD_FAILURE() << "no card " << tab_n;
  return none;
}

TEST_F(AdvancesMenu, F5ComputesTheAdvancesAndTheStatementPaysThem) {
  // Page "Аванс": "Ввод аванса", F5, Esc; "Ведомость на аванс", its viewer
  // left with Esc.
  EXPECT_EQ(run("DOWN DOWN DOWN DOWN DOWN ENTER ENTER F5 SHOT ESC DOWN ENTER SHOT ESC SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 2u);

  const fixture::Contents kart = fixture::read_dbf(dir_ + "/1126/kart1.dbf");
  int ravans = -1, savans = -1;
  for (std::size_t i = 0; i < kart.fields.size(); ++i) {
    if (kart.fields[i].name == "Ravans") ravans = static_cast<int>(i);
    if (kart.fields[i].name == "Savans") savans = static_cast<int>(i);
  }
  ASSERT_GE(ravans, 0);
  ASSERT_GE(savans, 0);
  // The director: a salary of 180 000, 40 % of it.
  EXPECT_EQ(card(kart, "1001").values[ravans], "  72000.00");
  EXPECT_EQ(card(kart, "1001").values[savans], "  72000.00");
  // A turner of grid 1, grade 5 (264.00) on schedule 3 (184 hours).
  EXPECT_EQ(card(kart, "1012").values[ravans], "  19430.40");
  EXPECT_EQ(card(kart, "1012").values[savans], "  19430.00");

  // The form after F5 shows the computed advances.
  const test_console::KeptScreen& form = g_shots[0];
  EXPECT_NE(form.dump().find("72000.00"), std::string::npos) << form.dump();
  EXPECT_EQ(form.row(23), std::string(80, ' '));

  // The statement names the director with his advance.
  const std::string prn = fixture::file_bytes(dir_ + "/avans.prn");
  EXPECT_NE(prn.find(cp866::from_utf8("Белов Н.И." + std::string(15, ' ') + "72000.00")), std::string::npos);
  const test_console::KeptScreen& viewer = g_shots[1];
  EXPECT_NE(viewer.dump().find("Платежная ведомость на аванс за  Ноябрь месяц  2026 года."), std::string::npos)
      << viewer.dump();
}

}  // namespace
