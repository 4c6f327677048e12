// Dates and times. The conversions move fixed columns of the stored and shown
// forms; the checks read typed dates leniently and write back only what fits
// the form; the clock comes from the platform's local-time source.
#include "base/dates.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/cp866.h"
#include "base/money.h"
#include "platform/clock.h"

namespace {

// The character at i, or a blank past the end: short texts read as blank.
char at(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : ' '; }

dstr cols(std::string_view s, std::size_t pos, std::size_t n) {
  dstr r;
  for (std::size_t i = 0; i < n; ++i) r += at(s, pos + i);
  return r;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number in columns pos..pos+n-1, read as typed numbers are read.
int column_number(std::string_view s, std::size_t pos, std::size_t n) {
  return pos < s.size() ? atoin(s.substr(pos, n)) : 0;
}

int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int floor_mod(int a, int b) { return a - b * floor_div(a, b); }

int widen_by_90(int yy) { return yy <= 90 ? 2000 + yy : 1900 + yy; }
int widen_by_96(int yy) { return yy < 96 ? 2000 + yy : 1900 + yy; }

dstr two_digits(int v) { return itosr(v, 2, '0'); }
dstr four_digits(int v) { return itosr(v, 4, '0'); }

int month_length(int year, int month) {
  switch (month) {
    case 2: return leapyr(year) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

// Stored to shown. `ylen` is the width of the year: 2 (YYMMDD) or 4.
dstr stored_to_shown(std::string_view d, std::size_t ylen, char sep) {
  const char s = szempty(d) ? ' ' : sep;
  return cols(d, ylen + 2, 2) + s + cols(d, ylen, 2) + s + cols(d, 0, ylen);
}

// Shown to stored: DD?MM?Y... to Y...MMDD.
dstr shown_to_stored(std::string_view d, std::size_t ylen) {
  return cols(d, 6, ylen) + cols(d, 3, 2) + cols(d, 0, 2);
}

// A typed date: up to three numbers (-1 while absent) and the separator, the
// first character that is neither blank nor digit (0 when there is none).
// Numbers stop growing at 32767 instead of wrapping round, so that a huge
// part can never pass for a small one.
struct TypedDate {
  int day = -1, month = -1, year = -1;
  char sep = 0;
};

TypedDate read_typed(std::string_view s, std::size_t i) {
  TypedDate t;
  int* parts[] = {&t.day, &t.month, &t.year};
  int n = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (is_digit(c)) {
      if (n == 3) break;
      int v = 0;
      for (; i < s.size() && is_digit(s[i]); ++i) v = std::min(32767, v * 10 + (s[i] - '0'));
      *parts[n++] = v;
      continue;
    }
    if (c != ' ' && t.sep == 0) t.sep = c;
    ++i;
  }
  return t;
}

// The checks common to both forms. A two-digit year is widened only for the
// February 29 test.
int validate(const TypedDate& t) {
  if (t.day <= 0 || t.day >= 32) return kDateBadDay;
  if (t.day == 31 && (t.month == 4 || t.month == 6 || t.month == 9 || t.month == 11)) return kDateBadDay;
  if (t.month == 2) {
    if (t.day >= 30) return kDateBadFeb;
    const int year = t.year >= 100 ? t.year : widen_by_90(t.year);
    if (t.day == 29 && !leapyr(year)) return kDateBadFeb;
  }
  if (t.month <= 0 || t.month > 12) return kDateBadMonth;
  if (t.year > 9999) return kDateBadYear;
  return kDateValid;
}

// Reads a typed date after its leading blanks and completes a typed day with
// today's month and two-digit year. Returns false for an empty or blank text.
bool read_and_complete(std::string_view text, TypedDate& t) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return false;
  t = read_typed(text, i);
  if (t.day >= 0) {
    const platform::LocalTime now = platform::local_time();
    if (t.year < 0) {
      t.year = now.year % 100;
      if (t.month < 0) t.month = now.month;
    }
    if (t.sep == 0) t.sep = '/';
  }
  return true;
}

struct Names {
  dstr invalid{"Invalid"};
  std::array<dstr, 7> days{"Воскресенье"_cp, "Понедельник"_cp, "Вторник"_cp, "Среда"_cp,
                           "Четверг"_cp,     "Пятница"_cp,     "Суббота"_cp};
  std::array<dstr, 12> months{" Январь"_cp,   " Февраль"_cp, " Март"_cp,    " Апрель"_cp,
                              " Май"_cp,      " Июнь"_cp,    " Июль"_cp,    " Август"_cp,
                              " Сентябрь"_cp, " Октябрь"_cp, " Ноябрь"_cp,  " Декабрь"_cp};
  std::array<dstr, 12> months2{" Января"_cp,   " Февраля"_cp, " Марта"_cp,   " Апреля"_cp,
                               " Мая"_cp,      " Июня"_cp,    " Июля"_cp,    " Августа"_cp,
                               " Сентября"_cp, " Октября"_cp, " Ноября"_cp,  " Декабря"_cp};
};

const Names& names() {
  static const Names n;
  return n;
}

dstr date_text(const platform::LocalTime& now, int fmt) {
  const int yy = now.year % 100;
  if (fmt == 0) return two_digits(yy) + two_digits(now.month) + two_digits(now.day);
  if (fmt < 100) return two_digits(now.day) + "/" + two_digits(now.month) + "/" + two_digits(yy);
  if (fmt == 100) return four_digits(now.year) + two_digits(now.month) + two_digits(now.day);
  return two_digits(now.day) + "/" + two_digits(now.month) + "/" + four_digits(now.year);
}

}  // namespace

dstr& datsep6(dstr& date, char sep) {
  date = sep ? stored_to_shown(date, 2, sep) : shown_to_stored(date, 2);
  return date;
}

dstr& datsep8(dstr& date, char sep) {
  date = sep ? stored_to_shown(date, 4, sep) : shown_to_stored(date, 4);
  return date;
}

dstr& mmyysep(dstr& text, char sep) {
  if (sep)
    text = cols(text, 0, 2) + (szempty(text) ? at(text, 2) : sep) + cols(text, 2, 2);
  else
    text = cols(text, 0, 2) + cols(text, 3, 2);
  return text;
}

dstr& dat6to8(dstr& digits, int drop) {
  alltrim(digits);
  if (digits.empty()) return digits;
  if (drop)
    digits.erase(0, std::min<std::size_t>(2, digits.size()));
  else
    digits.insert(0, digits[0] == '9' ? "19" : "20");
  return digits;
}

int datpad6(dstr& digits) {
  if (digits.size() <= 5) digits.insert(0, 6 - digits.size(), '0');
  return static_cast<int>(digits.size());
}

dstr& dat2dbf(std::string_view disp, dstr& out) {
  // Built in full before out is replaced, so disp may view out itself.
  out = shown_to_stored(disp, disp.size() == 8 ? 2 : 4);
  return out;
}

dstr& datshow(dstr& date, dstr& out) {
  const std::size_t len = static_cast<std::size_t>(datpad6(date));
  if (szempty(date))
    out.assign(len + 2, ' ');
  else
    out = stored_to_shown(date, len == 6 ? 2 : 4, '/');
  return out;
}

void datparse(dstr& date, std::int16_t& day, std::int16_t& month, std::int16_t& year) {
  if (datpad6(date) == 6) {
    year = static_cast<std::int16_t>(widen_by_90(column_number(date, 0, 2)));
    month = static_cast<std::int16_t>(column_number(date, 2, 2));
    day = static_cast<std::int16_t>(column_number(date, 4, 2));
  } else {
    year = static_cast<std::int16_t>(column_number(date, 0, 4));
    month = static_cast<std::int16_t>(column_number(date, 4, 2));
    day = static_cast<std::int16_t>(column_number(date, 6, 2));
  }
}

int datchk4(dstr& text) {
  TypedDate t;
  if (!read_and_complete(text, t)) return kDateValid;
  if (t.day >= 0) {
    if (t.year < 100) t.year = widen_by_90(t.year);
    if (t.day <= 99 && t.month <= 99 && t.year <= 9999)
      text = two_digits(t.day) + t.sep + two_digits(t.month) + t.sep + four_digits(t.year);
  }
  return validate(t);
}

int datchk2(dstr& text) {
  TypedDate t;
  if (!read_and_complete(text, t)) return kDateValid;
  if (t.day >= 0 && t.day < 100 && t.month < 100 && t.year < 100)
    text = two_digits(t.day) + t.sep + two_digits(t.month) + t.sep + two_digits(t.year);
  return validate(t);
}

int leapyr(int year) { return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 1 : 0; }

int mdays(std::string_view year, std::string_view month) {
  return month_length(atoin(year), atoin(month));
}

int mdays8(dstr& date) {
  if (datpad6(date) == 6) return month_length(widen_by_96(column_number(date, 0, 2)), column_number(date, 2, 2));
  return month_length(column_number(date, 0, 4), column_number(date, 4, 2));
}

int perdays(std::string_view d1, std::string_view d2, int disp) {
  // Both dates as YYYYMMDD.
  auto stored8 = [disp](std::string_view d) {
    dstr s;
    if (disp)
      dat2dbf(d, s);
    else
      s = d;
    if (s.size() == 6) dat6to8(s, 0);
    return s;
  };
  const dstr s1 = stored8(d1), s2 = stored8(d2);
  const int year1 = column_number(s1, 0, 4), month1 = column_number(s1, 4, 2);
  const int year2 = column_number(s2, 0, 4);
  int month2 = column_number(s2, 4, 2);
  if (year2 > year1) month2 += 12;
  // The length of d1's own month, leap years judged on its full year.
  if (month2 > month1) return month_length(year1, month1);
  return column_number(s2, 6, 2);
}

int dow(std::string_view disp) {
  const dstr s(disp);
  int day = 0, month = 0, year = 0;
  if (s.size() == 8) {
    std::sscanf(s.c_str(), "%2d%*c%2d%*c%2d", &day, &month, &year);
    year = widen_by_90(year);
  } else {
    std::sscanf(s.c_str(), "%2d%*c%2d%*c%4d", &day, &month, &year);
  }
  // Months counted from March: January and February end the previous year.
  if (month == 1 || month == 2) {
    month += 10;
    --year;
  } else {
    month -= 2;
  }
  // Floored divisions and a floored final modulo keep the weekday right, and
  // within 0..6, for every year and for malformed parts alike.
  const int c = floor_div(year, 100);
  const int y = year - 100 * c;
  return floor_mod(y + floor_div(13 * month - 1, 5) + y / 4 + floor_div(c, 4) + day - 2 * c + 77, 7);
}

const dstr& dayname(int n) {
  const Names& t = names();
  return n >= 0 && n < 7 ? t.days[n] : t.invalid;
}

const dstr& monname(int n) {
  const Names& t = names();
  return n >= 1 && n <= 12 ? t.months[n - 1] : t.invalid;
}

const dstr& monname2(int n) {
  const Names& t = names();
  return n >= 1 && n <= 12 ? t.months2[n - 1] : t.invalid;
}

void today(dstr& buf, int fmt) { buf = date_text(platform::local_time(), fmt); }

void nowtime(dstr& buf, int dots, int secs) {
  const platform::LocalTime now = platform::local_time();
  const dstr sep = dots ? "." : "";
  buf = two_digits(now.hour) + sep + two_digits(now.minute);
  if (secs) buf += sep + two_digits(now.second);
}

void nowstamp(dstr& timebuf, dstr& datebuf, int fmt) {
  const platform::LocalTime now = platform::local_time();
  timebuf = two_digits(now.hour) + (fmt ? "." : "") + two_digits(now.minute);
  datebuf = date_text(now, fmt);
}
