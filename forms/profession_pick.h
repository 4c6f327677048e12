// The profession pick that the main program's cards and the work-order
// program's orders share as a form hook of their own hook tables.
#pragma once

#include "base/arrays.h"

struct frm_rec;

// sprprof (F3 only): the profession picked into the form's `prof` from the
// list of workers' professions (`spraw39`) when the form's `Kat` reads as 4
// or more, else from the posts (`spraw38`); the form counts as changed.
int sprprof(frm_rec* form, M_ARRAY& words, int& verdict);
