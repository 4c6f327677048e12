// Error exits and the out-of-memory exit.
//
// The lines go to the standard output as UTF-8, the console's encoding, after
// the screen layer (through its hook) has given the terminal back.
//
// Out of memory: a new-handler, installed while the program starts, is what
// operator new calls when an allocation fails. It names the innermost
// AllocatingRoutine alive (the builders of the string and array modules set
// one around their allocations) and ends through errexit with code 8. A small
// reserve block, held from the start and given back first, lets the terminal
// restore and the lines themselves still allocate; should they fail anyway,
// the handler is entered a second time and ends with the lines written
// without any allocation.
#include "base/errexit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "base/cp866.h"

namespace {

ErrorExitHooks g_hooks;
bool g_ending = false;

// Reports held back by HeldReports: how many holders are alive, and the first.
int g_holders = 0;
bool g_held = false;
std::string g_held_text;
int g_held_code = 0;
void (*g_fatal_end)(std::string_view, int) = nullptr;

thread_local const AllocatingRoutine* g_allocating_routine = nullptr;
const char* g_failing_routine = nullptr;  // tests: the marker that fails next

constexpr std::size_t kReserveSize = 64 * 1024;
char* g_reserve = nullptr;
bool g_out_of_memory = false;

void write_console(const std::string& cp866_text) {
  std::fputs(cp866::to_utf8(cp866_text).c_str(), stdout);
  std::fflush(stdout);
}

// Stand-in until the keyboard layer installs its wait: blocks until a
// character is on standard input and puts it back, so it stays unread.
void wait_for_input_without_taking_it() { std::cin.peek(); }

void out_of_memory() {
  const AllocatingRoutine* site = g_allocating_routine;
  // A routine that survives the failure reports it itself.
  if (site && !site->fatal()) throw std::bad_alloc();
  const char* name = site ? site->name() : "operator new:";
  const int code = site ? site->code() : 8;
  if (g_out_of_memory) {
    // errexit itself found no memory: the same lines, nothing allocated.
    std::fputs("\nError: ", stdout);
    std::fputs(name, stdout);
    std::fputs(".Out of memory...\n", stdout);
    std::fflush(stdout);
    std::_Exit(code);
  }
  g_out_of_memory = true;
  delete[] g_reserve;
  g_reserve = nullptr;
  errexit(name, code);
}

struct OutOfMemoryExit {
  OutOfMemoryExit() {
    g_reserve = new char[kReserveSize];
    std::set_new_handler(out_of_memory);
  }
};
const OutOfMemoryExit g_out_of_memory_exit;

}  // namespace

void set_error_exit_hooks(const ErrorExitHooks& hooks) { g_hooks = hooks; }

const ErrorExitHooks& error_exit_hooks() { return g_hooks; }

void set_fatal_end(void (*end)(std::string_view text, int code)) { g_fatal_end = end; }

void errexit(std::string_view text, int code) { errexit(text, code, {}); }

void errexit(std::string_view text, int code, std::string_view file) {
  // The user reads the first cause: a later failure it caused is not shown.
  const std::string first = g_held ? g_held_text : std::string();
  if (g_held) {
    text = first;
    code = g_held_code;
    g_held = false;
  }
  if (g_fatal_end) g_fatal_end(text, code);
  // A hook that fails fatally itself comes back here: then straight to the lines.
  if (!g_ending) {
    g_ending = true;
    if (g_hooks.before_fatal_lines) g_hooks.before_fatal_lines();
  }
  std::string out = "\nError: " + std::string(text) + ".";
  if (code == 8) out += "Out of memory...";
  out += "\n";
  if (!file.empty()) out += std::string(file) + "\n";
  if (code != 8) out += "Код завеpшения="_cp + std::to_string(code) + "\n";
  write_console(out);
  // The exit status is the code's low byte; a status 0 would tell the caller
  // that all went well, so such codes end with 1.
  std::exit((code & 0xFF) == 0 ? 1 : code);
}

int errmsg(std::string_view text, int code) {
  if (g_holders > 0) {
    if (!g_held) {
      g_held = true;
      g_held_text = std::string(text);
      g_held_code = code;
    }
    return 0;
  }
  if (g_hooks.before_message_lines) g_hooks.before_message_lines();
  write_console("\nError: " + std::string(text) + ".\nКод завеpшения="_cp + std::to_string(code) + "\n");
  if (g_hooks.wait_key_available) g_hooks.wait_key_available();
  else wait_for_input_without_taking_it();
  return 0;
}

HeldReports::HeldReports() noexcept { ++g_holders; }

HeldReports::~HeldReports() {
  if (--g_holders > 0 || !g_held) return;
  g_held = false;
  errmsg(g_held_text, g_held_code);
}

bool HeldReports::holds() const { return g_held; }

bool HeldReports::take_first(std::string& text, int& code) {
  if (!g_held) return false;
  text = g_held_text;
  code = g_held_code;
  g_held = false;
  return true;
}

void HeldReports::end_with_first(std::string_view file) const { errexit(g_held_text, g_held_code, file); }

AllocatingRoutine::AllocatingRoutine(const char* name, int code, Report report)
    : name_(name), code_(code), report_(report), outer_(g_allocating_routine) {
  g_allocating_routine = this;
  if (g_failing_routine && std::strcmp(g_failing_routine, name) == 0) {
    g_failing_routine = nullptr;
    try {
      out_of_memory();
    } catch (...) {
      g_allocating_routine = outer_;
      throw;
    }
  }
}

AllocatingRoutine::~AllocatingRoutine() { g_allocating_routine = outer_; }

void fail_allocation_at(const char* name) { g_failing_routine = name; }
