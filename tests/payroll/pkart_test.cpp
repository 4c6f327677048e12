// The menu line "Личные карточки работников" end to end in the main program
// on a working directory made from the kit: the keys of the card forms, a
// new card on kart2, a changed name, a card without a number, the sorting, and the cards' index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/screen.h"
#include "table/dbf.h"
#include "tests/payroll/kit_program_fixture.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

using kit_screens::g_shots;
using kit_screens::trimmed;

class Cards : public KitScreensTest {
 protected:
  // The first line of the first page, then its first line "Личные карточки".
  void run_cards(const std::string& keys) { EXPECT_EQ(run("ENTER ENTER " + keys + " SHIFT+F10"), 0); }
  // The stored field of a card (1-based record).
  static std::string card(std::size_t rec, const std::string& field) {
    return trimmed(kit_screens::stored_field("1126/kart1.dbf", rec, field));
  }
  static std::size_t cards() { return fixture::read_dbf("1126/kart1.dbf").records.size(); }
  // The personnel number and name shown in page row r.
  static std::string row_card(const test_console::KeptScreen& s, int r) { return trimmed(s.text(5 + r, 3, 25)); }
};

TEST_F(Cards, KeysOfTheCardForms) {
  run_cards("SHOT DOWN DOWN F10 F4 SHOT F7 SHOT F7 F7 F7 SHOT ESC");
  ASSERT_EQ(g_shots.size(), 4u);
  const test_console::KeptScreen& first = g_shots[0];
  EXPECT_EQ(trimmed(first.text(2, 26, 30)), "Личные карточки работников ═══") << first.dump();
  EXPECT_EQ(row_card(first, 1), "1023 Алексеев Р.В.");
  EXPECT_EQ(row_card(first, 2), "1001 Белов Н.И.");
  EXPECT_EQ(row_card(first, 15), "1005 Лебедева И.А.");

  // F10 and F4 change nothing: the same page, no card inserted.
  const test_console::KeptScreen& kept = g_shots[1];
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(row_card(kept, r), row_card(first, r)) << r;
  EXPECT_EQ(cards(), 30u);

  // F7 opens kart1 on the same page, the third row current.
  const test_console::KeptScreen& kart1 = g_shots[2];
  EXPECT_NE(kart1.row(2).find("Личные карточки: профессия и льготы"), std::string::npos) << kart1.dump();
  EXPECT_EQ(row_card(kart1, 1), "1023 Алексеев Р.В.");
  EXPECT_EQ(trimmed(kart1.text(8, 3, 36)), "1044 Белова А.П.          4   18883");
  EXPECT_EQ(kart1.attr(8, 3), kart1.attr(8, 3));
  EXPECT_NE(kart1.attr(8, 9), kart1.attr(7, 9));
  EXPECT_EQ(kart1.attr(6, 9), kart1.attr(7, 9));

  // Round the four forms back to kart.
  const test_console::KeptScreen& again = g_shots[3];
  EXPECT_NE(again.row(2).find("Личные карточки работников"), std::string::npos) << again.dump();
  EXPECT_EQ(row_card(again, 3), "1044 Белова А.П.");
}

TEST_F(Cards, NewCardOnKart2GetsItsNameAndNumber) {
  run_cards("F7 F7 F6 \"1050\" ENTER \"Орлов\" ENTER \"Петр\" ENTER \"Ильич\" F2 ESC");
  ASSERT_EQ(cards(), 31u);
  EXPECT_EQ(card(31, "Tab_n"), " 1050");
  EXPECT_EQ(card(31, "Fio"), "Орлов П.И.");
  EXPECT_EQ(card(31, "Fam"), "Орлов");
  EXPECT_EQ(card(31, "Im"), "Петр");
  EXPECT_EQ(card(31, "Otc"), "Ильич");
  EXPECT_EQ(card(31, "Unik_n"), "00045");
  const fixture::Contents u = fixture::read_dbf("unik.dbf");
  EXPECT_EQ(u.records.at(0).values.at(0), "   45");

  ntx_check::Expect e;
  e.records = 31;
  e.key_of = [](std::int32_t n) {
    const fixture::Contents c = fixture::read_dbf("1126/kart1.dbf");
    return c.records.at(static_cast<std::size_t>(n - 1)).values.at(2);
  };
  e.allow_empty_pages = true;
  e.every_page_reachable = false;
  const ntx_check::Report rep = ntx_check::validate("1126/kart1.ntx", e);
  EXPECT_TRUE(rep.ok()) << rep.summary();
}

TEST_F(Cards, CardWithoutNumberGetsOneWhenWritten) {
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  Dbfgo(18);  // Алексеев, the first by name
  Putfld("Unik_n", 0, "");
  Dbfwrite();
  Dbf_close(nullptr);
  run_cards("ENTER ENTER \"05\" F7 ESC");
  EXPECT_EQ(card(18, "Zex"), "05");
  EXPECT_EQ(card(18, "Unik_n"), "00045");
}

TEST_F(Cards, SortedByNumberThenByName) {
  run_cards("F5 SHOT RIGHT ENTER SHOT F5 ENTER SHOT ESC");
  ASSERT_EQ(g_shots.size(), 3u);
  EXPECT_NE(g_shots[0].dump().find("Сортировать"), std::string::npos) << g_shots[0].dump();
  EXPECT_EQ(row_card(g_shots[1], 1), "1023 Алексеев Р.В.") << g_shots[1].dump();
  EXPECT_EQ(row_card(g_shots[1], 2), "1024 Лебедев О.Д.");
  EXPECT_EQ(row_card(g_shots[2], 1), "1023 Алексеев Р.В.") << g_shots[2].dump();
  EXPECT_EQ(row_card(g_shots[2], 2), "1001 Белов Н.И.");
}

TEST_F(Cards, ChangedNameShowsThePageFromThatCard) {
  // Белов (second row) renamed; F7 writes the card and kart1 shows the page
  // from it, now the last by name.
  run_cards("DOWN ENTER \"Яковлев Н.И.\" F7 SHOT ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(card(1, "Fio"), "Яковлев Н.И.");
  EXPECT_EQ(row_card(g_shots[0], 1), "1001 Яковлев Н.И.") << g_shots[0].dump();
  EXPECT_EQ(row_card(g_shots[0], 2), "");
}
TEST_F(Cards, UpInAChangedNewCardSavesIt) {
  run_cards("F6 \"1051\" ENTER \"Орлов П.И.\" UP SHOT ESC");
  ASSERT_EQ(cards(), 31u);
  EXPECT_EQ(card(31, "Tab_n"), " 1051");
  EXPECT_EQ(card(31, "Fio"), "Орлов П.И.");
  EXPECT_EQ(card(31, "Unik_n"), "00045");
}

TEST_F(Cards, PageTopPastTheEndAfterAPackOpensOnTheLastCard) {
  // Алексеев (record 18) deleted; Белова (record 30) sorted to the page's
  // top; F7 leaves 30 as the next form's page top, and the pack at the end
  // of the run moves Белова to record 29, the last.
  run_cards("F9 RIGHT ENTER DOWN F5 ENTER F7 SHOT ESC");
  ASSERT_EQ(cards(), 29u);
  EXPECT_EQ(card(29, "Fio"), "Белова А.П.");
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& s = g_shots[0];
  EXPECT_NE(s.row(2).find("Личные карточки: профессия и льготы"), std::string::npos) << s.dump();
  EXPECT_EQ(trimmed(s.text(0, 1, 30)), "Просмотр/Корректировка");
  EXPECT_EQ(row_card(s, 1), "1044 Белова А.П.");
}

TEST_F(Cards, UpFromTheNewCardAfterAWriteShowsThePageOfTheLastCard) {
  // The new card 1050 written with F2; Up from the next new card goes to the
  // last card by name in the row above, the page in key order up to it.
  run_cards("F6 \"1050\" ENTER \"Орлов П.И.\" F2 UP SHOT ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& s = g_shots[0];
  EXPECT_EQ(row_card(s, 1), "1041 Степанов Ю.Г.") << s.dump();
  EXPECT_EQ(row_card(s, 2), "1018 Фёдоров М.Ю.");
  EXPECT_EQ(row_card(s, 3), "");
  EXPECT_NE(s.attr(7, 9), s.attr(6, 9));
}

TEST_F(Cards, RefusedWriteOnF7KeepsTheCard) {
  // No number left for a card without one: F7 stays on the card, unwritten.
  Dbfuse("unik", nullptr, nullptr, 0);
  Putfld("Num", 0, "99999");
  Dbfwrite();
  Dbf_close(nullptr);
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  Dbfgo(18);
  Putfld("Unik_n", 0, "");
  Dbfwrite();
  Dbf_close(nullptr);
  run_cards("ENTER ENTER \"05\" F7 SHOT ESC");
  ASSERT_EQ(g_shots.size(), 1u);
  const test_console::KeptScreen& s = g_shots[0];
  EXPECT_EQ(s.text(23, 0, 34), "Нет свободных уникальных номеров !") << s.dump();
  EXPECT_NE(s.row(2).find("Личные карточки работников"), std::string::npos);
  EXPECT_EQ(card(18, "Zex"), "02");
  EXPECT_EQ(card(18, "Unik_n"), "");
  EXPECT_EQ(fixture::read_dbf("unik.dbf").records.at(0).values.at(0), "99999");
}

}  // namespace
