// Routines the library calls in every program, as the work-order program
// has them.
#include <string_view>

#include "forms/query_card.h"
#include "table/dbf.h"
#include "table/ntx_key.h"

// The filter hook: every record passes.
int filt_usr(const char*) { return 1; }
// The key-part hook: "#" parts add nothing.
int key_usr(std::string_view, std::string&) { return 0; }
// The new-record card's hook before an append: nothing to do.
void app_hook(std::string_view) {}
