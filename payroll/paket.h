// The monthly batch calculation of the main program.
#pragma once

#include <cstdint>

#include "base/dstr.h"

// The first-call flag of the protocol of vacation pay ("rasotp.prn"): 0
// before the first record of a protocol file. The batch run starts the file
// anew and clears it, as it does the flag of the average-pay protocol.
extern std::int16_t otp_first;

// The menu command "Расчёт всех работников за месяц": the month's sick-pay
// protocol, then the results table `list` emptied and every card's sheet
// collected, computed and stored, in the table order of the cards, with the
// card's allowance part "SM" + month written. A month already calculated is
// recomputed only when the user confirms. The month tables every
// calculation reads are opened once before `list` is emptied, so that a
// missing one ends the program with the month's results as they were. The
// argument is not used. Returns 0.
int paket(const dstr& args);
