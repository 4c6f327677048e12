// Ctrl+T in the main program on a working directory made from the kit: the
// reference shown over the menu and inside the forms of the cards and of the
// credit purchases, which afterwards go on with their own tables; Esc in the
// number's form; a month without absences. Also a credit purchase and a
// recalculation entered from the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

using kit_screens::g_shots;
using kit_screens::stored_field;
using kit_screens::trimmed;

using PersonnelReferenceMenu = KitScreensTest;

bool shows(const test_console::KeptScreen& s, const std::string& text) {
  return s.dump().find(text) != std::string::npos;
}

TEST_F(PersonnelReferenceMenu, CtrlTOnTheMenuShowsTheReferenceAndGivesTheMenuBack) {
  EXPECT_EQ(run("SHOT CTRL+T SHOT \"1023\" ENTER SHOT ESC SHOT SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 4u);
  EXPECT_TRUE(shows(g_shots[1], "Справка по таб.N")) << g_shots[1].dump();
  EXPECT_EQ(g_shots[2].text(6, 16, 22), "Справка по таб.N 1023.") << g_shots[2].dump();
  EXPECT_TRUE(shows(g_shots[2], "Больничные"));
  EXPECT_EQ(g_shots[3].dump(), g_shots[0].dump()) << "the menu as it was";
  EXPECT_TRUE(std::filesystem::exists("sprtn.s"));
}

TEST_F(PersonnelReferenceMenu, EscInTheNumbersFormWritesAndShowsNothing) {
  // The first Esc gives up the typed number, the second leaves the form.
  EXPECT_EQ(run("SHOT CTRL+T \"1023\" ESC ESC SHOT SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_EQ(g_shots[1].dump(), g_shots[0].dump());
  EXPECT_FALSE(std::filesystem::exists("sprtn.s"));
}

TEST_F(PersonnelReferenceMenu, AMonthWithoutAbsencesWritesNoSuchLineAndGoesOn) {
  std::filesystem::remove("1126/boplat.dbf");
  EXPECT_EQ(run("CTRL+T \"1023\" ENTER SHOT ESC SHOT SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_TRUE(shows(g_shots[0], "Больничные")) << g_shots[0].dump();
  EXPECT_FALSE(shows(g_shots[0], "Без.оплаты"));
  EXPECT_TRUE(shows(g_shots[1], "Расчёт заработной платы"));
}

// Inside the cards, held on their names: the reference looks the number up
// on an index of its own; the cards' index stays on the names and valid, and
// the cards keep their order.
TEST_F(PersonnelReferenceMenu, CtrlTInsideTheCardsLeavesTheirIndexAndOrder) {
  const fixture::Contents before = fixture::read_dbf("1126/kart1.dbf");
  EXPECT_EQ(run("ENTER ENTER SHOT CTRL+T \"1013\" ENTER SHOT ESC SHOT ESC SHIFT+F10"), 0);
  ASSERT_EQ(g_shots.size(), 3u);
  EXPECT_TRUE(shows(g_shots[1], "Списочный состав Иванов П.С.")) << g_shots[1].dump();
  EXPECT_EQ(g_shots[2].dump(), g_shots[0].dump()) << "the card form as it was";
  const ntx_check::Report index = ntx_check::validate("1126/kart1.ntx");
  EXPECT_TRUE(index.ok()) << index.summary();
  EXPECT_EQ(index.expr, "fio");
  const fixture::Contents after = fixture::read_dbf("1126/kart1.dbf");
  ASSERT_EQ(after.records.size(), before.records.size());
  for (std::size_t i = 0; i < after.records.size(); ++i) EXPECT_EQ(after.records[i].values, before.records[i].values);
}

// Ctrl+T in the credit purchases, then a new purchase picked from the cards:
// it is written into the credit purchases.
TEST_F(PersonnelReferenceMenu, ACreditPurchaseEnteredAfterCtrlTGoesIntoItsTable) {
  EXPECT_EQ(run("DOWN DOWN DOWN ENTER ENTER CTRL+T \"1023\" ENTER SHOT ESC "
                "F6 F3 ENTER ENTER ENTER 2 ENTER \"Дом\" ENTER \"К-7\" ENTER \"900\" ENTER F2 SHOT ESC ESC SHIFT+F10"),
            0);
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_TRUE(shows(g_shots[0], "Справка по таб.N 1023.")) << g_shots[0].dump();
  const fixture::Contents k = fixture::read_dbf("1126/kredit.dbf");
  ASSERT_EQ(k.records.size(), 4u) << g_shots[1].dump();
  EXPECT_EQ(trimmed(stored_field("1126/kredit.dbf", 4, "Tn")), " 1001");
  EXPECT_EQ(trimmed(stored_field("1126/kredit.dbf", 4, "Klus")), "00001");
  EXPECT_EQ(trimmed(stored_field("1126/kredit.dbf", 4, "Nob")), "К-7");
  EXPECT_EQ(trimmed(stored_field("1126/kredit.dbf", 4, "Sum")), "      900.00");
}

// A recalculation of an earlier month entered on the menu's line: the card
// found by its number gives the employee's key, and the record is marked as
// a recalculation.
TEST_F(PersonnelReferenceMenu, ARecalculationEnteredFromTheMenuIsMarkedAndKeyed) {
  EXPECT_EQ(run("DOWN ENTER DOWN DOWN DOWN DOWN ENTER F6 \"1023\" ENTER ENTER \"101\" ENTER \"500\" ENTER ENTER "
                "\"10\" ENTER F2 SHOT ESC ESC SHIFT+F10"),
            0);
  ASSERT_EQ(g_shots.size(), 1u);
  const std::string t = "1126/doptab.dbf";
  const std::size_t n = fixture::read_dbf(t).records.size();
  ASSERT_EQ(n, 11u) << g_shots[0].dump();
  EXPECT_EQ(trimmed(stored_field(t, n, "Tn")), " 1023");
  EXPECT_EQ(trimmed(stored_field(t, n, "Klus")), "00023");
  EXPECT_EQ(trimmed(stored_field(t, n, "Vo")), "101");
  EXPECT_EQ(trimmed(stored_field(t, n, "Pper")), "1");
  EXPECT_EQ(trimmed(stored_field(t, n, "Mes")), "10");
}

}  // namespace
