// The table of the library's built-in form functions, in the order the
// trigger interpreter searches it.
#include "forms/builtins.h"
#include "forms/dispatch_table.h"

const tab_ent<form_hook> builtin_tab[] = {
    {"gofld", gofld},
    {"nxtfld", nxtfld},
    {"prvfld", prvfld},
    {"sprav", sprav},
    {"spravn", spravn},
    {"kdate", kdate},
    {"sysdate", sysdate},
    {"datconv", datconv},
    {"isnull", isnull},
    {"dubpole", dubpole},
    {"summa", summa},
    {"", nullptr},
};
