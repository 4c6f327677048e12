// The table of the library's built-in form functions, in the order the
// trigger interpreter searches it. Each function joins it with the code that
// builds it.
#include "forms/builtins.h"
#include "forms/dispatch_table.h"

const tab_ent<form_hook> builtin_tab[] = {
    {"kdate", kdate},
    {"", nullptr},
};
