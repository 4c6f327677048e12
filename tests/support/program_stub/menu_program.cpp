// The library tests' period_init, command table and form-hook table: the
// commands record the argument text and the menu place they were called
// from, the hooks their words and the verdict they found.
#include "forms/dispatch_table.h"
#include "forms/menu.h"
#include "tests/support/program_stub/program_calls.h"
#include "tests/support/program_stub/seq_hook.h"

namespace {

int record(const char* name, const dstr& args) {
  program_stub::command_calls.push_back({name, args, menu_path, menu_lines});
  return 0;
}

int tabwyx(const dstr& args) { return record("tabwyx", args); }
int pkart(const dstr& args) { return record("pkart", args); }

int test_hook(frm_rec*, M_ARRAY& words, int& verdict) {
  std::string call;
  for (int i = 1; i <= M_ALEN(words); ++i) {
    if (i > 1) call += '|';
    call += words[i];
  }
  program_stub::hook_calls.push_back(call + "#" + std::to_string(verdict));
  std::string name = M_ALEN(words) >= 1 ? words[1] : std::string();
  const auto it = program_stub::hook_outcomes.find(lower(name));
  if (it == program_stub::hook_outcomes.end()) return 0;
  if (it->second.sets_verdict) verdict = it->second.verdict;
  return it->second.status;
}

}  // namespace

const tab_ent<program_command> cmd_tab[] = {
    {"tabwyx", tabwyx},
    {"pkart", pkart},
    {"", nullptr},
};

const tab_ent<form_hook> hook_tab[] = {
    {"prefrm", test_hook}, {"preins", test_hook}, {"predel", test_hook},
    {"t_one", test_hook},  {"t_two", test_hook},  {"t_seq", program_stub::seq_hook},
    {"", nullptr},
};

int period_init() {
  ++program_stub::period_init_calls;
  return program_stub::period_init_result;
}
