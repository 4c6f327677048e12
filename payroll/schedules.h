// The work schedules of the month: the command that lists, adds, edits and
// deletes them, and the hooks of its two forms, `mgrngr` (a new schedule)
// and `mgredt` (a schedule edited), whose day fields `S1`-`S31` stand as a
// calendar and are written into the table as each day is entered.
//
// The day fields are not bound to the table: `pregraf` shows the table's
// day values in them ("******" for a day off, a worked holiday without its
// sign), and `fldgr` and `sngr` write the table's day values themselves.
// The FM flag of a day field holds its holiday mark.
#pragma once

#include <cstdint>

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;

// 1 once the new schedule being entered has been stored (by `kngr`).
extern std::uint8_t graf_saved;
// The form field number of the last day field of group "S" that `fldgr`
// handled after an edit; 1 at the start of `avtograf`.
extern std::int16_t graf_lastday;

// The menu command "Графики работы на месяц": the month's schedules in a
// pick list; F6 a new schedule, Enter the chosen one edited, F9 deleted
// (packed away at the end). The argument is not used. Returns 0.
int avtograf(const dstr& args);

// The totals of the current schedule record counted from its day fields
// and stored into the table fields and the form values of the same names
// (zero as blanks); the record is written and the total fields redrawn.
void grafsum(frm_rec* form);

// Form hooks (words: the hook's name, then its arguments; each returns 0).
// key_st M L: lays the 31 day fields of group L out as a calendar of the
// month and binds `fldgr` to them; in mode 0 their holiday marks come from
// the table.
int key_st(frm_rec* form, M_ARRAY& words, int& verdict);
// pregraf M F: the day values of the table shown in the day fields from F
// on (mode 0, not while a row is painted).
int pregraf(frm_rec* form, M_ARRAY& words, int& verdict);
// fldgr L: before and after the edit of a day field of group L: colours,
// F10's holiday mark, the day written at once, the totals.
int fldgr(frm_rec* form, M_ARRAY& words, int& verdict);
// kngr: the number of a new schedule checked and the schedule stored.
int kngr(frm_rec* form, M_ARRAY& words, int& verdict);
// sngr: the month's day values filled from `Tarif` by the schedule's kind.
int sngr(frm_rec* form, M_ARRAY& words, int& verdict);
