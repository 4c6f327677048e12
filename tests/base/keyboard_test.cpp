#include "base/keyboard.h"

#include <gtest/gtest.h>

#include <set>

#include "base/cp866.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"

namespace {

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { test_console::reset_console(); }
  void TearDown() override {
    platform::set_tick_source(nullptr);
    for (int key : {kHotKeyCalculator, kHotKeyPersonnel, kHotKeyCalendar}) set_hot_key_handler(key, nullptr);
    test_console::reset_console();
  }
};

TEST_F(Keyboard, KeyTableLookups) {
  EXPECT_EQ(keyname("SU"), "CTRL+PGUP");
  EXPECT_EQ(keyname("es"), "ESC");
  EXPECT_EQ(keyname("XX"), "Invalid");
  EXPECT_EQ(keyname_i(0), "Invalid");
  EXPECT_EQ(keyname_i(75), "Invalid");
  EXPECT_EQ(keyname_i(1), "F1");
  EXPECT_EQ(keyname_i(74), "CTRL+PGUP");
  EXPECT_EQ(keyidx(1072), 13);
  EXPECT_EQ(keyidx(1045), 0);
  EXPECT_EQ(keycode("NF"), 13);
  EXPECT_EQ(keycode("UD"), 1133);  // F11, the first unbound key
  EXPECT_EQ(keycode("XX"), 0);
  EXPECT_EQ(keycode("WC"), 11);
  // Every key has its own code and name, and index, name and code agree.
  std::set<int> codes;
  std::set<std::string> names;
  for (int i = 1; i <= kKeyCount; ++i) {
    names.insert(keyname_i(i));
    for (int code = 1; code < 1256; ++code)
      if (keyidx(code) == i) codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 74u);
  EXPECT_EQ(names.size(), 74u);
}

TEST_F(Keyboard, IskeyAsksTheLastKeysAction) {
  test_console::type_keys("ESC UP F11 ALT+X");
  EXPECT_EQ(inkey(0), 27);
  EXPECT_EQ(iskey("ES"), 1);
  EXPECT_EQ(iskey("es"), 1);
  EXPECT_EQ(iskey("NF"), 0);
  EXPECT_EQ(inkey(0), 1072);
  EXPECT_EQ(iskey("MU"), 1);
  EXPECT_EQ(inkey(0), 1133);
  EXPECT_EQ(iskey("UD"), 1);
  EXPECT_EQ(inkey(0), 1045);
  EXPECT_EQ(iskey("UD"), 0);  // not a key of the table
}

TEST_F(Keyboard, LookWithoutKeyGivesZero) {
  last_key = 99;
  EXPECT_EQ(inkey(-1), 0);
  EXPECT_EQ(last_key, 0);
  // A look does not make the script type its next key.
  test_console::type_keys("F2");
  EXPECT_EQ(inkey(-1), 0);
  EXPECT_EQ(inkey(0), 1060);
  EXPECT_EQ(last_key, 1060);
}

// A tick source that moves one tick each time it is read.
struct SteppingTicks {
  long now;
  long reads = 0;
  long operator()() {
    ++reads;
    const long t = now;
    now = (now + 1) % 0x1800B0;  // the BIOS count starts again at midnight
    return t;
  }
};

TEST_F(Keyboard, TimedWaitEndsAfterItsSeconds) {
  for (long start : {1000L, 0x1800B0L - 20}) {  // the second one passes midnight
    auto ticks = std::make_shared<SteppingTicks>(SteppingTicks{start});
    platform::set_tick_source([ticks] { return (*ticks)(); });
    EXPECT_EQ(inkey(3), 0);
    long elapsed = ticks->now - start;
    if (elapsed < 0) elapsed += 0x1800B0;
    // More than 3 * 18.2 ticks, and not much more.
    EXPECT_GT(elapsed, 54) << start;
    EXPECT_LT(elapsed, 60) << start;
  }
  // A key ends the wait at once.
  platform::set_tick_source([] { return 500L; });
  test_console::type_keys("ENTER");
  EXPECT_EQ(inkey(3), 13);
}

int g_tool_runs = 0;
int g_tool_key = 0;
void tool_reading_one_key() {
  ++g_tool_runs;
  g_tool_key = inkey(0);
}

TEST_F(Keyboard, HotKeysRunTheirToolAndTheWaitGoesOn) {
  g_tool_runs = 0;
  set_hot_key_handler(kHotKeyCalendar, tool_reading_one_key);
  test_console::type_keys("CTRL+R ESC F5");
  EXPECT_EQ(inkey(0), 1063);
  EXPECT_EQ(g_tool_runs, 1);
  EXPECT_EQ(g_tool_key, 27);

  // During a look: the tool runs, then the look finds nothing.
  set_hot_key_handler(kHotKeyCalculator, tool_reading_one_key);
  kbstuff({kHotKeyCalculator, 0});
  test_console::type_keys("ESC");
  EXPECT_EQ(inkey(-1), 0);
  EXPECT_EQ(g_tool_runs, 2);
  EXPECT_EQ(last_key, 0);

  // An unregistered hot key is taken and does nothing.
  test_console::type_keys("CTRL+T TAB");
  EXPECT_EQ(inkey(0), 9);
  EXPECT_EQ(g_tool_runs, 2);
}

TEST_F(Keyboard, KbstuffFillsTheBuffer) {
  kbstuff({'t', 'm', 13, 0, 'x'});
  EXPECT_EQ(inkey(-1), 't');
  EXPECT_EQ(inkey(-1), 'm');
  EXPECT_EQ(inkey(-1), 13);
  EXPECT_EQ(inkey(-1), 0);

  std::vector<int> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back('a' + i);
  twenty.push_back(0);
  kbstuff(twenty);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(inkey(-1), 'a' + i);
  EXPECT_EQ(inkey(-1), 0);

  // Function keys go in as scan codes; a new stuffing replaces the buffer.
  kbstuff({'q', 0});
  kbstuff({1068, 1082, 0});
  EXPECT_EQ(inkey(-1), 1068);
  EXPECT_EQ(inkey(-1), 1082);
  EXPECT_EQ(platform::keyboard_flags() & platform::kInsertState, 0);  // stuffed, not typed
}

TEST_F(Keyboard, TypedInsertTogglesTheInsertState) {
  inkey(-1);  // the first read starts in replace mode
  test_console::type_keys("INSERT INSERT INSERT");
  for (int expected : {0x80, 0, 0x80}) {
    EXPECT_EQ(inkey(0), 1082);
    EXPECT_EQ(platform::keyboard_flags() & platform::kInsertState, expected);
  }
}

TEST_F(Keyboard, KeyScriptsNameKeysAndTypeText) {
  EXPECT_EQ(test_console::key_script("F2 enter \"Ив 1\" SHIFT+F10 CTRL+T ALT+X ALT+ч SPACE y я"),
            (std::vector<int>{1060, 13, 0x88, 0xA2, ' ', '1', 1093, 20, 1045, 1045, ' ', 'y', 0xEF}));
}

TEST_F(Keyboard, WaitingPastTheEndOfTheScriptEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        test_console::type_keys("ENTER");
        inkey(0);
        inkey(0);
      },
      ::testing::ExitedWithCode(1), "key script has ended");
}

}  // namespace
