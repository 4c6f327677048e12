// The main program's own menu commands and form hooks. Each command joins its
// table with the code that builds it; a menu line naming one that is not here
// yet answers " Нет процедуры ".
#include "forms/dispatch_table.h"
#include "payroll/advances.h"
#include "payroll/average_pay.h"
#include "payroll/bases.h"
#include "payroll/browse_commands.h"
#include "payroll/cards.h"
#include "payroll/paket.h"
#include "payroll/prsoz.h"
#include "payroll/restart.h"
#include "payroll/schedules.h"
#include "payroll/sick_pay.h"
#include "payroll/tabel.h"
#include "payroll/timesheet.h"
#include "payroll/vacation_pay.h"

const tab_ent<program_command> cmd_tab[] = {
    {"avtograf", avtograf},
    {"bboln", bboln},
    {"botp", botp},
    {"bsred", bsred},
    {"c_index", c_index},
    {"copydisk", copydisk},
    {"doplt", doplt},
    {"kalim", kalim},
    {"kart859", kart859},
    {"kredit", kredit},
    {"otmwyx", otmwyx},
    {"pabans", pabans},
    {"paket", paket},
    {"pkart", pkart},
    {"prsoz", prsoz},
    {"rasbol", rasbol},
    {"rotpusk", rotpusk},
    {"sberkas", sberkas},
    {"sprras", sprras},
    {"sredni", sredni},
    {"tabel", tabel},
    {"tabwyx", tabwyx},
    {"uslsvjz", uslsvjz},
    {"wabans", wabans},
    {"", nullptr},
};

// In the order of the main program's hook table.
const tab_ent<form_hook> hook_tab[] = {
    {"preins", preins},
    {"predel", predel},
    {"prerec", prerec},
    {"prerecg", prerecg},
    {"mf_key", mf_key},
    {"rastab", rastab},
    {"zpol", zpol},
    {"kngr", kngr},
    {"sngr", sngr},
    {"fldgr", fldgr},
    {"key_st", key_st},
    {"pregraf", pregraf},
    {"savans", savans},
    {"savanst", savanst},
    {"rasfio", rasfio},
    {"sprprof", sprprof},
    {"grafsprav", grafsprav},
    {"", nullptr},
};
