// A built program of the system run on a fresh pseudo-terminal of 80 by 25:
// the test reads what it writes and types keys as the terminal sends them.
#pragma once

#include <sys/types.h>

#include <string>

namespace test_pty {

// How many times what occurs in text (not overlapping).
int count_of(const std::string& text, const std::string& what);

// The program started on a fresh pseudo-terminal in a working directory.
struct ProgramOnPty {
  pid_t pid = -1;
  int master = -1;
  std::string out;

  // uid >= 0: the program runs as that user (the test runs as root).
  ProgramOnPty(const std::string& program, const std::string& work_dir, int uid = -1);
  ~ProgramOnPty();
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  // Reads until what has appeared `times` times in all the output, or (for
  // "") until the program is gone. False when nothing came for a long while.
  bool read_until(const std::string& what, int times = 1);
  // The window size of the terminal; the program gets SIGWINCH.
  void resize(int cols, int rows);
  void type(const std::string& keys);
  // The exit code, -1 when the program did not exit by itself.
  int wait();
};

}  // namespace test_pty
