// The warning before data are removed: its texts by kind, the key left for
// the caller and the screen put back.
#include "payroll/delwarn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"

namespace {

// Runs the warning for three kinds with scripted keys. Each script starts with Ctrl+T, whose hot
// key handler saves the screen into g_screens while the warning is still up, and ends with the key
// that answers it. The handler is needed because delwarn restores the former screen before it
// returns.
std::vector<std::string> g_screens;
void snapshot() { g_screens.push_back(test_console::screen_dump()); }

TEST(DelWarn, ShowsTheKindsTextAndLeavesTheKeyForTheCaller) {
  struct Case {
    int kind;
    const char* keys;
    int key;
    const char* text;  // "" for no text
  };
  const Case cases[] = {
      {0, "CTRL+T F10", 1068, "Все данные по данному табельному номеру будут утеряны"},
      {2, "CTRL+T ESC", 27, "Все  базы  данных  по  выбранному  подразделению"},
      {1, "CTRL+T SPACE", ' ', ""},
  };
  for (const Case& c : cases) {
    test_console::reset_console();
    g_screens.clear();
    set_hot_key_handler(kHotKeyPersonnel, snapshot);
    // This text lies where the box appears, so one marker shows both that the warning covers it
    // and that it comes back.
    says(15, 12, "under the box", 4096);
    const std::string before = test_console::screen_dump();
    test_console::type_keys(c.keys);
    delwarn(c.kind);
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    EXPECT_EQ(last_key, c.key) << c.kind;
    EXPECT_EQ(test_console::screen_dump(), before) << c.kind;
    ASSERT_EQ(g_screens.size(), 1u);
    const std::string& shown = g_screens[0];
    EXPECT_NE(shown.find("В   н   и   м   а   н   и   е    !"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Если согласны - нажмите F10  отказ - любая другая клавиша"), std::string::npos);
    // An empty text would be found in any string, so kind 1 is checked below by the absence of
    // "утеряны" instead.
    if (*c.text) {
      EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    }
    EXPECT_EQ(shown.find("under the box"), std::string::npos) << c.kind;
    EXPECT_EQ(shown.find("утеряны") != std::string::npos, *c.text != '\0') << c.kind;
  }
  test_console::reset_console();
}

}  // namespace
