// Fatal ends in tests: the statement runs in a death-test child whose console
// (standard output) goes to a file, and the test checks the exit status and
// every line the error exit printed. Non-fatal reports are read back in the
// same process through ConsoleCapture.
//
//   EXPECT_FATAL(Getfld("nosuch", 0), "Getfld - Нет поля с указанным именем : nosuch", 4);
//
// The text is what the program passed to errexit, as UTF-8 in the source;
// the whole console output must be "\nError: <text>.\nКод завеpшения=<code>\n"
// (for code 8 "\nError: <text>.Out of memory...\n").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fatal_test {

// A file name unique to this run and call, under the test temp directory.
std::string console_file();
// In the child: standard output becomes the file.
void console_to(const std::string& path);
// The file's content (UTF-8, as the console shows it); the file is removed.
std::string take_console(const std::string& path);
// The console lines of errexit(text, code), text given as UTF-8.
std::string fatal_lines(std::string_view text_utf8, int code);
// The console lines of errmsg(text, code), text given as UTF-8.
std::string message_lines(std::string_view text_utf8, int code);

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
  long taken_ = 0;
};

}  // namespace fatal_test

// The exit status is the code's low byte, 1 where that would be 0.
#define EXPECT_FATAL(statement, text_utf8, code)                                                       \
  do {                                                                                                 \
    const std::string fatal_console_ = ::fatal_test::console_file();                                   \
    const int fatal_code_ = (code);                                                                    \
    EXPECT_EXIT(                                                                                       \
        {                                                                                              \
          ::fatal_test::console_to(fatal_console_);                                                    \
          statement;                                                                                   \
        },                                                                                             \
        ::testing::ExitedWithCode((fatal_code_ & 0xFF) == 0 ? 1 : (fatal_code_ & 0xFF)), "");          \
    EXPECT_EQ(::fatal_test::take_console(fatal_console_), ::fatal_test::fatal_lines(text_utf8, fatal_code_)); \
  } while (0)
