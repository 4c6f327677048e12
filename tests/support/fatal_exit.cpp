#include "tests/support/fatal_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fatal_test {

std::string console_file() {
  // Unique per run: several builds may run the same tests at once.
  static const std::string run = std::to_string(std::random_device{}());
  static int call = 0;
  return ::testing::TempDir() + "fatal_" + run + "_" + std::to_string(++call) + ".txt";
}

void console_to(const std::string& path) {
  if (!std::freopen(path.c_str(), "w", stdout)) std::_Exit(99);
}

std::string take_console(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

std::string fatal_lines(std::string_view text_utf8, int code) {
  std::string out = "\nError: " + std::string(text_utf8) + ".";
  if (code == 8) return out + "Out of memory...\n";
  return out + "\nКод завеpшения=" + std::to_string(code) + "\n";
}

std::string message_lines(std::string_view text_utf8, int code) {
  return "\nError: " + std::string(text_utf8) + ".\nКод завеpшения=" + std::to_string(code) + "\n";
}

ConsoleCapture::ConsoleCapture() : path_(console_file()) {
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
  const std::string fresh = all.substr(static_cast<std::size_t>(taken_));
  taken_ = static_cast<long>(all.size());
  return fresh;
}

}  // namespace fatal_test
