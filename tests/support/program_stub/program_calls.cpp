// The library tests' bodies of chgdate and app_hook: they only record that
// they were called, so that a test can see who reached them.
#include "tests/support/program_stub/program_calls.h"

#include "forms/pick_list.h"
#include "forms/query_card.h"

namespace program_stub {

int chgdate_calls = 0;
std::vector<std::string> app_hook_tables;
std::vector<CommandCall> command_calls;
int period_init_result = 0;
int period_init_calls = 0;
std::vector<std::string> hook_calls;
std::map<std::string, HookOutcome> hook_outcomes;

void reset_program_calls() {
  chgdate_calls = 0;
  app_hook_tables.clear();
  command_calls.clear();
  period_init_result = 0;
  period_init_calls = 0;
  hook_calls.clear();
  hook_outcomes.clear();
}

}  // namespace program_stub

int chgdate() {
  ++program_stub::chgdate_calls;
  return 0;
}

void app_hook(std::string_view table) { program_stub::app_hook_tables.emplace_back(table); }
