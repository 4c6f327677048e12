// The query form, the query test and the new-record card.
#include <gtest/gtest.h>

#include "forms/query_card.h"
#include "tests/forms/list_test_util.h"
#include "tests/support/fatal_exit.h"

namespace listtest {
namespace {

using QueryForm = ListTest;
using RecordCard = ListTest;
using QueryMatch = ListTest;

// The snap_ functions read the screen kept at CTRL+T, while the form was open; test_console reads
// the screen as it is after the return.
TEST_F(QueryForm, ThreeFieldsGiveACentredBoxOfThreeRows) {
  open_cards(six_names());
  keys("\"Ив\" CTRL+T ENTER ENTER ENTER F8");
  ed_mode = 2;
  EXPECT_EQ(zp_enter("Fio+Tab_n+Zex", ""), 0);
  all_keys_used();
  // F8 turns ed_mode 2 into 3, the value under which zp_match tests records. Leaving with ESC
  // keeps it at 2.
  EXPECT_EQ(ed_mode, 3);
  EXPECT_EQ(beeps(), 1);  // ENTER on the last field
  // Labels: the notes, trimmed, padded to the longest ("Таб.@2номер");
  // the field without a note gets an empty label.
  // Rows (22 - 3) / 2 = 9 to 11; width 11 + 20 + 3 = 34 from (79 - 34) / 2 = 22.
  EXPECT_EQ(snap_text(8, 21, 1), "╔");
  // The frame lies just outside the 34 columns 22 to 55 and the rows 9 to 11, hence columns 21 and
  // 56 and rows 8 and 12.
  EXPECT_EQ(snap_text(8, 56, 1), "╗");
  EXPECT_EQ(snap_text(12, 21, 1), "╚");
  EXPECT_EQ(snap_text(9, 23, 7), "Фамилия");
  EXPECT_EQ(snap_text(10, 23, 11), "Таб.@2номер");
  EXPECT_EQ(snap_text(9, 35, 3), "Ив ");
  EXPECT_EQ(snap_attr(9, 23), spec_attribute("С/Б"_cp));
  EXPECT_NE(snap_text(24, 0, 80).find("F8 - выполнить запрос"), std::string::npos);
  ASSERT_EQ(M_ALEN(zp_values), 3);
  // zp_values counts from 1 in the order of the field list. Each value is padded to its field
  // width, 2 + 18 = 20 here, and a field left empty is held as blanks.
  EXPECT_EQ(zp_values[1], cp866::from_utf8("Ив") + std::string(18, ' '));
  EXPECT_EQ(zp_values[2], "    ");
  // The box is gone.
  EXPECT_EQ(test_console::screen_text(8, 21, 1), " ");
}

TEST_F(QueryForm, HeadingsAreTheLabelsAndValuesStayForTheNextQuery) {
  open_cards(six_names());
  // UP moves off the field before ESC, and the 12 is kept even though the form is not confirmed.
  keys("DOWN \"12\" UP ESC");
  ed_mode = 2;
  zp_enter("Fio+Tab_n", cp866::from_utf8("Ф.И.О.;  Номер "));
  EXPECT_EQ(ed_mode, 2);  // left with ESC
  EXPECT_EQ(last_key, 27);
  // zp_values is deliberately not cleared between the two calls: the 12 must show up again, and
  // the longer field list must add a blank third value without losing the first two.
  keys("CTRL+T ESC");
  zp_enter("Fio+Tab_n+Zex", cp866::from_utf8("Ф.И.О."));
  EXPECT_EQ(snap_text(9, 23, 6), "Ф.И.О.");
  EXPECT_EQ(snap_text(10, 23, 11), "Таб.@2номер");  // fewer headings: the note
  EXPECT_EQ(snap_text(10, 35, 4), "12  ");
  ASSERT_EQ(M_ALEN(zp_values), 3);
  EXPECT_EQ(zp_values[3], "  ");
}

TEST_F(QueryForm, ManyFieldsUseRowsOneToTwentyOneAndScroll) {
  std::vector<fixture::FieldSpec> fields;
  std::string list;
  for (int i = 1; i <= 25; ++i) {
    fields.push_back({"F" + std::to_string(i), 'C', 3, 0, cp866::from_utf8("Поле " + std::to_string(i))});
    list += (i > 1 ? "+F" : "F") + std::to_string(i);
  }
  fixture::write_dbf("many.dbf", fields, {});
  Dbfuse("many", nullptr, nullptr, 0);
  std::string script;
  // 24 ENTER keys lead to field 25. With 21 rows, the top field is then 25 - 21 + 1 = 5.
  for (int i = 1; i < 25; ++i) script += "ENTER ";
  keys((script + "\"x\" CTRL+T F8").c_str());
  zp_enter(list, "");
  // Width 7 + 3 + 3 = 13 from column (79 - 13) / 2 = 33.
  EXPECT_EQ(snap_text(0, 32, 1), "╔");
  EXPECT_EQ(snap_text(22, 32, 1), "╚");
  EXPECT_EQ(snap_text(21, 34, 7), "Поле 25");
  EXPECT_EQ(snap_text(1, 34, 7), "Поле 5 ");
  EXPECT_EQ(zp_values[25], "x  ");
}

struct MatchCase {
  const char* query;  // the query value of Fio
  const char* fio;
  int match;
};

// The blank-separated words of a query are alternatives: "Ив Пе" finds Иванов by its first word. A
// word must begin the field unless % allows it anywhere, so "ов" fails where "%ов" matches. An
// empty query or a lone % excludes nothing.
TEST_F(QueryMatch, ValuesBeginOrOccurInEitherCase) {
  const MatchCase cases[] = {
      {"Ив", "Иванов", 1},      {"ив", "ИВАНОВ", 1},     {"ов", "Иванов", 0},
      {"%ов", "Иванов", 1},     {"%ОВ", "иванов", 1},    {"%ан", "Петров", 0},
      {"Ив Пе", "Иванов", 1},   {"%ан ов", "Иванов", 1}, {"Иванова", "Иванов", 0},
      {"", "Петров", 1},        {"%", "Петров", 1},      {"abc", "ABCD", 1},
  };
  open_cards({"x"});
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.query);
    M_AFREE(zp_values);
    M_AADD(zp_values, cp866::from_utf8(c.query));
    // zp_match needs one value for each field of the list; the blank one for Tab_n sets no
    // condition.
    M_AADD(zp_values, "    ");
    Putfld("Fio", 0, cp866::from_utf8(c.fio));
    ed_mode = 3;
    EXPECT_EQ(zp_match("Fio+Tab_n"), c.match);
    // Outside ed_mode 3 the query is not applied, so even the cases that expect 0 match here.
    ed_mode = 0;
    EXPECT_EQ(zp_match("Fio+Tab_n"), 1);
  }
}

// With an empty name the number selects the value, and 0 gives the first one just as 1 would. A
// name is found in either case and with trailing blanks. A real field without a value gives
// nullptr, but an unknown name ends the program.
TEST_F(QueryMatch, GetfzpByPositionAndByName) {
  open_cards({"x"});
  EXPECT_EQ(Getfzp("", 1), nullptr);  // no values yet
  M_AADD(zp_values, "a");
  M_AADD(zp_values, "b");
  EXPECT_EQ(*Getfzp("", 0), "a");
  EXPECT_EQ(*Getfzp("", 2), "b");
  EXPECT_EQ(Getfzp("", 3), nullptr);  // beyond the values held
  EXPECT_EQ(*Getfzp("tab_n ", 0), "b");
  EXPECT_EQ(Getfzp("Zex", 0), nullptr);
  EXPECT_FATAL(Getfzp("Nope", 0), "Getfzp - Нет поля с указанным именем...", 3);
}

// Only fields with a note get a row, so Zex is not shown and is stored empty. F2 appends the
// record, makes it current and runs the application hook for the table.
TEST_F(RecordCard, CardShowsNotedFieldsAndF2Appends) {
  open_cards({"Абрамов"});
  Dbfblank();
  std::uint8_t changed = 0;
  ed_mode = 1;
  keys("\"Новиков\" ENTER \"7\" CTRL+T ENTER F2");
  EXPECT_EQ(rec_card(changed), 0);
  all_keys_used();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(beeps(), 1);  // ENTER on the last noted field
  EXPECT_EQ(program_stub::app_hook_tables, std::vector<std::string>{"kart"});
  ASSERT_EQ(Dbflastrec(), 2);
  EXPECT_EQ(Dbfrecno(), 2);
  Dbfgoto(2);
  EXPECT_EQ(value("Fio"), "Новиков");
  EXPECT_EQ(value("Tab_n"), "7");
  EXPECT_EQ(value("Zex"), "");
  // Two noted fields: rows 10 and 11; "Таб.@2номер" reads "Таб. номер".
  EXPECT_EQ(snap_text(10, 24, 7), "Фамилия");
  EXPECT_EQ(snap_text(11, 24, 10), "Таб. номер");
  // The longest label now has 10 characters, so the width is 10 + 20 + 3 = 33 from column (79 -
  // 33) / 2 = 23, and the frame is at 22.
  EXPECT_EQ(snap_text(9, 22, 1), "╔");
  EXPECT_EQ(snap_text(12, 22, 1), "╚");
}

// The changed flag reports edits, not appending: F2 on an untouched card adds a record and leaves
// it 0, so a caller can't use it to tell whether the table grew.
TEST_F(RecordCard, EscAppendsNothingAndUnchangedF2AppendsABlankRecord) {
  open_cards({"Абрамов"});
  std::uint8_t changed = 0;
  ed_mode = 1;
  Dbfblank();
  keys("\"Новиков\" ESC ESC");  // the first ESC only undoes the typing
  rec_card(changed);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Dbflastrec(), 1);
  EXPECT_TRUE(program_stub::app_hook_tables.empty());

  Dbfblank();
  ed_mode = 0;
  keys("F2");
  rec_card(changed);
  EXPECT_EQ(changed, 0);
  ASSERT_EQ(Dbflastrec(), 2);
  EXPECT_EQ(value("Fio"), "");
}

// The only field has no note, so there is nothing to show: the box waits for a key, here SPACE,
// and no record is added.
TEST_F(RecordCard, TableWithoutNotesShowsTheMessageBox) {
  fixture::write_dbf("bare.dbf", {{"A", 'C', 5, 0, ""}}, {});
  Dbfuse("bare", nullptr, nullptr, 0);
  std::uint8_t changed = 0;
  keys("CTRL+T SPACE");
  rec_card(changed);
  all_keys_used();
  EXPECT_EQ(Dbflastrec(), 0);
  EXPECT_EQ(snap_text(12, 26, 25), "Нет полей для просмотра !");
}

}  // namespace
}  // namespace listtest
