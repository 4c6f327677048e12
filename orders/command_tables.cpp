// The work-order program's own menu commands and form hooks. A menu line
// naming a command that is not here yet answers " Нет процедуры ".
#include "forms/dispatch_table.h"
#include "forms/profession_pick.h"
#include "orders/double_marks.h"
#include "orders/grnar.h"
#include "orders/orders.h"
#include "orders/paket.h"
#include "orders/portions.h"
#include "orders/row_hooks.h"

const tab_ent<program_command> cmd_tab[] = {
    {"f_svod", f_svod},
    {"grnar", grnar},
    {"p_dwot", p_dwot},
    {"paket", paket},
    {"wwgsum", wwgsum},
    {"", nullptr},
};

// In the order of the program's hook table.
const tab_ent<form_hook> hook_tab[] = {
    {"pre_sv", pre_sv},
    {"key_sv", key_sv},
    {"sprprof", sprprof},
    {"key_st2", key_st2},
    {"fldgr2", fldgr2},
    {"rasfio", rasfio},
    {"savans", savans},
    {"izgraz", izgraz},
    {"izgraf", izgraf},
    {"key_gr2", key_gr2},
    {"key_fgr", key_fgr},
    {"preins", preins},
    {"prerecg", prerecg},
    {"kontktu", kontktu},
    {"inits", inits},
    {"savanst", savanst},
    {"sprproff", sprproff},
    {"sprgraf", sprgraf},
    {"mf_key", mf_key},
    {"", nullptr},
};
