// The parts of the calculation of one employee.
#pragma once

#include <string>

// A kind written in three digits with leading zeros, as the sheet's
// operations are given it.
std::string kind_text(int kind);
// Collects the employee's amounts of the month into the sheet (the batch
// run's first part). The card record is current on entry and on return.
void tab_collect();
