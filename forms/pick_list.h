// Vertical pick lists in a framed box: over an array of texts (`strpick`:
// the menu pages, the month list, the choice lists of forms) and over the
// records of the current table (`picklist_fio` with its incremental search
// on the employee's name, `picklist` with its new-record card).
//
// All of them are modal: they save what they cover and row 24, hide the
// cursor, wait for keys and put the screen and the caller's colours back
// before they return. A refused key sounds the error beep (700 Hz, 25 ms).
#pragma once

#include <string_view>
#include <vector>

#include "base/arrays.h"

// Set to 1 by the menu interpreter right before it shows a menu's own page
// list with strpick. strpick takes it at its start (it reads 0 again for any
// list opened meanwhile, the month list of chgdate included): F3 changes the
// period only in that list, and beeps in every other one.
extern int strpick_menu_pages;

// The list over items[1..count], in the box column from left to right (w
// columns) under row top, at most down to row bottom. An item whose text
// without trailing blanks is longer than w takes two rows; every item is
// padded in place to 2w characters. Returns the 1-based item chosen with
// ENTER or one of exit_keys (checked before the list's own keys), 0 for ESC,
// SHIFT+F10 or ALT+X, and 0 at once for an empty list. initial is clamped to
// the list (0 counts as 1). nohint 0 shows the hint on row 24. restore 0
// leaves the box on the screen. The two unnamed arguments are not used.
int strpick(int top, int left, int bottom, int right, M_ARRAY& items, int initial, int nohint, int, int,
            const std::vector<int>& exit_keys, int restore);

// Supplied by each program: F3 in the menu's page list calls it (the main
// program changes the period of processing); its result is not used.
int chgdate();

// The list over the records of the current table in its current order, one
// line per record with the values of fields (names joined by "+"), starting
// with the current record on the first row. The index must order by `Fio`:
// Cyrillic letters search forward for the record whose Fio begins with the
// letters typed (case ignored). 1 when ENTER chose the highlighted record
// (it stays current), 0 on ESC (the first ESC only ends a search).
int picklist_fio(int top, int left, int bottom, int right, std::string_view fields);

// The list over the records of the current table. seek, "field=value" or
// empty, starts on the first record whose field equals the value (the
// current record when none does); offset is added to top. nohint 0 shows the
// hint and lets F6 open the new-record card. 1 when ENTER chose the
// highlighted record (it stays current); 0 on ESC, SHIFT+F10 or one of
// exit_keys (last_key tells which).
int picklist(int top, int left, int bottom, int right, std::string_view fields, std::string_view seek, int offset,
             int nohint, const std::vector<int>& exit_keys);
