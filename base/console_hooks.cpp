// Error-exit hooks of the screen and the keyboard.
#include "base/console_hooks.h"

#include "base/cp866.h"
#include "base/errexit.h"
#include "base/running_clock.h"
#include "base/screen.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "platform/video.h"

namespace {

void before_fatal_lines() {
  clockon(-1, 0, ':', "");
  setcolor("Б/Ч"_cp);
  says(24, 0, " ", 1);
  platform::flush_screen();
  platform::give_terminal_back();
}

void before_message_lines() {
  setcur(23, 0);
  setcolor("Б/Ч"_cp);
  clrbox(23, 0, 23, 79);
  platform::flush_screen();
}

// The report's lines went to the terminal past the cell array, so the
// picture is redrawn in full at the next flush after the key has come.
void wait_key_available() {
  while (!platform::wait_for_key(-1)) {
  }
  platform::forget_shown_screen();
}

}  // namespace

void install_console_error_hooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ErrorExitHooks hooks;
  hooks.before_fatal_lines = before_fatal_lines;
  hooks.before_message_lines = before_message_lines;
  hooks.wait_key_available = wait_key_available;
  set_error_exit_hooks(hooks);
}
