/*
 * Forks a child that makes the terminal's slave side its standard streams and then becomes the
 * program, while the parent keeps the master side. read_until gathers all output in out, so a text
 * seen once still counts in later calls. A failed setup shows only as a pid still below 0, and the
 * destructor kills a child that wait has not collected.
 */
#include "tests/support/program_on_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace test_pty {

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

ProgramOnPty::ProgramOnPty(const std::string& program, const std::string& work_dir, int uid) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
  const std::string name = ptsname(master);
  pid = fork();
  if (pid != 0) return;
  // A session of its own lets the terminal opened next become the controlling one, which SIGWINCH
  // and keys such as Ctrl-C depend on.
  setsid();
  const int fd = open(name.c_str(), O_RDWR);
  if (fd < 0) _exit(90);
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  ioctl(fd, TIOCSWINSZ, &ws);
  dup2(fd, 0);
  dup2(fd, 1);
  dup2(fd, 2);
  // The group goes first: once setuid has given up root, setgid would be refused.
  if (uid >= 0 && (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0)) _exit(93);
  if (chdir(work_dir.c_str()) != 0) _exit(91);
  setenv("TERM", "xterm", 1);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(92);
}

ProgramOnPty::~ProgramOnPty() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (master >= 0) close(master);
}

bool ProgramOnPty::read_until(const std::string& what, int times) {
  // The running clock writes every second: give up after 20 s in all.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    if (!what.empty() && count_of(out, what) >= times) return true;
    pollfd p{master, POLLIN, 0};
    if (std::chrono::steady_clock::now() > give_up || poll(&p, 1, 20000) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    // With the program gone, read fails or returns 0, which is success only for an empty what.
    if (n <= 0) return what.empty();
    out.append(buf, static_cast<std::size_t>(n));
  }
}

void ProgramOnPty::resize(int cols, int rows) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
}

void ProgramOnPty::type(const std::string& keys) {
  ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

int ProgramOnPty::wait() {
  int status = 0;
  waitpid(pid, &status, 0);
  // Keeps the destructor from signalling a process id that is already collected.
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_pty
