// The routines behind the personnel cards over small fixture tables: the
// unique number of a new card, the short name, the month captions and the
// card dates as numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "payroll/cards.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

// Checks the card helpers in two ways. The number test writes small list, counter and card tables
// for every case, calls unik_new with the card table current, closes the tables and then reads the
// files back to see which number was spent. The other tests are plain calls that compare a
// returned text or number. Names go into a call as CP866 and come back through utf8, because the
// expected literals are UTF-8.
std::string utf8(const std::string& s) { return cp866::to_utf8(s); }

struct UnikCase {
  const char* what;
  std::vector<std::string> lists;  // records of unik_u; none: an empty table
  std::vector<std::string> counter;  // records of unik (Num N5); none: an empty table
  // The width of Unik_n decides whether a released number fits: 123456 has six characters against
  // a width of 5, so the call returns -1 and the list keeps that item.
  int card_width;
  int result;
  const char* number;             // the card's Unik_n afterwards
  const char* counter_after;      // unik's Num afterwards
  std::vector<std::string> lists_after;
};

class UnikNew : public fixture::TempDirTest {
 protected:
  void TearDown() override {
    // Tables are closed before the base class's teardown runs, so none is still open when it does
    // its own work.
    Dbf_closeall();
    test_console::reset_console();
    TempDirTest::TearDown();
  }
};

TEST_F(UnikNew, ReleasedNumbersFirstThenTheCounter) {
  const UnikCase cases[] = {
      {"the first item of the list", {"17,23"}, {"   40"}, 5, 0, "00017", "   40", {"23,"}},
      {"an empty list: the counter's next", {}, {"   40"}, 5, 0, "00041", "   41", {}},
      {"a blank first record: the second's", {"", "5"}, {"   40"}, 5, 0, "00005", "   40", {"", ""}},
      {"an empty counter gets its record", {""}, {}, 5, 0, "00001", "    1", {""}},
      {"99999 in width 5: refused", {""}, {"99999"}, 5, -1, "", "99999", {""}},
      {"a released number wider than the card: refused", {"123456,7"}, {"   40"}, 5, -1, "", "   40", {"123456,7"}},
  };
  for (const UnikCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<fixture::Record> lists, counter;
    // Every list is padded to the field's 100 characters, "17,23" with 95 spaces. An entry must
    // not be longer than 100, since the unsigned subtraction would wrap.
    for (const std::string& l : c.lists) lists.push_back({false, {l + std::string(100 - l.size(), ' ')}});
    for (const std::string& n : c.counter) counter.push_back({false, {n}});
    fixture::write_dbf("unik_u.dbf", {{"Spis", 'C', 100, 0, ""}}, lists);
    fixture::write_dbf("unik.dbf", {{"Num", 'N', 5, 0, ""}}, counter);
    fixture::write_dbf("card.dbf", {{"Unik_n", 'C', c.card_width, 0, ""}}, {{false, {std::string(c.card_width, ' ')}}});
    // The call below names only the card's field, not its table, so card has to be the current
    // area beforehand, and it must be current again afterwards.
    Dbfuse("card", nullptr, nullptr, 0);
    EXPECT_EQ(unik_new("unik", "unik_u", nullptr, "Unik_n"), c.result);
    std::string number = Getfld("Unik_n", 0);
    EXPECT_EQ(rtrim(number), c.number);
    EXPECT_STREQ(Dbfname(), "card");
    // The checks below read the files themselves, so the tables are closed first.
    Dbf_closeall();
    const fixture::Contents u = fixture::read_dbf("unik.dbf");
    // One record is expected even where the counter started empty: that case must have added a
    // record holding 1.
    ASSERT_EQ(u.records.size(), 1u);
    EXPECT_EQ(u.records[0].values[0], c.counter_after);
    const fixture::Contents l = fixture::read_dbf("unik_u.dbf");
    ASSERT_EQ(l.records.size(), c.lists_after.size());
    for (std::size_t k = 0; k < l.records.size(); ++k) {
      std::string v = l.records[k].values[0];
      EXPECT_EQ(rtrim(v), c.lists_after[k]);
    }
    if (c.result != 0) {
      EXPECT_EQ(test_console::screen_text(23, 0, 34), "Нет свободных уникальных номеров !");
    }
  }
}

// The result is exactly 20 characters, padded or cut. "Константинопольский" takes 19, so only the
// space after it fits and both initials are lost.
TEST(ShortName, InitialsOfTheNameAndPatronymic) {
  struct Case {
    const char* fam;
    const char* im;
    const char* otc;
    const char* fio;
  } cases[] = {
      {"Иванов", "Петр", "Сидорович", "Иванов П.С.         "},
      {"  Иванов ", " Петр", "Сидорович ", "Иванов П.С.         "},
      {"Константинопольский", "Александр", "Вениаминович", "Константинопольский "},
      {"Иванов", "", "Сидорович", "Иванов С.           "},
      {"Иванов", "Петр", "", "Иванов П.           "},
      {"Иванов", "", "", "Иванов              "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utf8(short_name(cp866::from_utf8(c.fam), cp866::from_utf8(c.im), cp866::from_utf8(c.otc), 20)), c.fio)
        << c.fam << "|" << c.im << "|" << c.otc;
}

// The first argument counts months back from the given period, so 4 back from March 1996 is
// November 1995, and 13 back from January 2027 crosses two year ends.
TEST(MonthCaption, TheMonthsBeforeThePeriodOldestFirst) {
  // Word 3 of 4 over March 1996: November 1995 to February 1996.
  const char* const march96[] = {" Ноябрь   1995", " Декабрь  1995", " Январь   1996", " Февраль  1996"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(utf8(month_caption(4 - k, 3, 1996)), march96[k]);
  // A January period reaches into the year before.
  EXPECT_EQ(utf8(month_caption(1, 1, 2027)), " Декабрь  2026");
  EXPECT_EQ(utf8(month_caption(12, 1, 2027)), " Январь   2026");
  EXPECT_EQ(utf8(month_caption(13, 1, 2027)), " Декабрь  2025");
}

// The value is year * 10000 + month * 100 + day with a two-digit year: 02/11/26 gives 261102. For
// year 08 the leading zero drops out, leaving 80301.
TEST(CardDate, ShownDatesAsNumbersYYMMDD) {
  EXPECT_EQ(card_date_number("02/11/26"), 261102);
  EXPECT_EQ(card_date_number("15.11.26"), 261115);
  EXPECT_EQ(card_date_number("01/03/08 "), 80301);
  EXPECT_EQ(card_date_number("        "), 0);
  EXPECT_EQ(card_date_number("15/11/2026"), 261115);
}

}  // namespace
