// The report of sums above the contribution ceiling: how much of the
// employees' income of the month lies above the monthly ceiling Sumsoz,
// split by kinds of income, and how this month's corrections change the
// excess of earlier months. Written to "prsoz.prn" of the working directory
// twice: on the ordinary base (pass 0), then appended on the base of gross
// expenses (pass 1).
//
// Columns (money strings, index 1 to 6; [0] unused): 1 the whole excess,
// 2 the wage fund (the pass's base kinds), 3 sick pay (601, 605, 606, 607),
// 4 sick pay of kind 617, 5 kind 530, 6 kinds 117, 118 and 166. Category c
// of an entry (1 to 5) goes into column c + 1.
#pragma once

#include <array>
#include <string>

#include "base/dstr.h"

using prsoz_columns = std::array<std::string, 7>;
// The sums of an employee by category 1 to 5 ([0] unused).
using prsoz_sums = std::array<std::string, 6>;

// The menu command "Суммы сверх предела взносов": both passes with the
// month's calculation tables loaded (earlier months' ceilings come from
// them), then the file shown. Returns 0.
int prsoz(const dstr& args);

// One pass (0 the ordinary base, 1 gross expenses) over the month's results
// table; pass 0 writes prsoz.prn anew, pass 1 appends and shows it.
void prsoz_prn(int pass);

// The category 1-5 of a kind of payment, 0 for none; base is whether the kind
// is a base kind of the pass.
int prsoz_category(int kind, bool base);

// The current month's excess of one employee over the ceiling, added to T:
// T1 the whole excess; when it lies within K5 all of it in T6, else split
// over T2-T6 in proportion to K1-K5 (ratio to 8 decimals).
void prsoz_split(prsoz_columns& T, const prsoz_sums& K, const std::string& ceiling);

// The change b of an earlier month's excess over its ceiling S when its base
// goes from old_base to new_base, added to D: D1 += b; with both bases above
// S the category sums E go into D2-D6; with b within E5 (of one sign, a
// smaller magnitude) D6 += b; else b is split over D2-D6 in proportion to E
// (nothing is split when E adds up to zero).
void prsoz_change(prsoz_columns& D, const std::string& old_base, const std::string& new_base,
                  const prsoz_sums& E, const std::string& ceiling);
