// The work schedules table `grafik` of the reference directory: one record
// per schedule and month, indexed on "God+Mes+Ngraf" in `grafik.ntx` beside
// it. Day values of the `S` fields: the hours of a working day (1 to 49), the
// hours negated for a worked holiday, " 50.00" a day off, " 51.00" a holiday
// that is a day off, blank not filled. The 31 fields of each group (`S1`,
// `V1`, `N1` on) follow one another in the table.
#pragma once

#include <string>
#include <string_view>

#include "forms/schedule_key.h"

// Opens grafik of the reference directory with its index on "God+Mes+Ngraf"
// and scopes it to the month's schedules (db_eof when there is none).
void graf_open_month(int year, int month);
// Scopes the open grafik to another month and goes to its first schedule.
void graf_scope_month(int year, int month);

// The day of the week of a date, 0 Sunday to 6 Saturday.
int graf_weekday(int day, int month, int year);
// The class of a day value by its whole part: a working day (below 50, not
// negative; a blank reads 0), a worked holiday (negative), a day off (50 and
// above).
enum class day_kind { work, holiday, off };
day_kind graf_day_kind(std::string_view value);
// A day value as stored: the amount right-aligned in six places with two
// decimals; blank or zero gives six blanks.
std::string graf_day_text(std::string_view amount);

// The stored texts of a day off and of a holiday that is a day off.
inline constexpr std::string_view kDayOff = " 50.00";
inline constexpr std::string_view kHolidayOff = " 51.00";
