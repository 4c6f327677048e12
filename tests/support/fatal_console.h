// The console lines of a fatal end, for tests that check what the user reads.
#pragma once

#include <functional>
#include <string>

namespace fixture {

// Runs fatal in a child process (a death test) whose console goes to a file,
// expects it to end with the exit status, and returns what it printed (UTF-8).
std::string fatal_console(const std::function<void()>& fatal, int status);

}  // namespace fixture
