// The monthly batch calculation of the main program.
#pragma once

#include "base/dstr.h"

// The menu command "Расчёт всех работников за месяц": the month's sick-pay
// protocol, then the results table `list` emptied and every card's sheet
// collected, computed and stored, in the table order of the cards, with the
// card's allowance part "SM" + month written; the protocols of average pay
// and vacation pay are started anew. A month already calculated is
// recomputed only when the user confirms. The month tables every
// calculation reads are opened once before `list` is emptied, so that a
// missing one ends the program with the month's results as they were. The
// argument is not used. Returns 0.
int paket(const dstr& args);
