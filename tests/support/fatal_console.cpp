#include "tests/support/fatal_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fixture {

std::string fatal_console(const std::function<void()>& fatal, int status) {
  // Unique per call and run: several builds run the same tests at once.
  static const std::string run = std::to_string(std::random_device{}());
  static int calls = 0;
  const std::string path = ::testing::TempDir() + "fatal_console_" + run + "_" + std::to_string(++calls) + ".txt";
  EXPECT_EXIT(
      {
        if (!std::freopen(path.c_str(), "w", stdout)) std::_Exit(99);
        fatal();
        std::fflush(stdout);
        std::_Exit(98);  // not a fatal end
      },
      ::testing::ExitedWithCode(status), "");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

}  // namespace fixture
