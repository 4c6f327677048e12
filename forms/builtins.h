// The library's built-in form functions: form hooks that any trigger text
// can call by name (looked up in builtin_tab before the program's own
// hooks). Each takes the running form, the statement's words (its own name
// first) and the verdict, and returns a status (negative ends the trigger).
#pragma once

#include "base/arrays.h"

struct frm_rec;

// Checks the current field's value as a date ("D" with a two-digit year,
// other types with four digits) and rewrites a good one in its shown form,
// completing a missing month or year from today. A bad date: "Неверная дата
// !!!" on the message row with the beep, verdict -1. A good one: verdict 0
// and the field redrawn in clr_cur where it is edited. Status 0.
int kdate(frm_rec* form, M_ARRAY& words, int& verdict);
