// What the error exits print, checked line by line.
//
// A fatal end runs in a death-test child (fatal_console) and the test checks
// its exit status and every line it printed:
//
//   EXPECT_FATAL(Getfld("nosuch", 0), "Getfld - Нет поля с указанным именем : nosuch", 4);
//   EXPECT_FILE_FATAL(Dbfuse("none", nullptr, nullptr, 0), "Dbfuse - Ошибка открытия файла none.dbf", 2,
//                     "none.dbf");
//
// Non-fatal reports are read back in the same process through ConsoleCapture.
// Texts are given as UTF-8, as the console shows them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/fatal_console.h"

namespace fatal_test {

// The console lines of errexit(text, code), with the file's line when given.
std::string fatal_lines(std::string_view text_utf8, int code, std::string_view file = {});
// The console lines of errmsg(text, code).
std::string message_lines(std::string_view text_utf8, int code);
// The exit status of a fatal end with the code: its low byte, 1 for 0.
inline int exit_status(int code) { return (code & 0xFF) == 0 ? 1 : (code & 0xFF); }

// While alive, the console (standard output) of this process goes to a file:
// what non-fatal reports print is read back with take().
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  // Everything printed since the start or the last take (UTF-8).
  std::string take();

 private:
  std::string path_;
  int saved_fd_ = -1;
  std::size_t taken_ = 0;
};

}  // namespace fatal_test

#define EXPECT_FILE_FATAL(statement, text_utf8, code, file)                                         \
  EXPECT_EQ(::fixture::fatal_console([&] { statement; }, ::fatal_test::exit_status(code)),          \
            ::fatal_test::fatal_lines(text_utf8, code, file))
#define EXPECT_FATAL(statement, text_utf8, code) EXPECT_FILE_FATAL(statement, text_utf8, code, "")
