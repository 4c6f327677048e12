// Library tests run without taking the terminal they are started from, even
// when run by hand in one.
#include "platform/terminal.h"

namespace {
const bool kNoTerminal = [] {
  platform::set_terminal_wanted(false);
  return true;
}();
}  // namespace
