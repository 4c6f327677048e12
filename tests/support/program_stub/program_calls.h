// What the library tests' bodies of the program routines were called with.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace program_stub {

// Calls of chgdate since the last reset.
extern int chgdate_calls;
// The table names app_hook was called with, oldest first.
extern std::vector<std::string> app_hook_tables;

// One call of a command of the test programs' command table.
struct CommandCall {
  std::string name;
  std::string args;
  std::string menu_path;
  std::string menu_lines;
  bool operator==(const CommandCall&) const = default;
};
// The calls of the test commands "tabwyx" and "pkart", oldest first.
extern std::vector<CommandCall> command_calls;
// What period_init returns (0 unless a test says otherwise), and its calls.
extern int period_init_result;
extern int period_init_calls;

// The test programs' form hooks ("prefrm", "preins", "predel", "t_one",
// "t_two"): each call is recorded as its words joined by "|", then "#" and
// the verdict it found; it returns the status of its outcome and, when the
// outcome says so, sets the verdict. Keys are the hook names in lower case.
struct HookOutcome {
  int status = 0;
  bool sets_verdict = false;
  int verdict = 0;
};
extern std::vector<std::string> hook_calls;
extern std::map<std::string, HookOutcome> hook_outcomes;

void reset_program_calls();

}  // namespace program_stub
