// The menu interpreter over a small menu table: pages in line order, the
// line kinds, command dispatch with the recorded menu place, Esc, Alt+X and
// Shift+F10, and the restart arguments.
#include "forms/menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_stub/program_calls.h"

namespace program_stub {
void PrintTo(const CommandCall& c, std::ostream* os) {
  *os << c.name << "(" << c.args << ") at " << c.menu_path << " " << c.menu_lines;
}
}  // namespace program_stub

namespace {

using program_stub::CommandCall;

std::vector<std::string> g_screens;
void snapshot() { g_screens.push_back(test_console::screen_dump()); }

const std::string kLongTitle = "Главное меню тестовой программы расчёта, очень длинное название";

fixture::Record line(const std::string& id, int n, const std::string& tip, const std::string& text,
                     const std::string& komand) {
  std::string num = std::to_string(n);
  num.insert(0, 3 - num.size(), ' ');
  return {false, {id, num, tip, cp866::from_utf8(text), komand}};
}

class Menu : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    program_stub::reset_program_calls();
    g_screens.clear();
    set_hot_key_handler(kHotKeyPersonnel, snapshot);
    // Natural order differs from line order; SUB2 begins with SUB.
    fixture::write_dbf(dir_ + "/menu.dbf",
                       {{"Imnu", 'C', 8, 0, ""},
                        {"Nstrok", 'N', 3, 0, ""},
                        {"Tip", 'C', 4, 0, ""},
                        {"Tekst", 'C', 60, 0, ""},
                        {"Komand", 'C', 70, 0, ""}},
                       {line("MAIN", 2, "PROC", "Две строки", "TABWYX arg text"),
                        line("MAIN", 0, "DESC", kLongTitle, ""),
                        line("MAIN", 1, "PROC", "Табель", "tabwyx"),
                        line("MAIN", 3, "MENU", "Подменю", "sub"),
                        line("SUB", 2, "PROC", "Вторая", "pkart two"),
                        line("SUB2", 1, "PROC", "Чужая", "pkart sub2"),
                        line("MAIN", 4, "PROC", "Нет такой", "nosuch x"),
                        line("MAIN", 5, "MENU", "Пустое", "NOLINES"),
                        line("MAIN", 8, "MENU", "Только заголовок", "TITLES"),
                        line("TITLES", 0, "DESC", "Заголовок без строк", ""),
                        line("MAIN", 6, "DOSC", "Другая программа", "no-such-program-of-quv"),
                        line("MAIN", 7, "EXIT", "Выход", ""),
                        line("MAIN", 9, "DOSC", "Наряды", "QUVARGS.EXE  "),
                        line("SUB", 0, "DESC", "Заголовок подменю", ""),
                        line("SUB", 1, "PROC", "Первая", "pkart one")});
  }
  void TearDown() override {
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }

  // Runs the menu with the clock hidden and the given restart arguments.
  int run(const char* keys, const std::vector<std::string>& restart = {}) {
    M_ARRAY args;
    M_AADD(args, "quv");
    M_AADD(args, "MENU");
    M_AADD(args, "1");
    for (const std::string& a : restart) M_AADD(args, a);
    test_console::type_keys(keys);
    const int rc = menu(args);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return rc;
  }
};


TEST_F(Menu, WalksPagesInLineOrderAndCallsCommandsWithTheirPlace) {
  says(0, 0, "before", 4096);
  const int rc = run(
      "ENTER "                 // MAIN 1: the word alone
      "DOWN ENTER "            // MAIN 2: capitals find tabwyx; the rest is its argument
      "DOWN ENTER "            // MAIN 3: into SUB
      "DOWN DOWN ENTER "       // SUB holds its own two lines only
      "ESC ENTER "             // back on MAIN line 3, into SUB again at line 1
      "ENTER ESC ESC ENTER "   // Esc on the top page stays there, at line 1
      "ALT+X");
  EXPECT_EQ(rc, 0);
  const std::vector<CommandCall> expected = {
      {"tabwyx", "", "MAIN", "1"},          {"tabwyx", "arg text", "MAIN", "2"},
      {"pkart", "two", "MAIN*SUB", "3*2"},  {"pkart", "one", "MAIN*SUB", "3*1"},
      {"tabwyx", "", "MAIN", "1"},
  };
  EXPECT_EQ(program_stub::command_calls, expected);
  EXPECT_EQ(program_stub::period_init_calls, 1);
  // The screen the menu found is back.
  EXPECT_EQ(test_console::screen_text(0, 0, 6), "before");
}

TEST_F(Menu, ShowsTheTitleTheHeaderAndTheUnknownCommand) {
  run("CTRL+T DOWN DOWN ENTER CTRL+T ESC "  // the top page, then SUB's header
      "DOWN ENTER CTRL+T SPACE "            // line 4: " Нет процедуры nosuch"
      "SHIFT+F10");
  ASSERT_EQ(g_screens.size(), 3u);
  // The first DESC line's text, cut to 50 characters.
  const std::string cut = cp866::to_utf8(cp866::from_utf8(kLongTitle).substr(0, 50));
  EXPECT_NE(g_screens[0].find(cut + " ***"), std::string::npos) << g_screens[0];
  // Below the top: the parent's level and line, and the text of that line.
  EXPECT_NE(g_screens[1].find("1.3   Подменю"), std::string::npos) << g_screens[1];
  EXPECT_NE(g_screens[1].find("Первая"), std::string::npos);
  EXPECT_EQ(g_screens[1].find("Чужая"), std::string::npos);
  EXPECT_NE(g_screens[2].find("Нет процедуры nosuch"), std::string::npos) << g_screens[2];
  EXPECT_TRUE(program_stub::command_calls.empty());
}

TEST_F(Menu, EmptyPageAndFailedProgramStartLeaveTheMenuGoingOn) {
  // Line 5 opens a page without lines: a key prompt, then back on MAIN.
  // Line 6 names a program that cannot be started: the menu goes on.
  const int rc = run("DOWN DOWN DOWN DOWN ENTER CTRL+T SPACE "
                     "DOWN ENTER "
                     "UP UP UP UP UP ENTER SHIFT+F10");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_screens.size(), 1u);
  EXPECT_NE(g_screens[0].find("Для продолжения работы нажмите любую клавишу"), std::string::npos) << g_screens[0];
  // After both, the page is MAIN with line 1 reachable by five ups.
  const std::vector<CommandCall> expected = {{"tabwyx", "", "MAIN", "1"}};
  EXPECT_EQ(program_stub::command_calls, expected);
}

// Line 9 starts the program on the search path in place of the menu, with
// the line's text as its argument 0 and no other argument.
TEST_F(Menu, ProgramLineStartsTheProgramInPlaceOfTheMenu) {
  const std::string bin = dir_ + "/bin";
  std::filesystem::create_directories(bin);
  std::filesystem::copy_file(QUV_RECORD_ARGS, bin + "/quvargs");
  const std::string record = dir_ + "/args.txt";
  EXPECT_EXIT(
      {
        setenv("PATH", bin.c_str(), 1);
        setenv("QUV_RECORD_ARGS_TO", record.c_str(), 1);
        run("DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER");
        std::_Exit(1);  // the menu came back: the start failed
      },
      ::testing::ExitedWithCode(42), "");
  EXPECT_EQ(fixture::file_bytes(record), "QUVARGS.EXE\n");
}

TEST_F(Menu, PageOfTitlesOnlyWaitsForAKeyAndShiftF10ThereLeaves) {
  const int rc = run("DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER CTRL+T SPACE "  // line 8: the prompt, back on MAIN
                     "ENTER SHIFT+F10");  // the prompt again: Shift+F10 leaves
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(g_screens.size(), 1u);
  EXPECT_NE(g_screens[0].find("Для продолжения работы нажмите любую клавишу"), std::string::npos) << g_screens[0];
  EXPECT_TRUE(program_stub::command_calls.empty());
}

TEST_F(Menu, RestartArgumentsReopenTheSavedPage) {
  const int rc = run("CTRL+T ENTER ESC CTRL+T ENTER ENTER SHIFT+F10", {"MAIN*SUB", "3*2"});
  EXPECT_EQ(rc, 0);
  const std::vector<CommandCall> expected = {{"pkart", "two", "MAIN*SUB", "3*2"},
                                             {"pkart", "one", "MAIN*SUB", "3*1"}};
  EXPECT_EQ(program_stub::command_calls, expected);
  ASSERT_EQ(g_screens.size(), 2u);
  EXPECT_NE(g_screens[0].find("1.3   Подменю"), std::string::npos) << g_screens[0];
  EXPECT_EQ(g_screens[1].find("1.3   Подменю"), std::string::npos) << g_screens[1];
}

TEST_F(Menu, RefusedPeriodEndsAtOnce) {
  program_stub::period_init_result = 1;
  says(0, 0, "before", 4096);
  EXPECT_EQ(run(""), -1);
  EXPECT_EQ(test_console::screen_text(0, 0, 6), "before");
}

TEST_F(Menu, DirlistAppendsTheMatchingOrdinaryFiles) {
  fixture::put_file(dir_ + "/KART1.DBF", "");
  fixture::put_file(dir_ + "/list.dbf", "");
  fixture::put_file(dir_ + "/list.ntx", "");
  std::filesystem::create_directory(dir_ + "/dir.dbf");
  M_ARRAY names;
  M_AADD(names, "first");
  EXPECT_EQ(dirlist(names, "*.dbf"), 3);  // menu.dbf of the fixture too
  ASSERT_EQ(M_ALEN(names), 4);
  EXPECT_EQ(names[1], "first");
  const std::vector<std::string> found(names.slots.begin() + 2, names.slots.end());
  EXPECT_EQ(found, (std::vector<std::string>{"KART1.DBF", "list.dbf", "menu.dbf"}));
  EXPECT_EQ(dirlist(names, "nosuch\\*.*"), 0);
}

}  // namespace
