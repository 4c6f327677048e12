// The lookup windows of "sprav" and "spravn": columns, running numbers,
// headings and title, seeks, the query by example and the new-record card.
#include <gtest/gtest.h>

#include "forms/lookup_list.h"
#include "tests/forms/list_test_util.h"

namespace listtest {
namespace {

using SprList = ListTest;
using SprnList = ListTest;

const std::string kHeads = cp866::from_utf8("Nr.;Фамилия;Номер");

int spr(const char* fields, const std::string& seek = "", const std::string& heads = "", int nohint = 1,
        int bottom = 20) {
  return spr_list(3, 10, bottom, 60, fields, seek, nohint, heads, cp866::from_utf8("Картотека"), 0);
}

TEST_F(SprList, ColumnsRunningNumbersHeadingsAndTitle) {
  open_cards(six_names());
  ed_mode = 1;
  keys("DOWN CTRL+T ENTER");
  EXPECT_EQ(spr("*3+Fio+Tab_n", "", kHeads), 1);
  all_keys_used();
  EXPECT_EQ(value("Fio"), "Иванов");
  EXPECT_EQ(ed_mode, 1);
  // Six records and two heading rows: rows 3 to 12.
  EXPECT_EQ(snap_text(3, 10, 12), "┌─Картотека─");
  EXPECT_EQ(snap_text(4, 11, 18), "Nr. Фамилия Номер ");
  EXPECT_EQ(snap_text(5, 11, 18), "─── ─────── ───── ");
  EXPECT_EQ(snap_attr(4, 11), spec_attribute("Ж/С+"_cp));
  // The number in three places, then each value at its heading's column.
  EXPECT_EQ(snap_text(6, 11, 17), "  1 Абрамов    1 ");
  EXPECT_EQ(snap_text(7, 11, 4), "  2 ");
  EXPECT_EQ(snap_attr(7, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(snap_text(11, 11, 12), "  6 Яковлев ");
  EXPECT_EQ(snap_text(12, 10, 1), "└");
}

TEST_F(SprList, ColumnsWithoutHeadingsFollowOneAnother) {
  open_cards({"Абрамов"});
  keys("CTRL+T ESC");
  EXPECT_EQ(spr("Tab_n+Fio"), 0);
  EXPECT_EQ(snap_text(4, 11, 14), "   1 Абрамов  ");
  EXPECT_EQ(snap_text(3, 12, 9), "Картотека");
}

TEST_F(SprList, SeekByReadingPlacesTheFoundRecord) {
  open_cards(six_names());
  // Within the first page: the page starts at the first record.
  keys("CTRL+T ENTER");
  EXPECT_EQ(spr("*2+Fio", cp866::from_utf8("Fio=Петров")), 1);
  EXPECT_EQ(value("Fio"), "Петров");
  EXPECT_EQ(snap_text(4, 11, 10), " 1 Абрамов");
  EXPECT_EQ(snap_attr(7, 11), spec_attribute("К/Б"_cp));

  // Beyond the first page of a box of three rows, close to the end: the
  // page is filled (Петров, Сидоров, Яковлев) with Сидоров on the second row.
  keys("CTRL+T ENTER");
  EXPECT_EQ(spr("*2+Fio", cp866::from_utf8("Fio=Сидоров"), "", 1, 7), 1);
  EXPECT_EQ(snap_text(4, 11, 9), " 4 Петров");
  EXPECT_EQ(snap_text(5, 11, 10), " 5 Сидоров");
  EXPECT_EQ(snap_attr(5, 11), spec_attribute("К/Б"_cp));

  // A numeric field compares by value; not found starts on the first record.
  keys("ENTER");
  EXPECT_EQ(spr("Fio", "Tab_n=003"), 1);
  EXPECT_EQ(value("Fio"), "Иванова");
  Dbfgoto(4);
  keys("ENTER");
  EXPECT_EQ(spr("Fio", "Tab_n=77"), 1);
  EXPECT_EQ(value("Fio"), "Абрамов");
}

TEST_F(SprList, QueryShowsOnlyMatchingRecordsAndNumbersKeepCounting) {
  open_cards(six_names());
  keys("F8 \"%ро\" F8 CTRL+T DOWN ENTER");
  EXPECT_EQ(spr("*2+Fio", "", "", 0), 1);
  all_keys_used();
  EXPECT_EQ(value("Fio"), "Сидоров");
  EXPECT_EQ(snap_text(4, 11, 9), " 4 Петров");
  EXPECT_EQ(snap_text(5, 11, 10), " 5 Сидоров");
  EXPECT_EQ(snap_text(6, 11, 10), std::string(10, ' '));
  EXPECT_EQ(snap_attr(4, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(ed_mode, 0);  // put back
  EXPECT_EQ(zp_values[1], cp866::from_utf8("%ро") + std::string(17, ' '));
}

TEST_F(SprList, QueryThatMatchesNothingLeavesAnEmptyList) {
  open_cards(six_names());
  Dbfgoto(2);
  keys("F8 \"Щ\" F8 CTRL+T DOWN ENTER ESC");
  EXPECT_EQ(spr("Fio", "", "", 0), 0);
  all_keys_used();
  EXPECT_EQ(snap_text(23, 0, 26), "Нет записей по запросу !!!");
  EXPECT_EQ(snap_text(4, 11, 8), std::string(8, ' '));
  EXPECT_EQ(beeps(), 3);  // the message, DOWN, ENTER
  EXPECT_EQ(value("Fio"), "Иванов");
}

TEST_F(SprList, QueryLeftWithEscGoesBackToTheRecord) {
  open_cards(six_names());
  keys("DOWN F8 \"Щ\" UP ESC ENTER");
  EXPECT_EQ(spr("Fio", "", "", 0), 1);
  EXPECT_EQ(value("Fio"), "Иванов");
}

TEST_F(SprList, NoHintDisablesQueryAndCard) {
  open_cards(six_names());
  keys("F8 F6 ENTER");
  EXPECT_EQ(spr("Fio"), 1);
  EXPECT_EQ(Dbflastrec(), 6);
}

TEST_F(SprList, NewRecordCardAddsARecordShownOnThePage) {
  open_cards(six_names());
  keys("F6 \"Юрьев\" F2 CTRL+T ENTER");
  EXPECT_EQ(spr("*2+Fio", "", "", 0, 9), 1);
  all_keys_used();
  EXPECT_EQ(Dbflastrec(), 7);
  EXPECT_EQ(value("Fio"), "Юрьев");
  EXPECT_EQ(program_stub::app_hook_tables, std::vector<std::string>{"kart"});
  // Rows 4 to 8 grew to 4 to 9: the new record on the last row.
  EXPECT_EQ(snap_text(9, 11, 8), " 7 Юрьев");
  EXPECT_EQ(snap_attr(9, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(snap_text(4, 11, 9), " 2 Иванов");
  EXPECT_EQ(snap_text(10, 10, 1), "└");
}

TEST_F(SprList, EmptyTable) {
  open_cards({});
  keys("ENTER DOWN ESC");
  EXPECT_EQ(spr("Fio", "", "", 0), 0);
  EXPECT_EQ(beeps(), 2);
  // A card left without a record: the list ends with 0.
  keys("F6 ESC");
  EXPECT_EQ(spr("Fio", "", "", 0), 0);
  all_keys_used();
  keys("F6 \"Орлов\" F2 ENTER");
  EXPECT_EQ(spr("Fio", "", "", 0), 1);
  EXPECT_EQ(value("Fio"), "Орлов");
}

TEST_F(SprList, KeepLeavesTheListOnTheScreen) {
  open_cards(six_names());
  keys("ESC");
  spr_list(3, 10, 20, 60, "Fio", "", 1, "", "", 1);
  EXPECT_EQ(test_console::screen_text(4, 11, 7), "Абрамов");
}

TEST_F(SprnList, ReturnsTheRecordNumberAndMovesWithKeypadDigits) {
  open_cards(six_names());
  struct Case {
    const char* keys;
    const char* start;
    int chosen;
  };
  const Case cases[] = {
      {"ENTER", "", 1},
      {"2 2 ENTER", "", 3},
      {"2 2 8 ENTER", "", 2},
      {"3 ENTER", "0", 6},      // one page of six rows: PgDn goes to the last row
      {"9 ENTER", "", 1},       // PgUp refused before the list moved
      {"ENTER", "4", 4},
      {"DOWN ENTER", "5", 6},
      {"ESC", "2", 0},
      {"SHIFT+F10", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Dbfgoto(1);
    keys(c.keys);
    EXPECT_EQ(sprn_list(3, 10, 20, 60, "Fio+Tab_n", c.start, 1, "", ""), c.chosen);
    all_keys_used();
  }
}

TEST_F(SprnList, StartRecordCloseToTheEndFillsThePage) {
  open_cards(six_names());
  keys("CTRL+T ENTER");
  EXPECT_EQ(sprn_list(3, 10, 7, 60, "Fio+Tab_n", "6", 1, kHeads.substr(4), ""), 6);
  // The headings add two rows: lines on rows 6 to 8, the last record on
  // the last row; Tab_n stands at its heading's column.
  EXPECT_EQ(snap_text(4, 11, 13), "Фамилия Номер");
  EXPECT_EQ(snap_text(6, 11, 7), "Петров ");
  EXPECT_EQ(snap_text(8, 11, 12), "Яковлев    6");
  EXPECT_EQ(snap_attr(8, 11), spec_attribute("К/Б"_cp));
}

TEST_F(SprnList, HeadingsAndTitleAreShownAsGivenEvenAZero) {
  open_cards({"Абрамов"});
  keys("CTRL+T ENTER");
  EXPECT_EQ(sprn_list(3, 10, 20, 60, "Fio", "", 1, "0", "0"), 1);
  EXPECT_EQ(snap_text(3, 10, 4), "┌─0─");
  EXPECT_EQ(snap_text(4, 11, 2), "0 ");
  EXPECT_EQ(snap_text(5, 11, 2), "─ ");
  EXPECT_EQ(snap_text(6, 11, 7), "Абрамов");
  EXPECT_EQ(snap_text(7, 10, 1), "└");
}

TEST_F(SprnList, LetterWithoutAnIndexFindsNothing) {
  open_cards(six_names());
  keys("\"П\" CTRL+T ENTER");
  EXPECT_EQ(sprn_list(3, 10, 20, 60, "Fio", "", 1, "", ""), 1);
  EXPECT_EQ(snap_text(23, 0, 15), "Нет записей !!!");
}

}  // namespace
}  // namespace listtest
