// Provisional error exits; the full routines come with the base services.
#include "base/errexit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/cp866.h"

namespace {
ErrorExitHooks g_hooks;
}

void set_error_exit_hooks(const ErrorExitHooks& hooks) { g_hooks = hooks; }

void errexit(std::string_view text, int code) {
  if (g_hooks.before_fatal_lines) g_hooks.before_fatal_lines();
  std::string out = "\nError: " + std::string(text) + ".";
  if (code == 8) out += "Out of memory...\n";
  else out += "\nКод завеpшения="_cp + std::to_string(code) + "\n";
  std::fputs(cp866::to_utf8(out).c_str(), stdout);
  std::fflush(stdout);
  std::exit((code & 0xFF) == 0 ? 1 : code);
}

int errmsg(std::string_view text, int code) {
  if (g_hooks.before_message_lines) g_hooks.before_message_lines();
  std::string out = "\nError: " + std::string(text) + ".\nКод завеpшения="_cp + std::to_string(code) + "\n";
  std::fputs(cp866::to_utf8(out).c_str(), stdout);
  std::fflush(stdout);
  if (g_hooks.wait_key_available) g_hooks.wait_key_available();
  return 0;
}
