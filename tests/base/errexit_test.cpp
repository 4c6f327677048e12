#include "base/errexit.h"

#include "base/cp866.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The exits end the process, so each runs in a child whose console output
// goes to a file that the test then reads.
class ErrorExit : public ::testing::Test {
 protected:
  std::string console_path(const std::string& tag = "") const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unique per run: several builds may run the same tests at once.
    static const std::string run = std::to_string(std::random_device{}());
    return ::testing::TempDir() + "errexit_" + run + "_" + info->name() + tag + ".txt";
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
  }
};

// In the child: the console becomes the file.
void console_to(const std::string& path) {
  if (!std::freopen(path.c_str(), "w", stdout)) std::_Exit(99);
}

TEST_F(ErrorExit, PrintsItsLinesAndEndsWithTheCode) {
  struct Case {
    std::string text;  // CP866
    int code;
    int status;
    std::string lines;  // UTF-8, as the console shows them
    std::string file = "";  // CP866; "" for the exit without a file
  };
  const std::vector<Case> cases = {
      {"STRCPY:", 8, 8, "\nError: STRCPY:.Out of memory...\n"},
      {"Dbfuse-Field:", 2, 2, "\nError: Dbfuse-Field:.\nКод завеpшения=2\n"},
      {"Нет файла"_cp, 5, 5, "\nError: Нет файла.\nКод завеpшения=5\n"},
      // a status 0 would read as success: the code is printed, the status is 1
      {"x", 0, 1, "\nError: x.\nКод завеpшения=0\n"},
      {"y", 256, 1, "\nError: y.\nКод завеpшения=256\n"},
      // a damaged file is named alone on the line after the error line
      {"Dbfuse - Ошибка в заголовке..."_cp, 13, 13, "\nError: Dbfuse - Ошибка в заголовке....\n0126/kart1.dbf\nКод завеpшения=13\n",
       "0126/kart1.dbf"},
      {"Ntxuse-Uzel:", 8, 8, "\nError: Ntxuse-Uzel:.Out of memory...\nmenu.ntx\n", "menu.ntx"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string path = console_path(std::to_string(i));
    EXPECT_EXIT(
        {
          console_to(path);
          if (c.file.empty()) errexit(c.text, c.code);
          errexit(c.text, c.code, c.file);
        },
        ::testing::ExitedWithCode(c.status), "")
        << "code " << c.code;
    EXPECT_EQ(read(path), c.lines) << "code " << c.code;
  }
}

TEST_F(ErrorExit, TheTerminalComesBackBeforeTheLines) {
  const std::string path = console_path();
  EXPECT_EXIT(
      {
        console_to(path);
        ErrorExitHooks hooks = error_exit_hooks();
        hooks.before_fatal_lines = [] { std::fputs("[restored]", stdout); };
        set_error_exit_hooks(hooks);
        errexit("Ntxuse-Uzel:", 8);
      },
      ::testing::ExitedWithCode(8), "");
  EXPECT_EQ(read(path), "[restored]\nError: Ntxuse-Uzel:.Out of memory...\n");
}

TEST_F(ErrorExit, OutOfMemoryNamesTheAllocatingRoutine) {
  struct Case {
    void (*fail)();
    std::string lines;
  };
  const std::vector<Case> cases = {
      {[] { std::get_new_handler()(); }, "\nError: operator new:.Out of memory...\n"},
      {[] {
         const AllocatingRoutine site("M_ASIZE:");
         std::get_new_handler()();
       },
       "\nError: M_ASIZE:.Out of memory...\n"},
      {[] {
         const AllocatingRoutine outer("saves:");
         { const AllocatingRoutine inner("STRCPY:"); }
         std::get_new_handler()();
       },
       "\nError: saves:.Out of memory...\n"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string path = console_path(std::to_string(i));
    EXPECT_EXIT(
        {
          console_to(path);
          cases[i].fail();
        },
        ::testing::ExitedWithCode(8), "");
    EXPECT_EQ(read(path), cases[i].lines) << "case " << i;
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// A real failed allocation (the address sanitizer reports such a request
// itself instead of failing it).
TEST_F(ErrorExit, AFailedAllocationEndsWithCodeEight) {
  const std::string path = console_path();
  EXPECT_EXIT(
      {
        console_to(path);
        const AllocatingRoutine site("PADR:");
        void* volatile block = ::operator new(std::size_t{1} << 62);
        ::operator delete(block);
      },
      ::testing::ExitedWithCode(8), "");
  EXPECT_EQ(read(path), "\nError: PADR:.Out of memory...\n");
}
#endif

TEST_F(ErrorExit, MessageWaitsForAKeyAndLeavesIt) {
  const std::string path = console_path();
  const std::string keys = console_path("_keys");
  std::ofstream(keys) << "q";
  EXPECT_EXIT(
      {
        console_to(path);
        if (!std::freopen(keys.c_str(), "r", stdin)) std::_Exit(99);
        set_error_exit_hooks({});  // the module's own wait, whatever ran before in this process
        const int result = errmsg("Dbfuse:", 4);
        std::_Exit(result == 0 && std::getchar() == 'q' ? 42 : 1);
      },
      ::testing::ExitedWithCode(42), "");
  EXPECT_EQ(read(path), "\nError: Dbfuse:.\nКод завеpшения=4\n");
  std::remove(keys.c_str());
}

TEST_F(ErrorExit, MessageHooksRunAroundTheLines) {
  const std::string path = console_path();
  EXPECT_EXIT(
      {
        console_to(path);
        ErrorExitHooks hooks;
        hooks.before_message_lines = [] { std::fputs("[row 23]", stdout); };
        hooks.wait_key_available = [] { std::fputs("[key]", stdout); };
        set_error_exit_hooks(hooks);
        errmsg("x", 1);
        std::fflush(stdout);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(read(path), "[row 23]\nError: x.\nКод завеpшения=1\n[key]");
}

// Reports held while an operation runs: a fatal end prints the first of them
// in place of its own text and code; without one the first is shown when the
// outermost holder ends, once.
TEST_F(ErrorExit, HeldReportsGiveTheFirstCause) {
  const std::string path = console_path();
  EXPECT_EXIT(
      {
        console_to(path);
        const HeldReports outer;
        {
          const HeldReports inner;
          errmsg("Ntxbuild - Ошибка записи файла MENU.ntx"_cp, 31);
          errmsg("second", 2);
        }
        errexit("Ntxuse - Ошибка в заголовке..."_cp, 13, "menu.ntx");
      },
      ::testing::ExitedWithCode(31), "");
  EXPECT_EQ(read(path), "\nError: Ntxbuild - Ошибка записи файла MENU.ntx.\nmenu.ntx\nКод завеpшения=31\n");

  EXPECT_EXIT(
      {
        console_to(path);
        ErrorExitHooks hooks;
        hooks.wait_key_available = [] { std::fputs("[key]", stdout); };
        set_error_exit_hooks(hooks);
        {
          const HeldReports held;
          errmsg("first", 4);
          errmsg("second", 5);
          std::fputs("[going on]", stdout);
        }
        std::fflush(stdout);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(read(path), "[going on]\nError: first.\nКод завеpшения=4\n[key]");
}

}  // namespace
