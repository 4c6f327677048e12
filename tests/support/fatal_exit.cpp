/*
 * Composes the console text expected from an error exit or message, and catches what this process
 * really prints. ConsoleCapture points standard output at a file of its own while it lives, and
 * its destructor points it back and deletes the file. Each take rereads the whole file and returns
 * the part behind what earlier calls returned.
 */
#include "tests/support/fatal_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace fatal_test {

std::string fatal_lines(std::string_view text_utf8, int code, std::string_view file) {
  std::string out = "\nError: " + std::string(text_utf8) + ".";
  // Code 8 adds this text and leaves out the closing code line.
  if (code == 8) out += "Out of memory...";
  out += "\n";
  if (!file.empty()) out += std::string(file) + "\n";
  if (code != 8) out += "Код завеpшения=" + std::to_string(code) + "\n";
  return out;
}

std::string message_lines(std::string_view text_utf8, int code) {
  return "\nError: " + std::string(text_utf8) + ".\nКод завеpшения=" + std::to_string(code) + "\n";
}

ConsoleCapture::ConsoleCapture() {
  // Unique per run and capture: several builds run the same tests at once.
  static const std::string run = std::to_string(std::random_device{}());
  static int captures = 0;
  path_ = ::testing::TempDir() + "console_" + run + "_" + std::to_string(++captures) + ".txt";
  // Empties the buffer first, or text printed earlier would land in the capture file.
  std::fflush(stdout);
  saved_fd_ = ::dup(STDOUT_FILENO);
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
}

ConsoleCapture::~ConsoleCapture() {
  std::fflush(stdout);
  if (saved_fd_ >= 0) {
    ::dup2(saved_fd_, STDOUT_FILENO);
    ::close(saved_fd_);
  }
  std::remove(path_.c_str());
}

std::string ConsoleCapture::take() {
  std::fflush(stdout);
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::string fresh = all.substr(std::min(taken_, all.size()));
  taken_ = all.size();
  return fresh;
}

}  // namespace fatal_test
