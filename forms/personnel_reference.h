// The personnel reference that Ctrl+T opens in every program: a number asked
// for in a one-field form, where it occurs in the month's tables written to
// "Sprtn.s" in the working directory and shown in the print-file viewer.
#pragma once

#include <string>
#include <string_view>

// Writes the reference of the personnel number (as the form gave it) over
// the tables of the month directory month_dir (ending in "\") to the file:
// the card, the absences, the sick leaves, the supplementary payments and
// every row of the number in the group work orders. A table that is missing
// writes no line. 0, or -1 when the file could not be created or written.
int write_personnel_reference(std::string_view file, std::string_view number, std::string_view month_dir);

// The hot key's routine over the program's month directory: the form
// "zaptn"; on Enter from its last field the reference is written and shown
// in rows 5 to 17, columns 15 to 55; any other end writes and shows
// nothing. The table current before is current again afterwards, and the
// cursor is hidden.
void personnel_reference(std::string_view month_dir);
