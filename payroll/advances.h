// Advances on the wages, paid twice a month: the month's cards browsed in
// the form "ravans" (the advance computed for every card at once by F5 of
// that form) and the advance payment statement "avans.prn" with its page
// totals and cover page.
//
// Card fields read and written (kart1 of the month directory):
//   Oklad, Setka, Rz, Ngraf  salary, tariff grid row, grade, schedule
//   Ravans                   the computed advance, 2 decimals
//   Savans                   the advance to pay: Ravans cut to tens, plus 5
//                            when the rest is 5 or more; the statement pays it
#pragma once

#include <string>
#include <string_view>

#include "base/dstr.h"

// The menu command "Ввод аванса": the month's cards in the form ravans, no
// new records. Returns 0.
int wabans(const dstr& args);

// The menu command "Ведомость на аванс": every card with an advance to pay
// on the statement "avans.prn" of the working directory, shown in the
// viewer. Reads only the period, the directories and the firm title, so
// that the reports program binds it too. Returns 0.
int pabans(const dstr& args);

// F5 of the form ravans: computes and writes Ravans and Savans of every card
// of the current table (the form's), in its order, from the advance
// parameters of the month's s_iud, the schedules and the tariff grid; the
// card that was current is current again. Shows "Ждите..." while it runs.
void avans_recalc();

// The advance to pay of a computed advance a (a money string): a cut to a
// multiple of 10, plus 5 when the rest is 5 or more.
std::string avans_payable(std::string_view a);
