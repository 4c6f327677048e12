// The payroll sheet screen of the main program.
#pragma once

#include "base/dstr.h"

// The menu command "Расчётный лист работника": the sheets of the month's
// employees in the order of personnel numbers, one at a time; an entry typed
// on row 22 goes into the sheet, marks its kind as edited and recalculates
// the sheet; PgDn, PgUp and F4 (the card picker) move to another employee,
// storing the sheet when it was changed; Shift+F10 ends storing, Alt+F10
// ends without storing. The argument is not used. Returns 0.
int tabel(const dstr& args);
