// The extra keys of the schedule, timesheet and signature-list forms from the
// main program's menu, on a working directory made from the kit: what the
// screens show and what the tables hold afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/payroll/kit_program_fixture.h"

namespace {

using kit_screens::g_shots;
using kit_screens::stored_field;
using kit_screens::trimmed;

class FormKeysMenu : public KitScreensTest {};

// Schedule 01 of November 2026 in grafik (October's schedules come first).
std::size_t schedule_record(const std::string& ngraf) {
  const fixture::Contents c = fixture::read_dbf("sprav/grafik.dbf");
  for (std::size_t r = 1; r <= c.records.size(); ++r)
    if (stored_field("sprav/grafik.dbf", r, "God") == "2026" && stored_field("sprav/grafik.dbf", r, "Mes") == "11" &&
        stored_field("sprav/grafik.dbf", r, "Ngraf") == ngraf)
      return r;
  return 0;
}

TEST_F(FormKeysMenu, TheEveningAndNightHoursOfASchedule) {
  EXPECT_EQ(run("ENTER DOWN ENTER "  // Графики работы на месяц
                "ENTER "             // schedule 01
                "ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER "  // from Naim on, past S2
                "F3 SHOT 3 ENTER "  // the evening hours of day 2
                "F3 SHOT 1 ENTER "  // the night hours of day 2
                "F3 SHOT "          // back in the schedule
                "ESC ESC ESC SHIFT+F10"),
            0);
  ASSERT_EQ(g_shots.size(), 3u);
  EXPECT_EQ(g_shots[0].text(5, 28, 26), " Вечерние часы по графику ") << g_shots[0].dump();
  EXPECT_EQ(g_shots[1].text(5, 28, 24), " Ночные часы по графику ") << g_shots[1].dump();
  EXPECT_EQ(g_shots[2].text(5, 28, 24), " График работы на месяц ") << g_shots[2].dump();
  // The views over the days of the schedule: day 2 is a Monday (row 11).
  EXPECT_EQ(g_shots[2].text(11, 19, 9), "02   8.00") << g_shots[2].dump();
  const std::size_t r = schedule_record(" 1");
  ASSERT_GT(r, 0u);
  EXPECT_EQ(trimmed(stored_field("sprav/grafik.dbf", r, "V2")), "  3.00");
  EXPECT_EQ(trimmed(stored_field("sprav/grafik.dbf", r, "N2")), "  1.00");
  EXPECT_EQ(trimmed(stored_field("sprav/grafik.dbf", r, "Vecher")), "  3.00");
  EXPECT_EQ(trimmed(stored_field("sprav/grafik.dbf", r, "Sm2s")), "  1.00");
}

TEST_F(FormKeysMenu, F3InTheTimesheetTakesACard) {
  EXPECT_EQ(run("DOWN ENTER ENTER "  // Табель выходов, built
                "DOWN F3 DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER SHOT "  // row 2 := 1014
                "ESC ESC SHIFT+F10"),
            0);
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(6, 0, 48), "║ 1014 Смирнов А.Н.     03 184.00 23 184.00 23  ") << g_shots[0].dump();
  EXPECT_NE(g_shots[0].row(24).find("F3-из карточки"), std::string::npos) << g_shots[0].row(24);
  EXPECT_EQ(trimmed(stored_field("1126/tabwyx.dbf", 2, "Tab_n")), " 1014");
  EXPECT_EQ(stored_field("1126/tabwyx.dbf", 2, "Klus"), "00014");
  EXPECT_EQ(stored_field("1126/tabwyx.dbf", 2, "Nch"), "184.00");
  EXPECT_EQ(stored_field("1126/tabwyx.dbf", 2, "S04"), " -8.00");
}

TEST_F(FormKeysMenu, TheSignatureListsFromTheReferencePage) {
  EXPECT_EQ(run("DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER "  // Справочники
                "DOWN DOWN DOWN DOWN DOWN ENTER SHOT "                // Списки подписей
                "DOWN F3 DOWN ENTER SHOT ESC SHOT "                  // 2 removed from "tabel"
                "ESC ESC SHIFT+F10"),
            0);
  ASSERT_EQ(g_shots.size(), 3u);
  EXPECT_NE(g_shots[0].dump().find("Списки подписей"), std::string::npos) << g_shots[0].dump();
  EXPECT_EQ(trimmed(g_shots[0].text(7, 3, 30)), "tabel                 2,3,") << g_shots[0].dump();
  EXPECT_EQ(g_shots[1].text(4, 11, 32), "Экономист по труду Лебедева И.А.") << g_shots[1].dump();
  EXPECT_EQ(trimmed(g_shots[2].text(7, 3, 30)), "tabel                 3,") << g_shots[2].dump();
  EXPECT_EQ(trimmed(stored_field("sprav/s_wyxfio.dbf", 2, "Spisok")), "3,");
  EXPECT_EQ(trimmed(stored_field("sprav/s_wyxfio.dbf", 1, "Spisok")), "1,2,3,");
}

}  // namespace
