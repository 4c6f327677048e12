// The timesheet and the absences from the main program's menu over the
// kit's November 2026: the timesheet built by its menu line, an absence
// added through the absence form and deleted again, the timesheet and the
// work order following each change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"
#include "tests/payroll/kit_program_fixture.h"

namespace {

// Day d of the record of a personnel number in a table of the month, read
// in an area of its own; the program's current area stays current.
std::string day_of(const std::string& table, const std::string& number, int d) {
  T_obl* const current = cur_area;
  const std::string path = "1126\\" + table;
  const bool timesheet = table == "tabwyx";
  Dbfuse(path, (path + "k").c_str(), timesheet ? "Tab_n" : "Tn", 0);
  std::string v = "?";
  if (Ntxfind(number, 1) == 1) {
    v = Getfld("", Fldnum(timesheet ? "S01" : "C1") + d - 1);
    alltrim(v);
  }
  Dbf_close(nullptr);
  Dbfselect_area(current);
  return v;
}

// At each SHOT: the screen, and day 3 of 1013 in the timesheet and in
// order 01-1 (empty while the timesheet is not there).
struct Shot {
  test_console::KeptScreen screen;
  std::string timesheet, order;
};
std::vector<Shot> g_shots;
void shot() {
  Shot s{test_console::screen_now(), "", day_of("gn011", "01013", 3)};
  if (fixture::read_dbf("1126/tabwyx.dbf").records.size() > 0) s.timesheet = day_of("tabwyx", "01013", 3);
  g_shots.push_back(s);
}

bool shows(const Shot& s, const std::string& text) { return s.screen.dump().find(text) != std::string::npos; }

class TimesheetMenu : public KitProgramTest {
 protected:
  void SetUp() override {
    KitProgramTest::SetUp();
    g_shots.clear();
    start_in_kit(shot);
  }
};

TEST_F(TimesheetMenu, BuildFromTheMenuThenAddAndDeleteAnAbsence) {
  const int rc = run(
      "DOWN ENTER "                 // Табель и отсутствия
      "ENTER SHOT ESC "           // 0: Табель выходов, built and shown
      "DOWN DOWN ENTER SHOT "     // 1: Отсутствия на работе
      "F6 \"1013\" ENTER ENTER \"02/11/2026\" ENTER \"04/11/2026\" ENTER \"нн\" F2 SHOT "  // 2: written
      "F6 F9 RIGHT ENTER SHOT "   // 3: deleted
      "ESC ESC SHIFT+F10");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_shots.size(), 4u);

  // The timesheet of the cards in Tab_n order, from its first card.
  EXPECT_TRUE(shows(g_shots[0], "Табель выходов")) << g_shots[0].screen.dump();
  EXPECT_EQ(g_shots[0].screen.text(5, 0, 55), "║ 1001 Белов Н.И.       01 168.00 21 168.00 21  50.00  ");
  EXPECT_EQ(g_shots[0].screen.text(15, 0, 48), "║ 1014 Смирнов А.Н.     03 184.00 23 104.00 13  ");
  EXPECT_EQ(g_shots[0].timesheet, "8.00");
  // The absences, among them the kit's vacation of Смирнов.
  EXPECT_EQ(g_shots[1].screen.text(7, 1, 50), "║ 1014 Смирнов А.Н.   09/11/2026 22/11/2026 ОТ    ");
  // Written: the code set from the short name, the days in the timesheet
  // and in the order.
  EXPECT_EQ(g_shots[2].screen.text(23, 0, 10), "Записано !");
  EXPECT_EQ(g_shots[2].timesheet, "58.00");
  EXPECT_EQ(g_shots[2].order, "58.00");
  // Deleted: the schedule's hours are back in both.
  EXPECT_EQ(g_shots[3].timesheet, "8.00");
  EXPECT_EQ(g_shots[3].order, "8.00");
  EXPECT_FALSE(shows(g_shots[3], "1013 Иванов П.С.")) << g_shots[3].screen.dump();
  // The kit's absences in the built timesheet: Смирнов's vacation and
  // Павлов's illness from October.
  EXPECT_EQ(day_of("tabwyx", "01014", 9), "54.00");
  EXPECT_EQ(day_of("tabwyx", "01014", 22), "54.00");
  EXPECT_EQ(day_of("tabwyx", "01034", 1), "57.00");
  EXPECT_EQ(day_of("tabwyx", "01034", 3), "57.00");
  EXPECT_EQ(day_of("tabwyx", "01034", 4), "50.00");
  // The absences are packed at the end; the kit's stay.
  const fixture::Contents absences = fixture::read_dbf("1126/boplat.dbf");
  for (const fixture::Record& r : absences.records) EXPECT_NE(r.values[0], " 1013");
  EXPECT_GE(absences.records.size(), 6u);
}

}  // namespace
