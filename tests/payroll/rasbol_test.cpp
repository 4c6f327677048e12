// The menu line "Расчёт больничных листов" end to end in the main program on
// a working directory made from the kit: F2 on a sick leave computes it and
// shows its protocol; Down and Up move between the slots of the leave.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/money.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using kit_screens::g_shots;
using kit_screens::trimmed;

// From the first field Tn to Mes1: Fio, Oklad, Setka, Rz, Vbol, Prmin,
// Prod, Mesn, Proc, Prsn (Tarif is not entered), Mes1.
const std::string kToMes1 = "ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ";

class SickLeaves : public KitScreensTest {
 protected:
  // The menu to "Отпуска, больничные, средний заработок", its second line.
  void run_leaves(const std::string& keys) {
    EXPECT_EQ(run("DOWN DOWN DOWN DOWN ENTER DOWN ENTER " + keys + " SHIFT+F10"), 0);
  }
  // A field of a stored sick leave (1-based record), as stored, in UTF-8.
  static std::string leave(std::size_t rec, const std::string& field) {
    return kit_screens::stored_field("1126/rboln.dbf", rec, field);
  }
};

TEST_F(SickLeaves, F2ComputesTheLeaveAndShowsItsProtocol) {
  run_leaves("CTRL+T F2 CTRL+T ESC CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 3u);
  const test_console::KeptScreen& form = g_shots[0];
  EXPECT_EQ(form.text(2, 24, 26), " Расчёт больничных листов ") << form.dump();
  EXPECT_EQ(form.text(4, 21, 5), " 1023");
  EXPECT_EQ(trimmed(form.text(4, 39, 20)), "Алексеев Р.В.");

  // The protocol in the viewer over rows 0-22, the heading from row 2.
  const test_console::KeptScreen& viewer = g_shots[1];
  EXPECT_EQ(viewer.text(2, 6, 54), "Протокол расчета больничных за  Ноябрь 2026г. oт 21/12") << viewer.dump();
  EXPECT_EQ(viewer.text(7, 6, 19), " 1023 Алексеев Р.В.");
  EXPECT_EQ(viewer.text(22, 0, 1), "└");

  // The screen back, the computed values shown.
  const test_console::KeptScreen& after = g_shots[2];
  EXPECT_EQ(after.text(10, 61, 8), leave(1, "Tarif")) << after.dump();
  EXPECT_EQ(after.text(14, 20, 3), "617");
  EXPECT_EQ(after.text(14, 50, 9), leave(1, "Sum1"));
  EXPECT_EQ(leave(1, "Vop1"), "617");

  const std::string prn = fixture::file_bytes("1126/rasboln.prn");
  EXPECT_EQ(prn.find("\x1b(27001\x1b(s0b12.00H\x1b&l1O\x1b&l6d4099T\r\n     Протокол расчета больничных за  Ноябрь"_cp),
            0u);
  const std::string line = "\r\n      1023 Алексеев Р.В.        11     0   100          0   "_cp;
  EXPECT_NE(prn.find(line), std::string::npos);
  EXPECT_EQ(prn.find("\r\n      1034 "), std::string::npos);
}

TEST_F(SickLeaves, F2InASlotFieldComputesOnceAndShowsTheValues) {
  // In Chas1 the hours become 48 (replacing "40.0"); F2 from that field:
  // one protocol (a second would need another Esc), the values shown and
  // the cursor still in Chas1 (typing there changes the hours again).
  run_leaves(kToMes1 + "ENTER ENTER \"48.0 \" F2 ESC CTRL+T \"24\" F2 ESC CTRL+T ESC");
  ASSERT_EQ(g_shots.size(), 2u);
  const test_console::KeptScreen& s = g_shots[0];
  EXPECT_EQ(s.text(14, 30, 5), " 48.0") << s.dump();
  std::string sum;
  szmul(s.text(10, 61, 8), "48", sum);
  STRNUM(sum, 9, 2);
  EXPECT_EQ(s.text(14, 50, 9), sum);
  EXPECT_EQ(s.text(14, 20, 3), "617");
  EXPECT_EQ(trimmed(leave(1, "Chas1")), " 24.0");
}

TEST_F(SickLeaves, DownAndUpMoveBetweenTheSlots) {
  // Down in Mes3 reaches Mes4; Down in Mes6 stays there; Up in Mes2 reaches
  // Mes1 and Up in Mes1 leaves the grid for Prsn.
  run_leaves(kToMes1 + "DOWN DOWN DOWN \"10\" DOWN DOWN DOWN \"12\" UP UP UP UP \"09\" UP UP \"20\" F2 ESC ESC");
  const std::pair<const char*, const char*> stored[] = {{"Mes1", "11"}, {"Mes2", "09"}, {"Mes3", "  "},
                                                       {"Mes4", "10"}, {"Mes5", "  "}, {"Mes6", "12"},
                                                       {"Prsn", " 20"}};
  for (const auto& [field, value] : stored) EXPECT_EQ(leave(1, field), value) << field;
}

}  // namespace
