// The routines the library expects every program to supply, as the kit
// builder needs them: it opens tables without filters or "#" key parts.
#include "forms/pick_list.h"
#include "forms/query_card.h"
#include "table/dbf.h"
#include "table/ntx_key.h"

int filt_usr(const char*) { return 1; }
int key_usr(std::string_view, std::string&) { return 0; }

// The pick lists' F3: the kit builder shows no menu, so it changes nothing.
int chgdate() { return 0; }
// The new-record card's hook before an append: nothing to do.
void app_hook(std::string_view) {}
