// The vacation pay from the menu of the main program, end to end on a
// working directory made from the kit of November 2026.
#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using kit_screens::g_shots;

class VacationMenu : public KitScreensTest {
 protected:
  // "Расчёт отпускных", the first line of the page "Отпуска, больничные,
  // средний заработок".
  void run_vacations(const std::string& keys) {
    EXPECT_EQ(run("DOWN DOWN DOWN DOWN ENTER ENTER " + keys + " SHIFT+F10"), 0);
  }
  static std::string stored(std::size_t rec, const std::string& f) {
    return kit_screens::stored_field("1126/boplat.dbf", rec, f);
  }
};

TEST_F(VacationMenu, F2ComputesTheVacationIntoDecemberAndShowsItsProtocol) {
  // Соколова's vacation of 16 November to 13 December, the second of the
  // month's vacations; her twelve months of 586872.00 and 173527.20.
  run_vacations("PGDOWN F2 SHOT ESC SHOT F5 SHOT ESC F9 F4 F8 SHOT ESC");
  ASSERT_EQ(g_shots.size(), 4u);
  const std::string first_line =
      "      1012 Соколова Е.В.        210 11   15  25037.20 16.11-13.12  586872.00   12  1669.1468";
  const test_console::KeptScreen& viewer = g_shots[0];
  EXPECT_EQ(viewer.text(2, 6, 66), "Протокол расчета отпускных сумм за  Ноябрь 2026г. oт 21/12/2026 г.") << viewer.dump();
  // The viewer's window ends before the line does.
  EXPECT_EQ(viewer.text(7, 1, 78), "      1012 Соколова Е.В.        210 11   15  25037.20 16.11-13.12  586872.00  ")
      << viewer.dump();

  const std::string indent = "\r\n" + std::string(32, ' ');
  const std::string prn = fixture::file_bytes("1126/rasotp.prn");
  const std::string lines = "\r\n"_cp + cp866::from_utf8(first_line) + indent + "211 11        7403.04" +
                            std::string(14, ' ') + "173527.20" + std::string(8, ' ') + "493.5358" + indent +
                            "212 11       63366.60" + indent + "210 12   13  21698.91 " + indent + "211 12        6415.97" +
                            "\r\n     ----- ------------------- ---- --- --- --------- ----------- ---------- ------ --------";
  EXPECT_EQ(prn.find("\x1b(27001\x1b(s0b12.00H\x1b&l5Z\x1b&l6d4099T\r\n     Протокол расчета отпускных сумм"_cp), 0u);
  ASSERT_GE(prn.size(), lines.size());
  EXPECT_EQ(prn.substr(prn.size() - lines.size()), lines) << "the record's lines end the file";

  const struct {
    const char* field;
    const char* value;
  } want[] = {{"Kld1", "15"},          {"Kld2", "13"},          {"Kld3", "  "},          {"Kolmes", "12"},
              {"Mesr", "11"},          {"BO1", "210"},          {"Bo2", "211"},          {"Bo3", "212"},
              {"Bo4", "213"},          {"Sum1", "  25037.20"},  {"Sum1d", "   7403.04"}, {"Sum2", "  21698.91"},
              {"Sum2d", "   6415.97"}, {"Sum3", "          "},  {"Sumk", "          "},  {"Sump", "  63366.60"}};
  for (const auto& w : want) EXPECT_EQ(stored(9, w.field), w.value) << w.field;

  // Back in the form: the days and sums shown.
  const test_console::KeptScreen& form = g_shots[1];
  EXPECT_EQ(form.text(4, 3, 49), "Табельный номер    1012      Ф.И.О. Соколова Е.В.") << form.dump();
  EXPECT_EQ(form.text(8, 3, 28), "Дней по месяцам   15  13    ") << form.dump();
  EXPECT_EQ(form.text(15, 21, 31), "210      25037.20      21698.91") << form.dump();
  EXPECT_EQ(form.text(17, 21, 17), "212      63366.60") << form.dump();
  EXPECT_NE(form.row(24).find("F2-расчёт и протокол"), std::string::npos) << form.dump();
  EXPECT_NE(form.row(24).find("F5-база работника"), std::string::npos) << form.dump();
  EXPECT_EQ(form.row(24).find("F9"), std::string::npos) << form.dump();

  // F5: her base, November 2025 to October 2026.
  const test_console::KeptScreen& base = g_shots[2];
  EXPECT_NE(base.row(2).find("База для отпускных работника"), std::string::npos) << base.dump();
  EXPECT_EQ(base.text(5, 3, 29), "Таб.N 1012      Соколова Е.В.") << base.dump();
  EXPECT_EQ(base.text(8, 5, 52), " Ноябрь   2025" + std::string(16, ' ') + "46200.00      13860.00") << base.dump();
  EXPECT_EQ(base.text(19, 5, 52), " Октябрь  2026" + std::string(16, ' ') + "50688.00      12672.00") << base.dump();

  // F9, F4 and F8 do nothing: the same vacation, every absence kept.
  const test_console::KeptScreen& after = g_shots[3];
  for (int r = 2; r <= 22; ++r) EXPECT_EQ(after.row(r), form.row(r)) << after.dump();
  EXPECT_EQ(fixture::read_dbf("1126/boplat.dbf").records.size(), 11u);
  EXPECT_EQ(stored(9, "Tn"), " 1012");
}

TEST_F(VacationMenu, TheVacationWithoutAidAndTheCompensationOfADismissedEmployee) {
  // Попов's vacation of five days (no aid), then Белова's compensation of
  // 14 days, which has no dates and so no days: a protocol file each.
  run_vacations("PGDOWN PGDOWN F2 ESC ESC");
  EXPECT_EQ(stored(10, "Kld1"), "05");
  EXPECT_EQ(stored(10, "Sum1"), "   6891.55");
  EXPECT_EQ(stored(10, "Sum1d"), "   2037.71");
  EXPECT_EQ(stored(10, "Sump"), std::string(10, ' '));
  EXPECT_EQ(fixture::file_bytes("1126/rasotp.prn").find(" 212 11 "), std::string::npos);

  run_vacations("PGDOWN PGDOWN PGDOWN F2 ESC ESC");
  EXPECT_EQ(stored(11, "Kld1"), "  ");
  EXPECT_EQ(stored(11, "Sum1"), std::string(10, ' '));
  EXPECT_EQ(stored(11, "Sumk"), "  10092.65");
  EXPECT_EQ(stored(11, "Sump"), "  21122.48");
  const std::string prn = fixture::file_bytes("1126/rasotp.prn");
  EXPECT_EQ(prn.find(" 1016 "), std::string::npos);
  EXPECT_NE(prn.find("\r\n" + std::string(32, ' ') + "213 11   14  10092.65"), std::string::npos) << prn;
}

}  // namespace
