// The menu line "Графики работы на месяц" end to end in the main program on
// a working directory made from the kit: a new schedule filled by its kind,
// a day of another marked as a holiday, a schedule deleted, and what the
// table and its index hold afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "kit/builder/kit_build.h"
#include "payroll/quv_main.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

using kit_screens::g_shots;
using kit_screens::trimmed;

class Schedules : public KitScreensTest {
 protected:
  // From the top page to the menu line, the second of the first page
  // "Кадры и графики работы", then the keys, then the end.
  void run_schedules(const std::string& keys) {
    EXPECT_EQ(run("ENTER DOWN ENTER " + keys + " SHIFT+F10"), 0);
  }
};

TEST_F(Schedules, AddEditAndDeleteThroughTheMenu) {
  run_schedules("SHOT "
      // F6: schedule 06 of kind 4, its month filled when Kdsm is left.
      "F6 6 ENTER \"Сменный 2 через 2, цех 3\" ENTER 4 ENTER \"11\" ENTER 2 ENTER 8 ENTER ENTER 0 ENTER SHOT ESC "
      // Enter on 01 (five up from the new 06), F10 on Monday the 2nd.
      "UP UP UP UP UP ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER F10 ENTER SHOT ESC "
      // F9 on 05, "Да", then Esc.
      "DOWN DOWN DOWN DOWN F9 RIGHT ENTER SHOT ESC");
  ASSERT_EQ(g_shots.size(), 4u);

  const test_console::KeptScreen& list = g_shots[0];
  EXPECT_EQ(trimmed(list.text(3, 20, 40)), "Графики работ на Ноябрь 2026 г.") << list.dump();
  EXPECT_NE(list.row(24).find("ESC - выход"), std::string::npos) << list.row(24);
  EXPECT_NE(list.row(24).find("F6 - ввод нового графика"), std::string::npos);
  EXPECT_NE(list.row(24).find("F9 - удалить"), std::string::npos);
  EXPECT_EQ(trimmed(list.text(6, 8, 40)), " 1 Пятидневка 8 ч");
  EXPECT_EQ(trimmed(list.text(11, 8, 40)), "11 Норма часов бригад");

  // The new schedule's calendar: November begins on a Sunday (row 17);
  // days 1 and 2 worked, 3 and 4 off.
  const test_console::KeptScreen& filled = g_shots[1];
  EXPECT_EQ(filled.text(17, 7, 9), "01  11.00") << filled.dump();
  EXPECT_EQ(filled.text(11, 19, 9), "02  11.00");
  EXPECT_EQ(filled.text(12, 19, 9), "03 ******");
  EXPECT_EQ(filled.text(19, 19, 2), "16");
  EXPECT_EQ(filled.text(19, 31, 6), "176.00");

  // The marked day, left, in the holiday colour; the totals grown.
  const test_console::KeptScreen& marked = g_shots[2];
  EXPECT_EQ(marked.text(11, 22, 6), "  8.00") << marked.dump();
  EXPECT_EQ(marked.attr(11, 22), spec_attribute("К/Ч+"_cp));
  EXPECT_EQ(marked.text(19, 52, 2), " 2");

  // The list after the deletion goes on with 06.
  const test_console::KeptScreen& after = g_shots[3];
  EXPECT_EQ(trimmed(after.text(6, 8, 40)), " 6 Сменный 2 через 2, цех 3") << after.dump();

  // The table: October as the kit has it, November without 05 and with 06;
  // nothing left marked deleted; the index holds every record by its key.
  const fixture::Contents c = fixture::read_dbf("sprav/grafik.dbf", true);
  auto at = [&](const fixture::Record& r, const char* name) {
    for (std::size_t i = 0; i < c.fields.size(); ++i)
      if (c.fields[i].name == name) return r.values[i];
    return std::string("?");
  };
  // October and November in table order (the earlier months' totals
  // stand between them and the new schedule).
  std::vector<std::string> keys;
  std::vector<fixture::Record> months;
  for (const fixture::Record& r : c.records) {
    EXPECT_FALSE(r.deleted);
    if (at(r, "Mes") != "10" && at(r, "Mes") != "11") continue;
    keys.push_back(at(r, "Mes") + "/" + at(r, "Ngraf"));
    months.push_back(r);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"10/ 1", "10/ 2", "10/ 3", "10/ 4", "10/ 5", "10/11", "11/ 1", "11/ 2",
                                            "11/ 3", "11/ 4", "11/11", "11/ 6"}));
  const fixture::Record& one = months[6];
  EXPECT_EQ(at(one, "S2"), " -8.00");
  EXPECT_EQ(at(one, "Prd"), " 2");
  EXPECT_EQ(at(one, "Prs"), " 16.00");
  EXPECT_EQ(at(one, "Sasy"), "168.00");
  const fixture::Record& six = months[11];
  EXPECT_EQ(cp866::to_utf8(trimmed(at(six, "Naim"))), "Сменный 2 через 2, цех 3");
  EXPECT_EQ(at(six, "God"), "2026");
  EXPECT_EQ(at(six, "Typ"), "4");
  EXPECT_EQ(at(six, "Tarif"), "11.00");
  EXPECT_EQ(at(six, "S1"), " 11.00");
  EXPECT_EQ(at(six, "S3"), " 50.00");
  EXPECT_EQ(at(six, "S30"), " 11.00");
  EXPECT_EQ(at(six, "S31"), "      ");
  EXPECT_EQ(at(six, "Dni"), "16");
  EXPECT_EQ(at(six, "Sasy"), "176.00");

  ntx_check::Expect e;
  e.records = static_cast<std::int32_t>(c.records.size());
  e.key_of = [&](std::int32_t n) {
    const fixture::Record& r = c.records.at(static_cast<std::size_t>(n - 1));
    std::string num = at(r, "Ngraf");
    for (char& ch : num)
      if (ch == ' ') ch = '0';
    return at(r, "God") + at(r, "Mes") + num;
  };
  e.allow_empty_pages = true;
  e.every_page_reachable = false;
  const ntx_check::Report rep = ntx_check::validate("sprav/grafik.ntx", e);
  EXPECT_TRUE(rep.ok()) << rep.summary();
}

TEST_F(Schedules, MonthWithoutSchedulesSaysSo) {
  Dbfuse("sprav\\grafik", nullptr, nullptr, 0);
  for (std::int32_t n = 7; n <= 12; ++n) {
    Dbfgo(n);
    Putfld("Mes", 0, "09");
    Dbfwrite();
  }
  Dbf_close(nullptr);
  run_schedules("SHOT SPACE SHOT");
  ASSERT_EQ(g_shots.size(), 2u);
  const test_console::KeptScreen& box = g_shots[0];
  const std::string all = box.dump();
  EXPECT_NE(all.find("Нет графиков на заданный месяц/год"), std::string::npos) << all;
  EXPECT_NE(all.find("Вызывайте программиста !"), std::string::npos);
  int row = -1, col = -1;
  for (int r = 0; r < 25 && row < 0; ++r)
    for (int k = 0; k + 12 <= 80; ++k)
      if (box.text(r, k, 12) == "Нет графиков") {
        row = r;
        col = k;
        break;
      }
  ASSERT_GE(row, 0);
  EXPECT_EQ(box.attr(row, col), spec_attribute("Ж/С+"_cp));
  EXPECT_NE(box.row(row + 1).find("Вызывайте программиста !"), std::string::npos);
  // The key puts the menu back.
  EXPECT_EQ(g_shots[1].dump().find("Нет графиков"), std::string::npos);
  EXPECT_NE(g_shots[1].dump().find("Графики работы на месяц"), std::string::npos) << g_shots[1].dump();
}

}  // namespace
