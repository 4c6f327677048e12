// What the parts of the index engine share among themselves (not for callers).
#pragma once

#include "table/ntx.h"

// True while Ntxbuild reads the table: reading a record builds no keys.
bool ntx_build_running();
// Marks every real index of the current area as out of step with its table:
// it is left stale (zero stamp) when closed.
void ntx_mark_out_of_step();
// Takes the entry out of the current area's list and closes it without
// writing the stamp.
void ntx_detach_entry(Ntobl* x);
