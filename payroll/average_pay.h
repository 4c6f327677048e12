// Pay by average earnings: absences of the month's `boplat` whose class
// (Protp) is 3 are paid at the employee's average hourly earnings of the two
// previous months, taken from the average-earnings base `bsred1`.
//
// `bsred1` (month directory, index on Klus): Klus, then the two month triples
// read by position from S01, each the hours field right before its first
// sum field and two sum fields (Dni1, S01, S01d, Dni2, S02, S02d).
#pragma once

#include <cstdint>

#include "base/dstr.h"

// The first-call flag of the average-pay protocol; the key hook clears it
// before each protocol it writes.
extern std::int16_t sred_first;

// The menu command "Оплата по среднему заработку": the month's absences of
// class 3 in the form "sredni". Returns 0.
int sredni(const dstr& args);

// Computes the current record of the absence table (the current table,
// positioned on it): the rate from the employee's `bsred1` record, the
// amount for its hours Klch1 written into Sum1 unless Prgs fixes the sum,
// and its protocol line appended to the open file (a handle of platform's
// files, written in text mode). While first is 0 the printer set-up and the
// heading come first and first becomes 1. Sets the employee key Klus. No
// base, or a base without hours, writes the line "Нет информации в базе
// средних..." and leaves Sum1 blank (unless Prgs). The absence table is
// current again at the end. Returns 0.
int sred_prot(int file, std::int16_t& first);
