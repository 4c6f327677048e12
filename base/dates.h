// Dates and times: the stored and shown forms of a date, their conversions,
// checks of typed dates, day counts, weekday, names of days and months, and
// the current date and time.
//
// Forms:
//   stored date   YYYYMMDD, or YYMMDD in older data; blank or all zero is no
//                 date; a shorter digit text is zero-filled to six first.
//   shown date    DD?MM?YY or DD?MM?YYYY; the system writes "." or "/" for ?,
//                 and reads any character there. A blank date shows as blanks.
//   period        MMYY stored, MM?YY shown.
//
// Two-digit years are widened by a pivot that each routine fixes for itself:
//   dow, datparse, datchk4, datchk2   YY <= 90 is 20YY, else 19YY
//   mdays8                            YY <  96 is 20YY, else 19YY
//   dat6to8                           first digit "9" is 19YY, else 20YY
//
// No routine keeps state, and none writes a text longer than the form it
// produces: parts that do not fit their form make a typed date invalid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/dstr.h"

// sep not 0: stored YYMMDD becomes DD?MM?YY with sep in both places (blanks
// there when the date is blank or zero). sep 0: DD?MM?YY becomes YYMMDD.
// Characters missing from a short text read as blanks. Returns date.
dstr& datsep6(dstr& date, char sep);
// The same for YYYYMMDD and DD?MM?YYYY.
dstr& datsep8(dstr& date, char sep);
// sep not 0: MMYY becomes MM?YY (a blank or zero period keeps the character
// that stood in the third place). sep 0: MM?YY becomes MMYY. Returns text.
dstr& mmyysep(dstr& text, char sep);
// Trims the text on both sides; then drop not 0: YYYYMMDD becomes YYMMDD;
// drop 0: YYMMDD becomes YYYYMMDD ("19" before a first digit "9", else "20").
// An empty text stays empty. Returns digits.
dstr& dat6to8(dstr& digits, int drop);
// A text of at most five characters is right-aligned in six with leading
// "0" and 6 is returned; a longer text is left alone and its length returned.
int datpad6(dstr& digits);
// Shown date to stored: DD?MM?YY (length 8) to YYMMDD, else DD?MM?YYYY to
// YYYYMMDD. out may be the same string as disp. Returns out.
dstr& dat2dbf(std::string_view disp, dstr& out);
// datpad6 on date in place, then: blank or zero gives length+2 blanks; six
// digits give DD/MM/YY; anything else DD/MM/YYYY from YYYYMMDD. Returns out.
dstr& datshow(dstr& date, dstr& out);
// datpad6 on date in place, then six characters read as YY MM DD (year
// widened: <= 90 is 20YY) and other lengths as YYYY MM DD. A part without
// digits reads 0.
void datparse(dstr& date, std::int16_t& day, std::int16_t& month, std::int16_t& year);

// Result codes of the checks of typed dates.
inline constexpr int kDateValid = 0;     // a good date, or an empty or blank text
inline constexpr int kDateBadDay = 1;    // day outside 1..31, 31 in a 30-day month, or no day
inline constexpr int kDateBadFeb = 2;    // February 30 or 31, or 29 in a common year
inline constexpr int kDateBadMonth = 4;  // month outside 1..12
inline constexpr int kDateBadYear = 8;   // year above 9999

// Checks a typed date of up to three numbers with any separator and, when a
// day was typed, rewrites it as DD?MM?YYYY (a missing month and year come from
// today, years below 100 widened, "/" when no separator was typed). A day or
// month above 99 or a year above 9999 leaves the text as typed. Returns a code.
int datchk4(dstr& text);
// The same with a two-digit year: rewrites as DD?MM?YY only when day, month
// and year are all below 100, else leaves the text as typed.
int datchk2(dstr& text);

// 1 for a Gregorian leap year, else 0.
int leapyr(int year);
// Days of the month (texts read as numbers; the year must be the full year);
// a month outside 1..12 counts 31.
int mdays(std::string_view year, std::string_view month);
// Days of the month of a stored date (YYMMDD widened: < 96 is 20YY); datpad6
// is applied to date in place first.
int mdays8(dstr& date);
// The last day of the period d1..d2 that lies in d1's month: d1's month length
// when d2's month comes later (d2's month plus 12 when its year is later),
// else d2's day. d1 and d2 are shown dates when disp is not 0, else stored.
int perdays(std::string_view d1, std::string_view d2, int disp);
// Day of the week of a shown date, 0 Sunday to 6 Saturday. A text of exactly
// 8 characters has a two-digit year (<= 90 is 20YY).
int dow(std::string_view disp);

// The name of weekday n (0 Sunday); "Invalid" for any other n.
const dstr& dayname(int n);
// The name of month n (1 January), with a leading blank; "Invalid" otherwise.
const dstr& monname(int n);
// The genitive name of month n, with a leading blank; "Invalid" otherwise.
const dstr& monname2(int n);

// Today's date: fmt 0 YYMMDD; 1..99 and negative DD/MM/YY; 100 YYYYMMDD;
// above 100 DD/MM/YYYY. Two-digit years are the year modulo 100.
void today(dstr& buf, int fmt);
// The time of day: HH, MM and, when secs is not 0, SS, with "." between them
// when dots is not 0.
void nowtime(dstr& buf, int dots, int secs);
// Hours and minutes ("HH.MM" when fmt is not 0, else "HHMM") into timebuf and
// today (datebuf, fmt), both from one reading of the clock.
void nowstamp(dstr& timebuf, dstr& datebuf, int fmt);
