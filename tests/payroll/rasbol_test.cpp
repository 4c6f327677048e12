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
#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/sick_pay.h"
#include "platform/dos_files.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using kit_screens::g_shots;
using kit_screens::trimmed;

// A field of a stored sick leave (1-based record), as stored, in UTF-8.
std::string leave(std::size_t rec, const std::string& field) {
  return kit_screens::stored_field("1126/rboln.dbf", rec, field);
}

// From the first field Tn to Mes1: Fio, Oklad, Setka, Rz, Vbol, Prmin,
// Prod, Mesn, Proc, Prsn (Tarif is not entered), Mes1.
const std::string kToMes1 = "ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ";

class SickLeaves : public KitScreensTest {
 protected:
  // The menu to "Отпуска, больничные, средний заработок", its second line.
  void run_leaves(const std::string& keys) {
    EXPECT_EQ(run("DOWN DOWN DOWN DOWN ENTER DOWN ENTER " + keys + " SHIFT+F10"), 0);
  }
};

TEST_F(SickLeaves, F2ComputesTheLeaveAndShowsItsProtocol) {
  run_leaves("SHOT F2 SHOT ESC SHOT ESC");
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
  // The kit's May to October of Алексеев (schedule 2, by the hour at 218.00
  // with the month's bonus): 288632.00 over 1024 hours, no month capped;
  // five days of illness, so the first days' kind.
  EXPECT_EQ(leave(1, "Tarif"), "281.8672");
  EXPECT_EQ(leave(1, "Sum1"), " 11274.69");
  EXPECT_EQ(leave(1, "Vop1"), "617");
  EXPECT_EQ(leave(2, "Tarif"), "        ");  // the other leaves are not computed

  const std::string prn = fixture::file_bytes("1126/rasboln.prn");
  EXPECT_EQ(prn.find("\x1b(27001\x1b(s0b12.00H\x1b&l1O\x1b&l6d4099T\r\n     Протокол расчета больничных за  Ноябрь "
                     "2026г. oт 21/12/2026 г.\r\n"_cp),
            0u);
  const std::string tail =
      "\r\n      1023 Алексеев Р.В.        11     0   100          0    288632.00  1024.0 281.8672  11   5  617   "
      "40.0  11274.69\r\n     ----- ------------------- ----- ---- ---- ---- ------ ---------- ------- -------- --- "
      "--- ---- ------ ---------"_cp;
  ASSERT_GE(prn.size(), tail.size());
  EXPECT_EQ(prn.substr(prn.size() - tail.size()), tail);
}

TEST_F(SickLeaves, F2InASlotFieldComputesOnceAndShowsTheValues) {
  // In Chas1 the hours become 48 (replacing "40.0"); F2 from that field:
  // one protocol (a second would need another Esc), the values shown and
  // the cursor still in Chas1 (typing there changes the hours again).
  run_leaves(kToMes1 + "ENTER ENTER \"48.0 \" F2 ESC SHOT \"24\" F2 ESC SHOT ESC");
  ASSERT_EQ(g_shots.size(), 2u);
  const test_console::KeptScreen& s = g_shots[0];
  EXPECT_EQ(s.text(14, 30, 5), " 48.0") << s.dump();
  std::string sum;
  szmul(s.text(10, 61, 8), "48", sum);
  szround(sum, -2);
  STRNUM(sum, 9, 2);
  EXPECT_EQ(s.text(14, 50, 9), sum);
  EXPECT_EQ(s.text(14, 20, 3), "617");
  EXPECT_EQ(trimmed(leave(1, "Chas1")), " 24.0");
}

TEST_F(SickLeaves, F2InANewLeave) {
  // F2 in a new record with nothing typed writes no blank leave and
  // computes nothing; a leave typed in is saved and computed.
  run_leaves(
      "F6 F2 SHOT \"1007\" ENTER ENTER ENTER ENTER ENTER \"1\" ENTER ENTER ENTER \"11\" ENTER ENTER ENTER "
      "\"11\" ENTER ENTER \"16\" ENTER \"2\" ENTER F2 ESC ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].text(0, 0, 21), "    Ввод новой записи") << g_shots[0].dump();
  EXPECT_EQ(g_shots[0].text(4, 21, 5), "     ");
  const fixture::Contents c = fixture::read_dbf("1126/rboln.dbf", true);
  ASSERT_EQ(c.records.size(), 4u);
  EXPECT_EQ(leave(4, "Tn"), " 1007");
  EXPECT_EQ(leave(4, "Klus"), "00007");
  // Петров's salary of 95000.00 with his bonuses, capped by the month's
  // ceilings: 736250.00 over 1024 hours.
  EXPECT_EQ(leave(4, "Tarif"), "718.9941");
  EXPECT_EQ(leave(4, "Sum1"), " 11503.91");
  EXPECT_EQ(leave(4, "Vop1"), "617");
  EXPECT_NE(fixture::file_bytes("1126/rasboln.prn").find("\r\n      1007 Петров С.И."_cp), std::string::npos);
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

// The kit's three leaves of November computed as the monthly batch does,
// one protocol file for all: each from its own six months of the kit's
// history (Павлов's illness began in October, so April to September).
class KitSickLeaves : public PayrollDirTest {};

TEST_F(KitSickLeaves, EachLeaveFromItsOwnWindow) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
  sred_init();
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));  // every month's limits there
  Dbfuse(mes_dir + "rboln", nullptr, nullptr, 0);
  int h = -1;
  ASSERT_EQ(platform::create_file(mes_dir + "rasboln.prn", h), 0);
  std::int16_t first = 0;
  for (std::int32_t n = 1; n <= 3; ++n) {
    Dbfgo(n);
    Dbfread();
    boln_prot(h, first);
  }
  platform::close_file(h);
  Dbf_close(nullptr);
  sred_free();
  struct Expected {
    const char *tarif, *vop1, *sum1, *vop2, *sum2;
  };
  // 1023: 288632.00 / 1024 h. 1034: 347318.40 / 1012 h, its first slot
  // continues October's leave. 1035: 317064.00 / 1023 h at 60 percent,
  // the first slot fixed as entered.
  const Expected expected[] = {{"281.8672", "617", " 11274.69", "   ", "         "},
                               {"343.2000", "617", " 10982.40", "   ", "         "},
                               {"185.9613", "605", "  1250.00", "605", "  2975.38"}};
  for (std::size_t n = 1; n <= 3; ++n) {
    const Expected& e = expected[n - 1];
    EXPECT_EQ(leave(n, "Tarif"), e.tarif) << n;
    EXPECT_EQ(leave(n, "Vop1"), e.vop1) << n;
    EXPECT_EQ(leave(n, "Sum1"), e.sum1) << n;
    EXPECT_EQ(leave(n, "Vop2"), e.vop2) << n;
    EXPECT_EQ(leave(n, "Sum2"), e.sum2) << n;
  }
  const std::string prn = fixture::file_bytes("1126/rasboln.prn");
  EXPECT_NE(prn.find("\r\n      1034 Павлов Г.Б.          10     1   100          0    347318.40  1012.0 343.2000"_cp),
            std::string::npos);
  EXPECT_NE(prn.find("\r\n      1035 Козлов Е.С.          11     0    60          0    317064.00  1023.0 185.9613"_cp),
            std::string::npos);
}

}  // namespace
