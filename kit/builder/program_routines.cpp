// The routines the library expects every program to supply, as the kit
// builder needs them: it opens tables without filters or "#" key parts.
#include "forms/pick_list.h"
#include "forms/query_card.h"
#include "forms/dispatch_table.h"
#include "forms/menu.h"
#include "table/dbf.h"
#include "table/ntx_key.h"

int filt_usr(const char*) { return 1; }
int key_usr(std::string_view, std::string&) { return 0; }

// The pick lists' F3: the kit builder shows no menu, so it changes nothing.
int chgdate() { return 0; }
// The new-record card's hook before an append: nothing to do.
void app_hook(std::string_view) {}

// The kit builder runs no menu: no period, no commands.
int period_init() { return 0; }
const tab_ent<program_command> cmd_tab[] = {{"", nullptr}};
const tab_ent<form_hook> hook_tab[] = {{"", nullptr}};
