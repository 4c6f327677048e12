// One employee's payroll sheet of the month of processing: the accruals
// `nachisl` and the deductions `uderzh` in memory, loaded from and stored in
// the month's results table `list`.
//
// A sheet entry is one text of up to five fields separated by ",":
//   kind, sum, quantity, month, "1"
// The kind is 1 to 999, compared as a number; the sum a money string in the
// arithmetic's own form ("0.5", not ".5"); the quantity days or hours (may be
// empty); the month 1 to 12 of the period the amount belongs to (absent,
// empty or 0: the month of processing); the fifth field "1" only on a
// recalculation entry. Empty fields in the middle stay, trailing empty ones
// are not written: "815,120.5", "101,500,22", "101,500,,3", "101,-40,,,1".
//
// Both lists are 1-based string arrays kept in ascending order of kind;
// entries of equal kind stay in the order they were added.
//
// The results table `list` (month directory, index "list" on Klus):
//   Klus   the employee's key, zero-filled to the field's width
//   Bo     the kind, no decimals, right-aligned; blank or 0 is an empty slot
//   Sum    the amount with the field's decimals and "." (blank for zero)
//   Sasy   the quantity with the field's decimals (blank when empty or zero)
//   Zmes   the month the amount belongs to (blank for the month of processing)
//   Prdop  "1" on a recalculation entry, else blank
// Records are never deleted here: the writer reuses an employee's records in
// place, appends what does not fit and blanks what is left over.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"

struct T_obl;

// The sheet lists of the loaded employee.
extern M_ARRAY nachisl;  // accruals: listed kinds of class 1, no recalculation entries
extern M_ARRAY uderzh;   // deductions, recalculation entries, kinds not listed

// Edited-kind flags by kind 0..999, all cleared by every load; the sheet
// screen sets the flag of a kind typed by hand and the calculation then
// leaves that kind alone.
extern std::array<std::int16_t, 1000> vo_fixed;
// The edited flag of a kind; 0 for a kind outside 0..999.
int kind_fixed(int kind);

// The employee values of the last load, taken from the card record.
extern dstr Tab_n;             // personnel number, trimmed
extern dstr Zex;               // department, trimmed; kept when the card has no Zex
extern std::int16_t Lgota;     // benefit code
extern std::int32_t Unik_n;    // the card's unique number
extern dstr Klus;              // Unik_n zero-filled to the width of the card's field
extern dstr Fio;               // full name, trimmed
// The area of the card table the last load read.
extern T_obl* card_area;

// --- Entries ---------------------------------------------------------------

// Field n (1-based) of an entry; an absent field reads "".
std::string entry_field(std::string_view entry, int n);
// The number of fields of an entry ("" has none).
int entry_fields(std::string_view entry);
// The kind of an entry as a number.
int entry_kind(std::string_view entry);

// Adds the entry (kind text, sum, quantity, month, recalculation) to list in
// its place, or, when the sum is blank, "0" or only "0" and ".", removes one:
// with a month (not 0) the first entry of that kind and month, otherwise the
// n-th entry of that kind, n being the quantity read as a number (0 and 1 the
// first). Nothing happens when no entry matches. Returns 0.
int tab_add(std::string_view kind_text, std::string_view quantity, M_ARRAY& list, int kind,
            std::string_view sum, std::string_view month, int recalc);
// As tab_add without the recalculation field, but unless no_replace is 1 an
// entry is replaced in place: with a month the first of that kind and month,
// without one the first of that kind whatever its month. Returns 0.
int tab_put(std::string_view kind_text, std::string_view quantity, M_ARRAY& list, int kind,
            std::string_view sum, std::string_view month, int no_replace);
// The sum of the sums of every entry of the kind in list (the empty text for
// zero). The text is the module's own and is overwritten by the next call.
const std::string& tabsumvo(const M_ARRAY& list, int kind);

// --- The results table -----------------------------------------------------

// The area name of the month's results table, mes_dir + "list", and of the
// timesheet, mes_dir + "tabwyx", as the sheet operations select them.
dstr sheet_list_name();
dstr sheet_tabwyx_name();
// Opens the month's results table with its index "list" on Klus beside it
// (built when missing); the table becomes current.
void sheet_list_open();

// Loads the employee of the current card record: the employee values, the
// edited-kind flags cleared, then both lists from `list` (open on Klus). With
// timesheet 1 the employee's record of `tabwyx` (open on Klus) is sought
// first; when there is none, the box "Не сформирован табель выходов !" waits
// for a key and the load goes on. calc_init must have run (the classes come
// from it). The card table is current again at the end.
void tab_load(int timesheet);
// Stores both lists of the loaded employee in `list`: accruals merged by kind
// and month, deductions one record each, the employee's records rewritten in
// place, the rest appended, left-overs blanked keeping Klus. The table
// current at entry is current again at the end.
void tab_save();
// The batch run's fill of the results table it has just emptied: between
// start and end the table is open without its index (start closes and
// reopens it), a load finds no records of an employee not yet stored and a
// store appends his records, so that no index upkeep is made per record;
// end builds the index once and opens it in the table's area. A second
// card of an employee already stored ends the fill first, so that his
// records are read and rewritten as usual. Outside a fill, end does
// nothing; the table current before it stays current.
void sheet_list_fill_start();
void sheet_list_fill_end();
// Releases the sheet lists, the employee texts and every table built by
// calc_init, sred_init and spr_mes. Used once at the end of a command.
void tabfree();
