// The period of processing of the auxiliary programs (`orders`, `reports`):
// the month and year their commands work on, set once at the start from the
// control tables of the working directory, and the texts and directory
// prefixes derived from them and from the path table `rpath`. There is no
// period change here: F3 on a menu page does nothing.
//
// The control tables read (working directory, no index):
//   grafru  Mes, God: the current period, left there by the main program
//   grafr   Mes, God: one record per opened period; the last is the latest
//   rpath   Shabl, Sprav: the template and the reference directory
//   ustan   zagl: the enterprise title
#pragma once

#include <cstdint>

#include "base/dstr.h"

extern std::int16_t cur_mes;  // month of processing, 1 to 12
extern std::int16_t cur_god;  // year of processing, four digits
extern dstr mes_text;         // the month in two digits ("05"); commands set it again
extern dstr god_text;         // the year in four digits ("1996"); commands set it again
extern dstr mes_dir;          // month directory: MMYY and "\" ("0596\")
extern dstr ref_prefix;       // rpath.Sprav trimmed + "\" (orders only; "" without rpath.dbf)
extern dstr shabl_dir;        // rpath.Shabl trimmed
extern dstr sprav_dir;        // rpath.Sprav trimmed
extern dstr sprmes_dir;       // sprav_dir + mes_dir + "\"

// The menu's period routine: the period from `grafru` (when its month is blank
// or zero, the last record of `grafr`; nothing is written), the period box on
// the main screen, `mes_dir` and the paths of `rpath`; `at_dir` and `bt_dir`
// become `sprmes_dir`. A missing table is fatal in the table engine. Returns 0.
int period_init();

// F3 on a menu page: nothing to do in the auxiliary programs. Returns 0.
int chgdate();

// `cur_mes` and `cur_god` from the last record of `grafr` (natural order).
void latest_opened_period();

// Sets `mes_text` and `god_text` from `cur_mes` and `cur_god`, as every
// command that keys schedules by them does first.
void set_period_texts();
