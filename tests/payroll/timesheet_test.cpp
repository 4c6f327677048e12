// The day marks of the timesheet and of the work orders: the days an absence
// covers, the recounts of a timesheet record and of an order row, and the
// employee's codes carried into the timesheet and every order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/money.h"
#include "tests/payroll/timesheet_fixture.h"
#include "table/ntx_nav.h"

namespace {

class DayMarks : public KitMonthTest {};

TEST_F(DayMarks, TheDaysAnAbsenceCoversInTheMonth) {
  struct Case {
    int mes, god;
    const char *datn, *datk;
    int first, last;
  };
  const std::vector<Case> cases = {
      {11, 2026, "20261025", "20261103", 1, 3},    // from the month before
      {11, 2026, "20261128", "20261205", 28, 31},  // into the next month: day 31 too
      {1, 2027, "20261231", "20270102", 1, 2},     // over the turn of the year
      {11, 2026, "20261109", "20261122", 9, 22},
      {11, 2026, "20261001", "20261030", 1, 0},    // wholly before: none
      {11, 2026, "20261201", "20261203", 1, 0},    // wholly after: none
  };
  for (const Case& c : cases) {
    cur_mes = static_cast<std::int16_t>(c.mes);
    cur_god = static_cast<std::int16_t>(c.god);
    const day_span s = absence_days(c.datn, c.datk);
    EXPECT_EQ(s.first, c.first) << c.datn << " " << c.datk;
    EXPECT_EQ(s.last, c.last) << c.datn << " " << c.datk;
  }
}

TEST_F(DayMarks, TabsumCountsHoursAndDaysBelowFifty) {
  Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
  Dbfblank();
  const char* const marks[] = {"  8.00", " -8.00", " 54.00", " 50.00", "      "};
  for (int d = 0; d < 5; ++d) Putfld("", Fldnum("S01") + d, marks[d]);
  Dbfappend();
  tabsum(nullptr);
  Dbf_close(nullptr);
  Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
  EXPECT_EQ(std::string(Getfld("Fch", 0)), " 16.00");
  EXPECT_EQ(std::string(Getfld("Fdni", 0)), " 2");
}

// A schedule element: the number, nine leading fields, then 31 day values.
std::string element(const std::string& ngraf, const std::vector<std::string>& days) {
  std::string e = ngraf + "*";
  for (int i = 0; i < 9; ++i) e += "*";
  for (int d = 0; d < 31; ++d) e += (d < static_cast<int>(days.size()) ? days[static_cast<std::size_t>(d)] : "") + "*";
  return e;
}

TEST_F(DayMarks, NarsumCountsHolidayHoursAmongTheHoursWorked) {
  M_ASIZE(graf_days, 0);
  M_ASIZE(graf_evening, 0);
  M_ASIZE(graf_night, 0);
  M_AADD(graf_days, element(" 3", {" 8.00", " 8.00", " 8.00"}));
  M_AADD(graf_evening, element(" 3", {" 2.00", " 2.00", " 2.00"}));
  M_AADD(graf_night, element(" 3", {" 8.00", " 8.00", " 8.00"}));
  struct Case {
    const char* graf;
    const char *c102f, *c280, *c282, *c228;
  };
  const std::vector<Case> cases = {
      {" 3", "12.00", "4.00", "16.00", "4.00"},  // evening and night hours of days 1-2 only
      {" 9", "12.00", "", "", "4.00"},           // a schedule the month lacks: none
  };
  Dbfuse("1126\\gn011", nullptr, nullptr, 0);
  for (const Case& c : cases) {
    Dbfblank();
    Putfld("Tn", 0, " 9999");
    Putfld("Graf", 0, c.graf);
    Putfld("C1", 0, "  8.00");
    Putfld("C2", 0, " -4.00");
    Putfld("C3", 0, " 60.00");
    Dbfappend();
    narsum();
    std::string v;
    EXPECT_EQ(alltrim(v = Getfld("C102F", 0)), c.c102f) << c.graf;
    EXPECT_EQ(alltrim(v = Getfld("C280", 0)), c.c280) << c.graf;
    EXPECT_EQ(alltrim(v = Getfld("C282", 0)), c.c282) << c.graf;
    EXPECT_EQ(alltrim(v = Getfld("C228", 0)), c.c228) << c.graf;
  }
}

class OtmZam : public KitMonthTest {
 protected:
  void SetUp() override {
    KitMonthTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    graf_lists_load();
  }
};

TEST_F(OtmZam, AnEmptyCodeGivesTheScheduleBackOnlyOnAnAbsenceDay) {
  ASSERT_EQ(tabwyx_build(), 0);
  // 1014, schedule 03: 54 on days 9-22 from the kit's vacation.
  Row before = timesheet_of("01014");
  ASSERT_EQ(before.days[9], "54.00");
  ASSERT_EQ(before.days[6], "50.00");
  ASSERT_EQ(before.days[23], "8.00");
  // No code at all: days 9-22 take the schedule's values; days off and hours stay.
  otm_zam("01014", codes());
  Row after = timesheet_of("01014");
  EXPECT_EQ(after.days[9], "8.00");
  EXPECT_EQ(after.days[11], "50.00");  // the schedule's day off
  EXPECT_EQ(after.days[6], "50.00");
  EXPECT_EQ(after.days[23], "8.00");
  EXPECT_EQ(after.field("Fch"), "184.00");
  EXPECT_EQ(after.field("Fdni"), "23");
  // The order row of 1014 in 01-1 follows, its hours recounted.
  Row row = order_row("gn011", "01014");
  EXPECT_EQ(row.days[9], "8.00");
  EXPECT_EQ(row.days[6], "50.00");
  EXPECT_EQ(row.field("C102F"), "184.00");
  EXPECT_EQ(row.field("C280"), "28.00");
  EXPECT_EQ(row.field("C282"), "64.00");
  EXPECT_EQ(cur_area, nullptr);
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
}

TEST_F(OtmZam, RowsOfEveryOrderChangeAndHeadingRowsOpenNothing) {
  // 1023 works in orders 01-1 and 02-1; a heading row of fsprav names
  // section 5, brigade 1, whose order must not be opened through it.
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfblank();
  Putfld("Kodp", 0, "1");
  Putfld("Uch", 0, " 5");
  Putfld("Brig", 0, "1");
  Dbfappend();
  Dbf_close(nullptr);
  // Order 05-1 has a row of 1023 that only the heading row would reach.
  Dbfuse("gnar_s", nullptr, nullptr, 0);
  cpstruct("1126\\gn051");
  Dbf_close(nullptr);
  Dbfuse("1126\\gn051", nullptr, nullptr, 0);
  Dbfblank();
  Putfld("Tn", 0, " 1023");
  Putfld("Graf", 0, " 2");
  Dbfappend();
  Dbf_close(nullptr);
  // Kept as the timesheet table is: the record of the caller stays current.
  Dbfuse("unik", nullptr, nullptr, 0);
  T_obl* const own = cur_area;

  otm_zam("01023", codes(16, 20, "57"));
  EXPECT_EQ(cur_area, own);
  for (const char* file : {"gn011", "gn021"}) {
    Row row = order_row(file, "01023");
    ASSERT_TRUE(row.found) << file;
    EXPECT_EQ(row.days[16], "57.00") << file;
    EXPECT_EQ(row.days[20], "57.00") << file;
    EXPECT_EQ(row.days[15], "") << file;  // no code, no absence: the blank stays
  }
  EXPECT_EQ(order_row("gn011", "01023").field("C102F"), "16.00");
  EXPECT_EQ(order_row("gn051", "01023").days[16], "");
  // The timesheet is empty (not built yet): only the orders changed.
  EXPECT_EQ(fixture::read_dbf("1126/tabwyx.dbf").records.size(), 0u);
}

TEST_F(OtmZam, AMissingOrderFileIsPassedOver) {
  std::remove("1126/gn021.dbf");
  otm_zam("01023", codes(16, 20, "57"));
  EXPECT_EQ(order_row("gn011", "01023").days[16], "57.00");
  EXPECT_FALSE(fixture::read_dbf("1126/fsprav.dbf").records.empty());
}

}  // namespace
