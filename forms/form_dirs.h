// Directory prefixes that the program's period sets for the library's form
// functions: the month's reference directory, put before the tables that the
// browse engine's BT and I?? options name and before a table that the
// built-in sprav is given with a leading "@".
#pragma once

#include "base/dstr.h"

extern dstr at_dir;
extern dstr bt_dir;
