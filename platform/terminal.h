// The terminal the program runs in: raw mode, the alternate screen, input
// bytes, its size, and giving it back on every way out.
//
// The terminal is taken on the first screen access when standard input and
// output both are terminals (tests switch this off). From then on it is given
// back, whatever way the program ends: a normal exit, a fatal error, a
// termination signal (at the next key wait), a crash, or before another
// program is started in this one's place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The families of terminals whose sequences differ.
enum class TerminalKind { xterm, linux_console, rxvt };

// Whether this process may take the terminal at all (tests say no).
void set_terminal_wanted(bool wanted);
// Takes the terminal when it is wanted and both standard input and output are
// terminals: raw mode, alternate screen, autowrap off. Returns whether the
// terminal is in use; later calls change nothing.
bool attach_terminal();
bool terminal_attached();
TerminalKind terminal_kind();

// Gives the terminal back as the user had it (main screen, modes, cursor);
// take_terminal_again() takes it anew and redraws everything at the next
// flush. Used around starting another program.
void give_terminal_back();
void take_terminal_again();

// Writes bytes to the terminal as they are (loops over short writes).
void terminal_write(std::string_view bytes);
// Waits up to ms milliseconds (negative: no limit) for input bytes and
// appends what was read. Returns false when the input has ended (hang-up).
bool terminal_read(std::string& bytes, int ms);
// The window size; a change of size sets the resize flag, which
// take_resize_flag() returns and clears.
void terminal_size(int& cols, int& rows);
bool take_resize_flag();

// SIGTERM, SIGHUP and SIGINT only set a flag; the key wait notices it and
// calls the termination handler at that safe point. The default handler
// gives the terminal back and ends the process. A handler that returns is
// followed by the default one.
bool termination_requested();
void request_termination(std::string_view reason);
void set_termination_handler(void (*handler)());
[[noreturn]] void terminate_now();

}  // namespace platform
