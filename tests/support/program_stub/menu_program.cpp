// The library tests' period_init, command table and (empty) form-hook
// table: the commands record the argument text and the menu place they were
// called from.
#include "forms/dispatch_table.h"
#include "forms/menu.h"
#include "tests/support/program_stub/program_calls.h"

namespace {

int record(const char* name, const dstr& args) {
  program_stub::command_calls.push_back({name, args, menu_path, menu_lines});
  return 0;
}

int tabwyx(const dstr& args) { return record("tabwyx", args); }
int pkart(const dstr& args) { return record("pkart", args); }

}  // namespace

const tab_ent<program_command> cmd_tab[] = {
    {"tabwyx", tabwyx},
    {"pkart", pkart},
    {"", nullptr},
};

const tab_ent<form_hook> hook_tab[] = {{"", nullptr}};

int period_init() {
  ++program_stub::period_init_calls;
  return program_stub::period_init_result;
}
