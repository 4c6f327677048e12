/*
 * Checks date and time helpers that work on two text forms: the stored one, year first without
 * separators, and the shown one, day first with separators. Most tests run tables of inputs and
 * expected results; the last one compares whole ranges of years with std::chrono. The clock is
 * replaced before each test, because checks that fill in a missing month or year read today's
 * date. Two-digit years need a pivot to find their century, and many cases sit close to it or on
 * leap years where a wrong century would show.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/cp866.h"
#include "platform/clock.h"

namespace {

// Every test runs at 15 March 2024, 10:07:09, unless it sets its own clock.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override { at(2024, 3, 15, 10, 7, 9); }
  // The time source outlives the fixture object, so the fixed one is taken away here to keep it
  // from reaching tests that run later in the same program.
  void TearDown() override { platform::set_local_time_source({}); }
  static void at(int y, int mo, int d, int h, int mi, int s) {
    platform::LocalTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    // The lambda holds its own copy of t, since it is called after this function has returned.
    platform::set_local_time_source([t] { return t; });
  }
};

// snprintf ignores arguments the format does not use, so formats with one, two or three numbers
// can share this helper.
std::string fmt(const char* f, int a, int b = 0, int c = 0) {
  char buf[32];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

TEST_F(Dates, SeparatorsBetweenStoredAndShownForms) {
  struct Case {
    std::string (*conv)(std::string, char);
    const char* in;
    char sep;
    const char* out;
  };
  // The lambdas capture nothing and so convert to the one function pointer type of the table;
  // taking the text by value gives each conversion its own string to work on.
  auto s6 = [](std::string d, char c) { return datsep6(d, c); };
  auto s8 = [](std::string d, char c) { return datsep8(d, c); };
  auto mm = [](std::string d, char c) { return mmyysep(d, c); };
  // A separator asks for the shown form and 0 for the stored one. "991231" with '.' is split into
  // 99, 12 and 31 and comes out as "31.12.99". An all-zero or blank date keeps its width but gets
  // blanks where the separators would stand.
  const Case cases[] = {
      {s6, "991231", '.', "31.12.99"},
      {s6, "31.12.99", 0, "991231"},
      {s6, "31/12-99", 0, "991231"},  // any character separates when read
      {s6, "000000", '/', "00 00 00"},
      {s6, "      ", '/', "        "},
      {s6, "9912", '.', "  .12.99"},  // missing characters read as blanks
      {s8, "20240229", '/', "29/02/2024"},
      {s8, "29/02/2024", 0, "20240229"},
      {s8, "00000000", '.', "00 00 0000"},
      {s8, "", '.', "          "},
      {mm, "0524", '.', "05.24"},
      {mm, "05.24", 0, "0524"},
      {mm, "0000", '.', "00000"},  // a zero period keeps the third character
      {mm, "    ", '.', "     "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.conv(c.in, c.sep), c.out) << c.in << " sep " << int(c.sep);
}

TEST_F(Dates, WideningNarrowingAndPadding) {
  struct Case {
    const char* in;
    int drop;
    const char* out;
  };
  // With drop 0 a century is put in front: 95 becomes 1995, while 05 and 89 become 2005 and 2089.
  // With drop 1 the first two digits are cut off. Blank text gives an empty result either way
  // round.
  const Case widen[] = {
      {"950101", 0, "19950101"}, {"050101", 0, "20050101"}, {"  890101 ", 0, "20890101"},
      {"20050101", 1, "050101"}, {"   ", 0, ""},           {"", 1, ""},
  };
  for (const Case& c : widen) {
    std::string s = c.in;
    EXPECT_EQ(dat6to8(s, c.drop), c.out) << '"' << c.in << '"';
  }
  struct Pad {
    const char* in;
    int len;
    const char* out;
  };
  // Zeros are added on the left up to six digits, in the string itself, so "1231" becomes
  // "001231", a date in year 00. The return value is the new length; an eight-digit date stays as
  // it is and returns 8.
  const Pad pads[] = {{"", 6, "000000"}, {"1231", 6, "001231"}, {"91231", 6, "091231"},
                      {"991231", 6, "991231"}, {"20240101", 8, "20240101"}};
  for (const Pad& p : pads) {
    std::string s = p.in;
    EXPECT_EQ(datpad6(s), p.len) << p.in;
    EXPECT_EQ(s, p.out);
  }
}

TEST_F(Dates, ShowAndStoreDates) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // Empty and zero dates show as blanks of the width their form would take: eight for "000000",
  // ten for "00000000". "1231" is padded to "001231" first and therefore shows year 00.
  const Case shows[] = {{"", "        "},         {"000000", "        "}, {"00000000", "          "},
                        {"991231", "31/12/99"},   {"1231", "31/12/00"},   {"20240229", "29/02/2024"},
                        {"      ", "        "}};
  for (const Case& c : shows) {
    // The output starts out longer than any expected result, so remains of the old text in the
    // returned value would fail the comparison.
    std::string d = c.stored, out = "junk that is longer than a date";
    EXPECT_EQ(datshow(d, out), c.shown) << '"' << c.stored << '"';
  }
  struct Back {
    const char* shown;
    const char* stored;
  };
  const Back backs[] = {{"31.12.99", "991231"}, {"29/02/2024", "20240229"}};
  for (const Back& b : backs) {
    std::string out;
    EXPECT_EQ(dat2dbf(b.shown, out), b.stored) << b.shown;
  }
  // Source and destination are the same string here, so the result must not depend on input that
  // has already been overwritten.
  std::string same = "05.03.2024";
  EXPECT_EQ(dat2dbf(same, same), "20240305");
}

TEST_F(Dates, DatparseWidensSixDigitYears) {
  struct Case {
    const char* in;
    int day, month, year;
    const char* after;
  };
  // The pivot lies between 90 and 91: 90 is read as 2090, 91 as 1991. Short text is padded in
  // place, so "115" becomes "000115", 15 January 2000. Eight digits are taken as they stand,
  // without a range check on the year.
  const Case cases[] = {
      {"900115", 15, 1, 2090, "900115"}, {"910115", 15, 1, 1991, "910115"},
      {"20240229", 29, 2, 2024, "20240229"}, {"115", 15, 1, 2000, "000115"},
      {"24100709", 9, 7, 2410, "24100709"},  // a table header's date and time stamp
      {"        ", 0, 0, 0, "        "},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    // Starting from -1 shows that a blank date really writes zeros and does not just leave the
    // outputs alone.
    std::int16_t d = -1, m = -1, y = -1;
    datparse(s, d, m, y);
    EXPECT_EQ(d, c.day) << c.in;
    EXPECT_EQ(m, c.month) << c.in;
    EXPECT_EQ(y, c.year) << c.in;
    EXPECT_EQ(s, c.after);
  }
}

// The checks rewrite their argument, so each case gives the text expected afterwards as well as
// the code.
struct CheckCase {
  const char* in;
  const char* out;
  int code;
};

TEST_F(Dates, Datchk4RewritesAndValidates) {
  // Missing parts come from the clock: "5.3" takes 2024 and is padded to "05.03.2024". The first
  // separator typed is used throughout, '/' when there is none. A date that fits the form is
  // rewritten even when it is invalid, as "31.6.24" shows. Days 29 and 30 of February have their
  // own code, apart from other bad days.
  const CheckCase cases[] = {
      {"5.3", "05.03.2024", kDateValid},
      {"5", "05/03/2024", kDateValid},  // month and year from today
      {"  7-11", "07-11-2024", kDateValid},
      {"31/04/24", "31/04/2024", kDateBadDay},
      {"31.6.24", "31.06.2024", kDateBadDay},
      {"0.5.24", "00.05.2024", kDateBadDay},
      {"32.1.24", "32.01.2024", kDateBadDay},
      {"29-02-23", "29-02-2023", kDateBadFeb},
      {"30.2.24", "30.02.2024", kDateBadFeb},
      {"29.2.1900", "29.02.1900", kDateBadFeb},
      {"29 2 2000", "29/02/2000", kDateValid},  // blanks are no separator
      {"29.2.00", "29.02.2000", kDateValid},
      {"1.1.90", "01.01.2090", kDateValid},
      {"1.1.91", "01.01.1991", kDateValid},
      {"10.13.24", "10.13.2024", kDateBadMonth},
      {"10.0.24", "10.00.2024", kDateBadMonth},
      {"   ", "   ", kDateValid},
      {"", "", kDateValid},
      {"abc", "abc", kDateBadDay},
      {"5.3.2024.", "05.03.2024", kDateValid},
      // Parts that do not fit the form leave the text as typed.
      {"100.1.2024", "100.1.2024", kDateBadDay},
      {"65537.1.2024", "65537.1.2024", kDateBadDay},  // no 16-bit wrap to day 1
      {"5.100.24", "5.100.24", kDateBadMonth},
      {"5.3.12345", "5.3.12345", kDateBadYear},
      {"5.3.9999", "05.03.9999", kDateValid},
  };
  for (const CheckCase& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(datchk4(s), c.code) << '"' << c.in << '"';
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
    // The text may not outgrow the ten characters of a full date, unless what was typed was
    // already longer.
    EXPECT_LE(s.size(), std::max<std::size_t>(10, std::string(c.in).size()));
  }
}

TEST_F(Dates, Datchk2KeepsTwoDigitYears) {
  // A two-digit year is validated as the full year it stands for but stays two digits in the text.
  // That is why 29 February passes for 92 (1992) and fails for 90 (2090).
  const CheckCase cases[] = {
      {"1/2/2024", "1/2/2024", kDateValid},  // a four-digit year is left as typed
      {"29/2/2023", "29/2/2023", kDateBadFeb},
      {"5.3", "05.03.24", kDateValid},
      {"5", "05/03/24", kDateValid},
      {"29.2.00", "29.02.00", kDateValid},  // 2000, a leap year, not 1900
      {"29.2.90", "29.02.90", kDateBadFeb},  // 2090
      {"29.2.92", "29.02.92", kDateValid},  // 1992
      {"31.9.24", "31.09.24", kDateBadDay},
      {"1.13.24", "01.13.24", kDateBadMonth},
      {"", "", kDateValid},
      {"x", "x", kDateBadDay},
      {"100.1.24", "100.1.24", kDateBadDay},
      {"1.1.65000", "1.1.65000", kDateBadYear},
  };
  for (const CheckCase& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(datchk2(s), c.code) << '"' << c.in << '"';
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
}

TEST_F(Dates, MissingYearComesFromTodayAndIsWidened) {
  // The year taken from the clock must survive the pivot: 1999 is expected as 1999 in the long
  // form and as 99 in the short one.
  at(1999, 12, 31, 0, 0, 0);
  std::string a = "1.2", b = "1.2";
  EXPECT_EQ(datchk4(a), kDateValid);
  EXPECT_EQ(a, "01.02.1999");
  EXPECT_EQ(datchk2(b), kDateValid);
  EXPECT_EQ(b, "01.02.99");
  at(2023, 2, 10, 0, 0, 0);
  // The lone day takes month 2 of 2023 from the clock, which has 28 days, so the February code is
  // expected.
  std::string c = "29";
  EXPECT_EQ(datchk4(c), kDateBadFeb);
  EXPECT_EQ(c, "29/02/2023");
}

TEST_F(Dates, LeapYearsAndMonthLengths) {
  EXPECT_EQ(leapyr(1900), 0);
  EXPECT_EQ(leapyr(2000), 1);
  EXPECT_EQ(leapyr(2024), 1);
  EXPECT_EQ(leapyr(2023), 0);
  struct Case {
    const char* year;
    const char* month;
    int days;
  };
  // The month may be blank-padded or a single digit, and a two-digit year is widened. A month
  // outside 1 to 12, or an empty one, gives 31.
  const Case cases[] = {{"2024", "2", 29}, {"1900", "02", 28}, {"2000", " 2", 29}, {"24", "2", 29},
                        {"2023", "4", 30}, {"2023", "12", 31}, {"2023", "13", 31}, {"", "", 31}};
  for (const Case& c : cases) EXPECT_EQ(mdays(c.year, c.month), c.days) << c.year << "/" << c.month;
  struct Stored {
    const char* date;
    int days;
  };
  // "215" is padded to "000215", February 2000, hence 29 days; 2100 is divisible by 100 but not by
  // 400, hence 28.
  const Stored stored[] = {{"000215", 29}, {"960215", 29}, {"970215", 28}, {"950215", 28},
                           {"215", 29},    {"21000215", 28}, {"20240430", 30}};
  for (const Stored& s : stored) {
    std::string d = s.date;
    EXPECT_EQ(mdays8(d), s.days) << s.date;
  }
}

TEST_F(Dates, PerdaysEndsAtMonthEndOrAtTheSecondDate) {
  struct Case {
    const char* d1;
    const char* d2;
    int disp;
    int days;
  };
  // The result is a day of the first date's month, not a distance: from 15.01 to 20.01 gives 20.
  // When the second date lies in a later month, the result is the length of the first month, so
  // 15.01 to 10.02 gives 31. The third value is 1 for dates in shown form and 0 for stored ones.
  const Case cases[] = {
      {"15.01.2024", "10.02.2024", 1, 31},
      {"15.01.2024", "20.01.2024", 1, 20},
      {"15.12.2023", "05.01.2024", 1, 31},  // a later year counts its months on from 12
      {"01.02.24", "01.03.24", 1, 29},
      {"20240201", "20240310", 0, 29},
      {"240201", "240215", 0, 15},
      {"960201", "960301", 0, 29},  // 1996 by the stored pivot
      {"21000201", "21000301", 0, 28},
      {"19000201", "19000301", 0, 28},
      {"15.03.2024", "10.02.2025", 1, 31},
  };
  for (const Case& c : cases) EXPECT_EQ(perdays(c.d1, c.d2, c.disp), c.days) << c.d1 << " " << c.d2;
}

TEST_F(Dates, WeekdayOfShownDates) {
  struct Case {
    const char* date;
    int day;
  };
  // Days count from 0 for Sunday to 6 for Saturday. The 91 and 90 cases straddle the pivot, 1
  // March 1991 being a Friday and 1 March 2090 a Wednesday.
  const Case cases[] = {
      {"01.01.2000", 6}, {"01.01.00", 6},   {"01/03/91", 5},   {"01/03/90", 3},
      {"29/02/2024", 4}, {"01/5/2024", 3},  {"31-12-1999", 5}, {"01.01.9999", 5},
      {"01.01.0000", 6},
      // Nothing read: day, month and year count as 0, which gives Monday.
      {"garbage", 1},    {"", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(dow(c.date), c.day) << c.date;
}

TEST_F(Dates, NamesOfDaysAndMonths) {
  EXPECT_EQ(dayname(0), "Воскресенье"_cp);
  EXPECT_EQ(dayname(6), "Суббота"_cp);
  EXPECT_EQ(monname(1), " Январь"_cp);
  EXPECT_EQ(monname(12), " Декабрь"_cp);
  EXPECT_EQ(monname2(5), " Мая"_cp);
  EXPECT_EQ(monname2(12), " Декабря"_cp);
  // Day names start at 0, matching the numbers of dow, and month names at 1; so 0 is tested as
  // invalid only for the months.
  for (int n : {-1, 7, 100}) EXPECT_EQ(dayname(n), "Invalid") << n;
  for (int n : {-1, 0, 13}) {
    EXPECT_EQ(monname(n), "Invalid") << n;
    EXPECT_EQ(monname2(n), "Invalid") << n;
  }
}

TEST_F(Dates, TodayAndNowFollowTheClock) {
  at(2009, 7, 4, 8, 5, 3);
  struct Case {
    int fmt;
    const char* out;
  };
  // Format 0 is the stored form, 100 the same with a four-digit year, and 101 the shown form with
  // a four-digit year. The other values tried, 99 and -5, give the same as 1.
  const Case cases[] = {{0, "090704"},        {1, "04/07/09"}, {99, "04/07/09"}, {-5, "04/07/09"},
                        {100, "20090704"},    {101, "04/07/2009"}};
  for (const Case& c : cases) {
    std::string buf;
    today(buf, c.fmt);
    EXPECT_EQ(buf, c.out) << c.fmt;
  }
  std::string t;
  // The first number chooses dots between the parts, the second whether seconds are included.
  nowtime(t, 1, 1);
  EXPECT_EQ(t, "08.05.03");
  nowtime(t, 0, 1);
  EXPECT_EQ(t, "080503");
  nowtime(t, 1, 0);
  EXPECT_EQ(t, "08.05");
  nowtime(t, 0, 0);
  EXPECT_EQ(t, "0805");
  std::string tb, db;
  // One flag governs both texts: 1 gives the shown forms, 0 the stored ones. The time comes
  // without seconds in both.
  nowstamp(tb, db, 1);
  EXPECT_EQ(tb, "08.05");
  EXPECT_EQ(db, "04/07/09");
  nowstamp(tb, db, 0);
  EXPECT_EQ(tb, "0805");
  EXPECT_EQ(db, "090704");
}

// The weekday and the month lengths agree with the standard calendar.
TEST_F(Dates, AgreesWithTheStandardCalendar) {
  using namespace std::chrono;
  // Every day of 1900-2100 as DD.MM.YYYY, and as DD/MM/YY where the pivot
  // gives that century.
  for (sys_days d = sys_days(1900y / January / 1); d <= sys_days(2100y / December / 31); d += days(1)) {
    const year_month_day ymd(d);
    const int y = int(ymd.year()), m = int(unsigned(ymd.month())), dd = int(unsigned(ymd.day()));
    // c_encoding numbers Sunday as 0, as dow does, so the two compare directly.
    const int want = int(weekday(d).c_encoding());
    ASSERT_EQ(dow(fmt("%02d.%02d.%04d", dd, m, y)), want) << dd << "." << m << "." << y;
    // Outside these years two digits would name another century: 1990 written as 90 would be read
    // as 2090.
    if (y >= 1991 && y <= 2090) {
      ASSERT_EQ(dow(fmt("%02d/%02d/%02d", dd, m, y % 100)), want) << dd << "." << m << "." << y;
    }
  }
  // The first and last day of every month of years 1 to 9999.
  for (int y = 1; y <= 9999; ++y)
    for (unsigned m = 1; m <= 12; ++m) {
      const year_month_day_last last{year(y), month_day_last{month(m)}};
      const int len = int(unsigned(last.day()));
      const std::string ys = fmt("%04d", y), ms = fmt("%02d", int(m));
      ASSERT_EQ(mdays(ys, ms), len) << y << "/" << m;
      std::string stored = ys + ms + "01";
      ASSERT_EQ(mdays8(stored), len) << stored;
      // The second date is the first of the next month: for December, m % 12 + 1 gives 1 and the
      // year goes up by one. December 9999 is left out because year 10000 would need a fifth digit
      // and break the eight-digit form.
      if (y < 9999 || m < 12) {
        ASSERT_EQ(perdays(ys + ms + "10", fmt("%04d%02d01", y + (m == 12), int(m % 12 + 1)), 0), len) << stored;
      }
      // Both dates lie in one month here, so the second date's day, 9, is expected in place of the
      // month's length.
      ASSERT_EQ(perdays(ys + ms + "01", ys + ms + "09", 0), 9) << stored;
      ASSERT_EQ(leapyr(y), year(y).is_leap() ? 1 : 0) << y;
      const int first = int(weekday(sys_days(year(y) / month(m) / 1)).c_encoding());
      const int end = int(weekday(sys_days(last)).c_encoding());
      ASSERT_EQ(dow(fmt("01.%02d.%04d", int(m), y)), first) << y << "/" << m;
      ASSERT_EQ(dow(fmt("%02d.%02d.%04d", len, int(m), y)), end) << y << "/" << m;
    }
  // Six-digit stored dates through the stored pivot: 1996-2095.
  for (int y = 1996; y <= 2095; ++y) {
    // Only 00 can reveal a wrong century between 19xx and 20xx: 2000 is a leap year and 1900 is
    // not, while for any other two digits both centuries agree.
    std::string stored = fmt("%02d0201", y % 100);
    ASSERT_EQ(mdays8(stored), year(y).is_leap() ? 29 : 28) << y;
  }
}

}  // namespace
