// The period of processing of the main program: the month and year whose data
// every command works on, and the texts and directory prefixes derived from
// them and from the path table `rpath`.
//
// The control tables of the working directory (none has an index):
//   grafru  Mes, God: the current period, one record; a blank Mes means the
//           latest opened period
//   grafr   Mes, God: one record per opened period, in the order they were
//           opened; the last one is the latest
//   rpath   Shabl, Sprav: the template and the reference directory, each
//           ending with a backslash
//   ustan   zagl: the enterprise title of report headings
#pragma once

#include <cstdint>

#include "base/dstr.h"

extern std::int16_t cur_mes;  // month of processing, 1 to 12
extern std::int16_t cur_god;  // year of processing, four digits
extern dstr mes_text;         // the month in two digits ("05")
extern dstr god_text;         // the year in four digits ("1996")
extern dstr mes_dir;          // month directory: MMYY and "\" ("0596\")
extern dstr shabl_dir;        // rpath.Shabl trimmed
extern dstr sprav_dir;        // rpath.Sprav trimmed
extern dstr sprmes_dir;       // sprav_dir + mes_dir
extern dstr kart_suffix;      // "1": the month's card table is kart1
extern dstr firm_title;       // ustan.zagl trimmed
extern dstr work_buf;         // 256 zero characters, a work buffer of the forms

// Reads the title from `ustan` after clearing the screen. Called once at start.
void zagl_load();

// Sets the period from `grafru` (or the latest of `grafr` when its month is
// blank), writes it back to `grafru`, paints the period box and derives the
// texts and paths. Returns 0.
int period_init();

// F3 on a menu page: the month list, the year edited in place; an opened
// period is taken, the month right after the current one opens a new month,
// any other is refused. The period box, `grafru` and the saved main screen
// follow the period now current. Returns 0.
int chgdate();

// The period box's row 8: the month's name, " месяц ", the year, " года".
void paint_period_line();
