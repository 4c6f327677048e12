// What the library tests' bodies of the program routines were called with.
#pragma once

#include <string>
#include <vector>

namespace program_stub {

// Calls of chgdate since the last reset.
extern int chgdate_calls;
// The table names app_hook was called with, oldest first.
extern std::vector<std::string> app_hook_tables;

void reset_program_calls();

}  // namespace program_stub
