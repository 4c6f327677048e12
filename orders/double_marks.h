// The report of days marked twice in the month's group work orders.
#pragma once

#include <string>

#include "base/dstr.h"

// The menu command "Двойные отметки дней": `dbotm` and `dbotmi` (working
// directory) made fresh from the template `sh_otm`, the rows of every order
// of the month's list gathered (a row without its order file passed over),
// the rows of an employee that share days with hours written to `dbotmi`,
// and the report "dwotm.prn" shown in the wide-text viewer. Returns 0.
int p_dwot(const dstr& args);

// What p_dwot does before the viewer: the tables and the report file.
// Returns 0, or the DOS error of the report's write.
int dwot_build();

// A day value of the report in four places: hours with one decimal (the
// minus of holiday hours left off), an absence code as its short name
// between blanks (" ?? " for a code s_snej has not), blanks for none.
std::string dwot_cell(std::string mark);
