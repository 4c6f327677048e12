// The pick lists over a table: picklist_fio with its incremental search and
// picklist with its seek, exit keys and new-record card.
#include <gtest/gtest.h>

#include "forms/pick_list.h"
#include "tests/forms/list_test_util.h"

namespace listtest {
namespace {

using PickListFio = ListTest;
using PickList = ListTest;

std::string line_of(const char* fio, int tab) {
  std::string t = std::to_string(tab);
  t.insert(0, 4 - t.size(), ' ');
  std::string f = fio;
  // Field width 20 in characters: pad the UTF-8 text by its glyph count.
  return f + std::string(20 - cp866::from_utf8(f).size(), ' ') + " " + t + " ";
}

TEST_F(PickListFio, ShortTableGivesAShortBox) {
  open_cards({"Абрамов", "Иванов", "Петров"});
  keys("CTRL+T ESC");
  EXPECT_EQ(picklist_fio(3, 10, 20, 50, "Fio+Tab_n"), 0);
  all_keys_used();
  EXPECT_EQ(snap_text(3, 10, 2), "┌─");
  EXPECT_EQ(snap_text(4, 11, 26), line_of("Абрамов", 1));
  EXPECT_EQ(snap_text(6, 11, 26), line_of("Петров", 3));
  EXPECT_EQ(snap_text(7, 10, 2), "└─");
  EXPECT_EQ(snap_text(4, 50, 1), "│");  // all records fit: no marks
  EXPECT_EQ(snap_attr(4, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(snap_attr(5, 11), spec_attribute("Б/С"_cp));
  EXPECT_EQ(snap_attr(3, 10), spec_attribute("Б/С+"_cp));
  // The screen under the box is back.
  EXPECT_EQ(test_console::screen_text(3, 10, 2), "  ");
}

struct SearchCase {
  const char* keys;
  int chosen;
  const char* fio;  // the current record afterwards
  int beeps;
};

TEST_F(PickListFio, KeysAndIncrementalSearch) {
  const SearchCase cases[] = {
      {"ENTER", 1, "Абрамов", 0},
      {"DOWN DOWN ENTER", 1, "Иванова", 0},
      {"\"П\" ENTER", 1, "Петров", 0},
      {"\"п\" ENTER", 1, "Петров", 0},  // either case
      {"\"ив\" ENTER", 1, "Иванов", 0},
      {"\"Иванова\" ENTER", 1, "Иванова", 0},
      {"\"ИВАНОВ\" \"а\" ENTER", 1, "Иванова", 0},
      {"DOWN DOWN DOWN DOWN \"А\" ENTER", 1, "Абрамов", 0},  // the first letter starts at the top
      {"\"Щ\" ENTER", 1, "Абрамов", 1},                      // not found: where it was
      {"DOWN \"Щ\" \"П\" ENTER", 1, "Петров", 1},
      {"\"И\" ESC DOWN ENTER", 1, "Иванова", 0},  // the first ESC ends the search
      {"\"И\" ESC ESC", 0, "Иванов", 0},
      {"\"Ив\" DOWN \"а\" ENTER", 1, "Абрамов", 0},  // DOWN ended the search
      {"PGUP ENTER", 1, "Абрамов", 1},
      {"UP ENTER", 1, "Абрамов", 1},
      {"DOWN DOWN DOWN DOWN DOWN DOWN ENTER", 1, "Яковлев", 1},
  };
  open_cards(six_names());
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Dbfgoto(1);
    platform::clear_recorded_tones();
    keys(c.keys);
    EXPECT_EQ(picklist_fio(3, 10, 20, 50, "Fio+Tab_n"), c.chosen);
    all_keys_used();
    EXPECT_EQ(value("Fio"), c.fio);
    EXPECT_EQ(beeps(), c.beeps);
  }
}

TEST_F(PickListFio, LetterNoNameBeginsWithShowsTheMessageAndKeepsTheHighlight) {
  open_cards(six_names());
  keys("DOWN \"Щ\" CTRL+T ESC");
  picklist_fio(3, 10, 20, 50, "Fio+Tab_n");
  EXPECT_EQ(snap_text(23, 0, 15), "Нет записей !!!");
  EXPECT_EQ(snap_attr(5, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(test_console::screen_text(23, 0, 15), std::string(15, ' '));
}

TEST_F(PickListFio, SearchBeyondThePageShowsTheFoundRecordOnTheFirstRow) {
  open_cards(six_names());
  keys("\"Я\" CTRL+T ENTER");
  // Three rows: rows 4 to 6 inside the frame.
  EXPECT_EQ(picklist_fio(3, 10, 7, 50, "Fio"), 1);
  EXPECT_EQ(snap_text(4, 11, 8), "Яковлев ");
  EXPECT_EQ(snap_attr(4, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(snap_text(5, 11, 8), std::string(8, ' '));
  EXPECT_EQ(snap_text(4, 50, 1), "↑");  // records do not fit: both marks stay
  EXPECT_EQ(snap_text(6, 50, 1), "↓");
}

TEST_F(PickList, PagingOverAShortBox) {
  const SearchCase cases[] = {
      {"PGDOWN ENTER", 1, "Иванова", 0},
      {"PGDOWN PGDOWN ENTER", 1, "Сидоров", 0},
      {"PGDOWN PGDOWN PGDOWN ENTER", 1, "Яковлев", 0},
      {"PGDOWN PGDOWN PGDOWN PGDOWN ENTER", 1, "Яковлев", 1},
      {"DOWN DOWN PGDOWN ENTER", 1, "Иванова", 0},  // from the last row: it becomes the first
      {"PGDOWN PGDOWN PGUP ENTER", 1, "Иванова", 0},
      {"PGDOWN PGUP ENTER", 1, "Абрамов", 0},
      {"PGUP ENTER", 1, "Абрамов", 1},
      {"DOWN DOWN DOWN UP ENTER", 1, "Иванова", 0},
      {"SHIFT+F10", 0, "Абрамов", 0},
  };
  open_cards(six_names());
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Dbfgoto(1);
    platform::clear_recorded_tones();
    keys(c.keys);
    EXPECT_EQ(picklist(3, 10, 7, 50, "Fio", "", 0, 1, {}), c.chosen);
    all_keys_used();
    EXPECT_EQ(value("Fio"), c.fio);
    EXPECT_EQ(beeps(), c.beeps);
  }
}

TEST_F(PickList, ExitKeyLeavesWithZero) {
  open_cards(six_names());
  keys("DOWN F9");
  EXPECT_EQ(picklist(3, 10, 20, 50, "Fio", "", 0, 1, {1067, 0}), 0);
  EXPECT_EQ(last_key, 1067);
}

TEST_F(PickList, SeekStartsOnTheMatchingRecordWithAFullPage) {
  open_cards(six_names());
  keys("CTRL+T ENTER");
  EXPECT_EQ(picklist(3, 10, 7, 50, "Fio", cp866::from_utf8("fio=Сидоров"), 0, 1, {}), 1);
  EXPECT_EQ(value("Fio"), "Сидоров");
  // Close to the end: Петров, Сидоров, Яковлев fill the three rows.
  EXPECT_EQ(snap_text(4, 11, 6), "Петров");
  EXPECT_EQ(snap_attr(5, 11), spec_attribute("К/Б"_cp));

  // A value no record has: the current record.
  Dbfgoto(2);
  keys("ENTER");
  EXPECT_EQ(picklist(3, 10, 7, 50, "Fio", "Fio=Nobody", 0, 1, {}), 1);
  EXPECT_EQ(value("Fio"), "Иванов");
}

TEST_F(PickList, NewRecordCardAppendsAndTheBoxGrows) {
  open_cards({"Абрамов", "Иванов"});
  // The card: Фамилия and Таб. номер; type a name, F2 writes.
  keys("F6 \"Юрьев\" F2 CTRL+T ESC");
  EXPECT_EQ(picklist(3, 10, 20, 50, "Fio+Tab_n", "", 0, 0, {}), 0);
  all_keys_used();
  EXPECT_EQ(Dbflastrec(), 3);
  EXPECT_EQ(program_stub::app_hook_tables, std::vector<std::string>{"kart"});
  EXPECT_EQ(ed_mode, 0);
  Dbfgoto(3);
  EXPECT_EQ(value("Fio"), "Юрьев");
  // Two records gave rows 4 and 5; the box grew by one: Иванов on the first
  // row, the new record after it.
  EXPECT_EQ(snap_text(4, 11, 6), "Иванов");
  EXPECT_EQ(snap_attr(4, 11), spec_attribute("К/Б"_cp));
  EXPECT_EQ(snap_text(5, 11, 5), "Юрьев");
  EXPECT_EQ(snap_text(7, 10, 1), "└");
  EXPECT_NE(snap_text(24, 0, 80), std::string(80, ' '));  // the hint is back
}

TEST_F(PickList, EmptyTableRefusesEnterAndCanTakeAFirstRecord) {
  open_cards({});
  keys("ENTER ESC");
  EXPECT_EQ(picklist(3, 10, 20, 50, "Fio", "", 0, 1, {}), 0);
  EXPECT_EQ(beeps(), 1);
  keys("F6 \"Новиков\" F2 ENTER");
  EXPECT_EQ(picklist(3, 10, 20, 50, "Fio", "", 0, 0, {}), 1);
  EXPECT_EQ(value("Fio"), "Новиков");
  keys("ENTER");
  EXPECT_EQ(picklist_fio(3, 10, 20, 50, "Fio"), 1);
}

}  // namespace
}  // namespace listtest
