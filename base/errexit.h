// Error exits: the fatal end of a program and the non-fatal report.
//
// Both print plain lines on the console so that the message stays visible
// after the program has ended. The screen and keyboard layers, which sit
// above this module, plug in through ErrorExitHooks: errexit has them stop the
// clock and restore the terminal before its lines appear, errmsg has them
// clear the message row and wait for a key.
//
// Out of memory anywhere ends through errexit with code 8: this module
// installs a new-handler when the program starts. The text it names is the
// innermost AllocatingRoutine alive at the failure ("STRCPY:", "M_ASIZE:"),
// else "operator new:"; a marker may give another code, or make the failure
// a report that the program survives.
#pragma once

#include <string>
#include <string_view>

struct ErrorExitHooks {
  // errexit, before its lines: stop the running clock, set "Б/Ч", write one
  // blank at row 24 column 0, flush and give the terminal back to the user.
  void (*before_fatal_lines)() = nullptr;
  // errmsg, before its lines: cursor to row 23 column 0, "Б/Ч", clear row 23.
  void (*before_message_lines)() = nullptr;
  // errmsg, after its lines: wait until a key is in the keyboard buffer
  // without taking it. Until the keyboard layer installs it, errmsg waits for
  // a character on standard input and leaves it there.
  void (*wait_key_available)() = nullptr;
};

// Installs the hooks, replacing all of them (a null member means the
// module's own stand-in). Copy error_exit_hooks(), change members, set.
void set_error_exit_hooks(const ErrorExitHooks& hooks);
// The hooks now installed.
const ErrorExitHooks& error_exit_hooks();

// Fatal end: prints "\nError: <text>." and "Out of memory...\n" for code 8,
// else "\nКод завеpшения=<code>\n", and ends the process. The exit status is
// the code, but never 0: a code whose low byte is 0 exits with status 1.
[[noreturn]] void errexit(std::string_view text, int code);
// The same fatal end for a damaged or missing file: the file's name (a text
// of the system, CP866) stands alone on the line after the error line.
[[noreturn]] void errexit(std::string_view text, int code, std::string_view file);

// Tests and fuzz harnesses: while set, errexit hands its text and code to
// `end` in place of the lines and the exit. `end` must not return (it throws).
// Null restores the ordinary end.
void set_fatal_end(void (*end)(std::string_view text, int code));

// Non-fatal report: prints "\nError: <text>.\nКод завеpшения=<code>\n" and
// waits for a key, which stays unread. Returns 0.
int errmsg(std::string_view text, int code);

// While alive, the reports of errmsg are held back instead of shown, the first
// of them kept: the caller of an operation whose failure it cannot go on from
// ends the program with that first cause rather than with a later failure
// that the first one caused. A fatal end while a report is held prints the
// first held report's text and code in place of its own. When the outermost
// holder ends without a fatal end, the first held report is shown then, as
// errmsg would have shown it.
class HeldReports {
 public:
  HeldReports() noexcept;
  ~HeldReports();
  HeldReports(const HeldReports&) = delete;
  HeldReports& operator=(const HeldReports&) = delete;

  // Whether a report is held.
  bool holds() const;
  // The first held report's text and code, which is then no longer held (the
  // caller shows it in its own way). False when none is held.
  bool take_first(std::string& text, int& code);
  // Ends the program through errexit with the first held report's text and
  // code, the file named on the next line.
  [[noreturn]] void end_with_first(std::string_view file) const;
};

// While alive, names the allocating routine for the out-of-memory exit:
//     const AllocatingRoutine site("M_ASIZE:");
// The name must outlive the marker (a literal). Markers nest; the innermost
// names the failure. A failure ends through errexit with the name and the
// marker's code (8 unless given). A marker made with Report::message leaves
// the program going: the failed allocation throws std::bad_alloc, which the
// routine catches and reports through errmsg.
class AllocatingRoutine {
 public:
  enum class Report { fatal, message };
  explicit AllocatingRoutine(const char* name, int code = 8, Report report = Report::fatal);
  ~AllocatingRoutine();
  AllocatingRoutine(const AllocatingRoutine&) = delete;
  AllocatingRoutine& operator=(const AllocatingRoutine&) = delete;

  const char* name() const { return name_; }
  int code() const { return code_; }
  bool fatal() const { return report_ == Report::fatal; }

 private:
  const char* name_;
  int code_;
  Report report_;
  const AllocatingRoutine* outer_;
};

// Tests: the next marker of this name (a literal, compared by text) fails as
// its allocation would when memory runs out. Null disarms.
void fail_allocation_at(const char* name);
