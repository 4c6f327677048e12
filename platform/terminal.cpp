// Terminal control: the only place that touches termios, signals and the
// terminal's file descriptors.
//
// Invariant: while `g_attached` is set the terminal is in raw mode on the
// alternate screen; every way out of the process passes restore_terminal(),
// which is idempotent and async-signal-safe (a fixed byte string and
// tcsetattr), so that crash handlers may call it too.
#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool g_wanted = true;
bool g_tried = false;
volatile sig_atomic_t g_attached = 0;
TerminalKind g_kind = TerminalKind::xterm;
termios g_saved{};
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_term_signal = 0;
bool g_term_requested = false;
std::string g_term_reason;
void (*g_term_handler)() = nullptr;

// Sequences that take and give back the screen. The Linux console has no
// alternate screen: it is cleared instead, so no picture of ours stays.
constexpr char kSetupXterm[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kRestoreXterm[] = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";
constexpr char kSetupLinux[] = "\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kRestoreLinux[] = "\x1b[0m\x1b[H\x1b[2J\x1b[?0c\x1b[?25h\x1b[?7h";

void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;  // a vanished terminal: nothing more can be shown
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Async-signal-safe: used from the crash handlers as well.
void restore_terminal() {
  if (!g_attached) return;
  g_attached = 0;
  if (g_kind == TerminalKind::linux_console) write_all(STDOUT_FILENO, kRestoreLinux, sizeof kRestoreLinux - 1);
  else write_all(STDOUT_FILENO, kRestoreXterm, sizeof kRestoreXterm - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
}

void enter_raw_mode() {
  termios raw = g_saved;
  // Keys arrive byte by byte, unechoed, with no signal keys and no flow
  // control; output processing stays as the user had it (CR LF for the
  // lines that error reports print).
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  if (g_kind == TerminalKind::linux_console) write_all(STDOUT_FILENO, kSetupLinux, sizeof kSetupLinux - 1);
  else write_all(STDOUT_FILENO, kSetupXterm, sizeof kSetupXterm - 1);
  g_attached = 1;
}

void on_termination_signal(int sig) { g_term_signal = sig; }
void on_resize_signal(int) { g_resized = 1; }

void on_crash_signal(int sig) {
  restore_terminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_signal_handlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_termination_signal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sa.sa_handler = on_resize_signal;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = on_crash_signal;
  sa.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
}

TerminalKind kind_from_environment() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return TerminalKind::xterm;
  if (std::strncmp(term, "linux", 5) == 0) return TerminalKind::linux_console;
  if (std::strncmp(term, "rxvt", 4) == 0) return TerminalKind::rxvt;
  return TerminalKind::xterm;
}

}  // namespace

void set_terminal_wanted(bool wanted) { g_wanted = wanted; }

bool attach_terminal() {
  if (g_tried) return g_attached != 0;
  g_tried = true;
  if (!g_wanted || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  if (tcgetattr(STDIN_FILENO, &g_saved) != 0) return false;
  g_kind = kind_from_environment();
  install_signal_handlers();
  std::atexit(restore_terminal);
  enter_raw_mode();
  g_resized = 1;  // the first flush reads the size
  return true;
}

bool terminal_attached() { return g_attached != 0; }
TerminalKind terminal_kind() { return g_kind; }

void give_terminal_back() {
  std::fflush(stdout);
  restore_terminal();
}

void take_terminal_again() {
  if (!g_tried || g_attached || !g_wanted) return;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  enter_raw_mode();
  g_resized = 1;
}

void terminal_write(std::string_view bytes) {
  if (g_attached) write_all(STDOUT_FILENO, bytes.data(), bytes.size());
}

bool terminal_read(std::string& bytes, int ms) {
  if (!g_attached) return true;
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  if (::poll(&pfd, 1, ms) <= 0) return true;  // time out, or a signal that the caller looks at
  if (!(pfd.revents & POLLIN)) return (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
  char buf[256];
  const ssize_t r = ::read(STDIN_FILENO, buf, sizeof buf);
  if (r == 0) return false;  // the terminal hung up
  if (r < 0) return errno == EINTR || errno == EAGAIN;
  bytes.append(buf, static_cast<std::size_t>(r));
  return true;
}

void terminal_size(int& cols, int& rows) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
  } else {
    cols = 80;
    rows = 25;
  }
}

bool take_resize_flag() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

bool termination_requested() { return g_term_requested || g_term_signal != 0; }

void request_termination(std::string_view reason) {
  if (!g_term_requested) g_term_reason = reason;
  g_term_requested = true;
}

void set_termination_handler(void (*handler)()) { g_term_handler = handler; }

void terminate_now() {
  static bool running = false;
  if (g_term_handler && !running) {
    running = true;
    g_term_handler();
  }
  give_terminal_back();
  const int sig = g_term_signal;
  if (!g_term_reason.empty()) std::fprintf(stderr, "%s\n", g_term_reason.c_str());
  std::exit(sig != 0 ? 128 + sig : 1);
}

}  // namespace platform
