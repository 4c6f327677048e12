// The menu lines of the bases of vacation and average pay and of the pay by
// average earnings end to end in the main program on a working directory
// made from the kit of November 2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "platform/speaker.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using kit_screens::g_shots;

class Bases : public KitScreensTest {
 protected:
  // The menu page "Отпуска, больничные, средний заработок", its line n.
  void run_line(int n, const std::string& keys) {
    std::string down;
    for (int i = 1; i < n; ++i) down += "DOWN ";
    EXPECT_EQ(run("DOWN DOWN DOWN DOWN ENTER " + down + "ENTER " + keys + " SHIFT+F10"), 0);
  }
  // Field f of record rec of a month table, without trailing blanks.
  static std::string stored(const std::string& table, std::size_t rec, const std::string& f) {
    return kit_screens::trimmed(kit_screens::stored_field("1126/" + table + ".dbf", rec, f));
  }
  static int beeps() {
    int n = 0;
    for (const platform::Tone& t : platform::recorded_tones()) n += t.freq == 700 && t.ms == 25;
    return n;
  }
};

TEST_F(Bases, TheVacationBaseMovesByMonthsAndPicksAnEmployee) {
  // From the first month's mark down to the last month's and once more,
  // which stays; a mark typed there belongs to October. Up in the first
  // row stays too.
  std::string downs;
  for (int i = 0; i < 12; ++i) downs += "DOWN ";
  run_line(4, "UP \"1\" F2 " + downs + "\"1\" F2 F3 DOWN ENTER SHOT F3 DOWN DOWN ESC SHOT ESC");
  EXPECT_EQ(stored("botp1", 1, "Pisk1"), "1");
  EXPECT_EQ(stored("botp1", 1, "Pisk12"), "1");
  EXPECT_EQ(stored("botp1", 1, "Pisk11"), "");
  EXPECT_GE(beeps(), 2);
  // F3 with Enter shows the employee chosen; with Esc, after the list went
  // further, still that one.
  ASSERT_EQ(g_shots.size(), 2u);
  for (const test_console::KeptScreen& s : g_shots) {
    EXPECT_EQ(s.text(4, 3, 26), "Таб.N  1002  Морозова Е.Н.") << s.dump();
    EXPECT_EQ(s.text(8, 5, 50), " Ноябрь   2025" + std::string(12, ' ') + " 150000.00      45000.00") << s.dump();
  }
}

TEST_F(Bases, TheAverageEarningsAndSickPayBasesShowTheirMonths) {
  run_line(5, "SHOT PGDOWN SHOT ESC DOWN ENTER SHOT ESC");
  ASSERT_EQ(g_shots.size(), 3u);
  const test_console::KeptScreen& first = g_shots[0];
  EXPECT_NE(first.row(2).find("База для расчёта среднего заработка"), std::string::npos) << first.dump();
  EXPECT_EQ(first.text(4, 3, 30), "Таб.N  1001     Белов Н.И.    ") << first.dump();
  EXPECT_EQ(first.text(8, 3, 49), " Сентябрь 2026    176.0    180000.00     54000.00") << first.dump();
  EXPECT_EQ(first.text(9, 3, 49), " Октябрь  2026    176.0    180000.00     45000.00") << first.dump();
  // PgDn: the next employee under the same months.
  const test_console::KeptScreen& next = g_shots[1];
  EXPECT_EQ(next.text(4, 3, 30), "Таб.N  1002     Морозова Е.Н. ") << next.dump();
  EXPECT_EQ(next.text(8, 3, 49), " Сентябрь 2026    176.0    150000.00     45000.00") << next.dump();

  const test_console::KeptScreen& sick = g_shots[2];
  EXPECT_NE(sick.row(2).find("База для больничных листов"), std::string::npos) << sick.dump();
  const char* const months[] = {" Май      2026", " Июнь     2026", " Июль     2026",
                                " Август   2026", " Сентябрь 2026", " Октябрь  2026"};
  const char* const hours[] = {"152.0", "168.0", "184.0", "168.0", "176.0", "176.0"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sick.text(6 + i, 3, 14), months[i]) << sick.dump();
    EXPECT_EQ(sick.text(6 + i, 33, 19), " 180000.00    " + std::string(hours[i])) << sick.dump();
  }
}

TEST_F(Bases, TheAbsencesPaidByAverageEarningsShowTheEmployeesBase) {
  // Васильев (00017) has no base in this directory.
  fixture::Contents base = fixture::read_dbf("1126/bsred1.dbf");
  std::vector<fixture::Record> kept;
  for (const fixture::Record& r : base.records)
    if (r.values.at(0) != "00017") kept.push_back(r);
  ASSERT_EQ(kept.size() + 1, base.records.size());
  fixture::write_dbf("1126/bsred1.dbf", base.fields, kept);

  run_line(3, "SHOT F9 F4 F8 F6 SHOT F5 SHOT ESC DOWN F5 SHOT ESC");
  ASSERT_EQ(g_shots.size(), 4u);
  const test_console::KeptScreen& list = g_shots[0];
  EXPECT_NE(list.row(2).find("Оплата по среднему заработку"), std::string::npos) << list.dump();
  EXPECT_EQ(list.text(6, 1, 76),
            " 1005 Лебедева И.А.        23/11/2026 27/11/2026 60  300  40.00             ")
      << list.dump();
  EXPECT_EQ(list.text(8, 1, 76),
            " 1006 Захарова М.С.        24/11/2026 25/11/2026 62  300  16.00 1    5000.00")
      << list.dump();
  EXPECT_EQ(list.text(9, 1, 5), "     ") << "only the absences paid by average earnings";
  EXPECT_NE(list.row(24).find("F2-расчёт и протокол"), std::string::npos) << list.dump();
  EXPECT_EQ(list.row(24).find("F9"), std::string::npos) << list.dump();

  // F9, F4, F8 and F6 do nothing: the same list, the same absences.
  const test_console::KeptScreen& after = g_shots[1];
  for (int r = 4; r <= 9; ++r) EXPECT_EQ(after.row(r), list.row(r)) << after.dump();
  EXPECT_EQ(fixture::read_dbf("1126/boplat.dbf").records.size(), 11u);

  // F5 on Лебедева: her base of September and October.
  const test_console::KeptScreen& view = g_shots[2];
  EXPECT_NE(view.row(2).find("Расчётная база по среднему заработку"), std::string::npos) << view.dump();
  EXPECT_EQ(view.text(4, 3, 30), "Таб.N 1005      Лебедева И.А. ") << view.dump();
  EXPECT_EQ(view.text(8, 3, 49), " Сентябрь 2026    176.0     85000.00     25500.00") << view.dump();
  EXPECT_EQ(view.text(9, 3, 49), " Октябрь  2026    176.0     85000.00     21250.00") << view.dump();

  // F5 on Васильев: the message, no view.
  const test_console::KeptScreen& none = g_shots[3];
  EXPECT_EQ(none.text(23, 0, 34), "Нет расчетной базы по табельному! ") << none.dump();
  EXPECT_NE(none.row(2).find("Оплата по среднему заработку"), std::string::npos) << none.dump();
  EXPECT_EQ(none.row(2).find("Расчётная база"), std::string::npos) << none.dump();
}

TEST_F(Bases, F2ComputesTheBusinessTripAndShowsItsProtocol) {
  run_line(3, "F2 SHOT ESC SHOT ESC");
  ASSERT_EQ(g_shots.size(), 2u);
  // Лебедева's 40 hours at her average of September and October:
  // 216750.00 over 352 hours, 615.7670 an hour.
  const test_console::KeptScreen& viewer = g_shots[0];
  EXPECT_EQ(viewer.text(2, 6, 68), "Протокол расчета по средней з/плате за  Ноябрь 2026 oт 21/12/2026 г.")
      << viewer.dump();
  EXPECT_EQ(viewer.text(7, 6, 71), " 1005 Лебедева И.А.        300 40.00  24630.68  23-27  216750.00  352.0")
      << viewer.dump();
  EXPECT_EQ(stored("boplat", 3, "Sum1"), "  24630.68");
  const std::string line = "\r\n      1005 Лебедева И.А.        300 40.00  24630.68  23-27  216750.00  352.0 615.7670"_cp;
  const std::string first = fixture::file_bytes("1126/rassred.prn");
  EXPECT_EQ(first.find("\x1b(27001\x1b(s0b12.00H\x1b&l5Z\x1b&l6d4099T\r\n     Протокол расчета по средней"_cp), 0u);
  EXPECT_EQ(first.size() - line.size(), first.find(line)) << "the record's line ends the file";
  // Back in the list, the sum shown.
  EXPECT_EQ(g_shots[1].text(6, 67, 10), "  24630.68") << g_shots[1].dump();

  // Захарова's fixed sum is kept, and a new protocol file holds her record
  // alone.
  run_line(3, "DOWN DOWN F2 ESC ESC");
  EXPECT_EQ(stored("boplat", 8, "Sum1"), "   5000.00");
  const std::string prn = fixture::file_bytes("1126/rassred.prn");
  EXPECT_EQ(prn.find(" 1005 "), std::string::npos);
  EXPECT_NE(prn.find("\r\n      1006 Захарова М.С.        300 16.00    5000.00  24-25"_cp), std::string::npos) << prn;
}

}  // namespace
