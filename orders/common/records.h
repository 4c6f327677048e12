// Record copies between tables of one structure, and the in-memory form of a
// dialog that has no form description file.
#pragma once

#include "base/arrays.h"

struct frm_rec;

// Replaces the form held by `form` with a fresh one of 48 empty slots whose
// per-field number lists (FD, FP, FS, FC, F2 and the spare one) hold n zeros
// and whose value slot holds n texts of `width` blanks. Returns 0.
int init_frm(frm_rec*& form, int n, int width);

// Grows `list` to the current table's field count when it is shorter and
// sets element i to a copy of field i of the current record, for every field.
// Returns the list's count (0 with no table open, the list untouched).
int getrec(M_ARRAY& list);

// Puts element i into field i of the current table's value buffers, for i up
// to the smaller of the list's count and the field count (cut to each width;
// nothing is written to the file). Returns the list's count.
int putrec(const M_ARRAY& list);
