// A program on a real pseudo-terminal: it takes the terminal, draws, reads
// decoded keys (a paste longer than the keyboard buffer included) and gives
// the terminal back when it ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/terminal.h"

namespace {

const std::string kPaste = "Иванов Иван Иванович, таб.1234, цех 5";

void close_tables_and_end() { std::exit(7); }

// The child: draws, then checks each key it reads; the exit status tells
// which key was wrong (0: all right).
[[noreturn]] void run_child(const char* slave_name, bool wait_for_termination) {
  setsid();
  const int fd = open(slave_name, O_RDWR);
  if (fd < 0) _exit(90);
  dup2(fd, 0);
  dup2(fd, 1);
  setenv("TERM", "xterm", 1);
  platform::set_terminal_wanted(true);
  vidinit();
  if (!platform::terminal_attached()) _exit(91);
  setcolor("Б/С+"_cp);
  says(0, 0, "Привет"_cp, 4096);
  if (wait_for_termination) {
    platform::set_termination_handler(close_tables_and_end);
    for (;;) inkey(0);
  }
  std::vector<int> expected = {1072, 1093, 0xEF};
  for (unsigned char c : cp866::from_utf8(kPaste)) expected.push_back(c);
  expected.push_back(13);
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (inkey(0) != expected[i]) std::exit(static_cast<int>(1 + i));
  std::exit(0);
}

// Reads what the child writes until `until` shows up or the child is gone.
bool read_until(int master, std::string& out, const std::string& until) {
  for (;;) {
    if (!until.empty() && out.find(until) != std::string::npos) return true;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return until.empty();
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// A child on a fresh pseudo-terminal of 80 by 25. The test holds the slave
// side open until the child has drawn, so that no read of the master finds
// the terminal without any user; a child left over is killed.
struct ChildOnPty {
  pid_t pid = -1;
  int master = -1;
  int slave = -1;

  explicit ChildOnPty(bool wait_for_termination) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    const std::string name = ptsname(master);
    slave = open(name.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(slave, TIOCSWINSZ, &ws);
    pid = fork();
    if (pid == 0) run_child(name.c_str(), wait_for_termination);
  }
  // Waits for the child's end; returns its wait status.
  int wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return status;
  }
  void let_go_of_slave() {
    if (slave >= 0) close(slave);
    slave = -1;
  }
  ~ChildOnPty() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      wait();
    }
    let_go_of_slave();
    if (master >= 0) close(master);
  }
};

void expect_terminal_given_back(const std::string& out) {
  const std::string restore = "\x1b[?1049l";
  ASSERT_GE(out.size(), restore.size());
  EXPECT_EQ(out.substr(out.size() - restore.size()), restore);
}

TEST(TerminalSession, DrawsReadsKeysAndGivesTheTerminalBack) {
  ChildOnPty child(false);
  ASSERT_GT(child.pid, 0);
  std::string out;
  ASSERT_TRUE(read_until(child.master, out, "Привет")) << out;
  child.let_go_of_slave();
  EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos);  // the alternate screen
  EXPECT_NE(out.find("\x1b[?7l"), std::string::npos);     // autowrap off
  const std::string keys = "\x1b[A\x1b[21;2~я" + kPaste + "\r";
  ASSERT_EQ(write(child.master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  read_until(child.master, out, "");
  const int status = child.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the key that came wrong, counted from 1";
  expect_terminal_given_back(out);
}

TEST(TerminalSession, TerminationSignalRunsTheHandlerAtTheKeyWait) {
  ChildOnPty child(true);
  ASSERT_GT(child.pid, 0);
  std::string out;
  ASSERT_TRUE(read_until(child.master, out, "Привет")) << out;
  child.let_go_of_slave();
  kill(child.pid, SIGTERM);
  read_until(child.master, out, "");
  const int status = child.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);  // the program's own handler ended it
  expect_terminal_given_back(out);
}

}  // namespace
