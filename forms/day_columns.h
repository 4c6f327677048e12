// The days of a month laid out as a calendar in a form: columns of seven
// rows, Monday on top, as the calendars of a timesheet row and of an order
// row show them.
#pragma once

#include <string_view>

struct frm_rec;

// The 31 day fields from field first_day on are placed two rows below the
// row of field top_field: day 1 on the row of its weekday (Sunday the
// seventh row), each next day one row lower, after the seventh row the next
// column 9 columns on. Each day's number is written in two digits in "К/Ч",
// from 2 columns left of first_day's column, and its field 3 columns right
// of the number; the days past the month's last are hidden. year has four
// digits, month two.
void lay_out_days(frm_rec* form, int top_field, int first_day, std::string_view year, std::string_view month);
