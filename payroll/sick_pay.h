// Sick pay: the hourly rate of a sick leave from the employee's earnings in
// the six months before the illness began, the sums and kinds of payment of
// the leave's slots, and the lines of the sick-pay protocol.
#pragma once

#include <cstdint>

#include "base/dstr.h"

// Computes the current record of the sick-leave table rboln (the current
// table, positioned on the record) from the tables of sred_init, writes its
// rate, slot sums and slot kinds back and appends its protocol lines to the
// open file (a handle of platform's files; written in text mode, each "\n"
// as CR LF). While first is 0 the printer set-up and the heading come first
// and first becomes 1: one heading for all records of one file. The tables
// it opens are closed again and rboln is current when it returns. Returns 0.
int boln_prot(int file, std::int16_t& first);

// The menu command "Расчёт больничных листов": the month's sick leaves in
// the form rboln (F2 computes the one shown and shows its protocol), with
// the tables of sred_init loaded for the run and released after it.
// Returns 0.
int rasbol(const dstr& args);
