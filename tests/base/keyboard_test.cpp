#include "base/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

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

TEST_F(Keyboard, KeyTableBindsEveryKeyAsTheSystemDefines) {
  struct Key {
    const char* name;
    int code;
    const char* action;
  };
  // The 74 keys in table order: name, code, action.
  const Key table[] = {
      {"F1", 1059, "HL"}, {"F2", 1060, "CT"}, {"F3", 1061, "CS"}, {"F4", 1062, "OF"},
      {"F5", 1063, "DZ"}, {"F6", 1064, "CR"}, {"F7", 1065, "PR"}, {"F8", 1066, "EQ"},
      {"F9", 1067, "DR"}, {"F10", 1068, "AC"}, {"F11", 1133, "UD"}, {"F12", 1134, "UD"},
      {"UP", 1072, "MU"}, {"DOWN", 1080, "MD"}, {"PGUP", 1073, "PS"}, {"PGDOWN", 1081, "NS"},
      {"HOME", 1071, "MH"}, {"END", 1079, "ME"}, {"INSERT", 1082, "IR"}, {"DELETE", 1083, "DC"},
      {"LEFT", 1075, "ML"}, {"RIGHT", 1077, "MR"}, {"ALT+F1", 1104, "UD"}, {"ALT+F2", 1105, "UD"},
      {"ALT+F3", 1106, "UD"}, {"ALT+F4", 1107, "UD"}, {"ALT+F5", 1108, "UD"}, {"ALT+F6", 1109, "UD"},
      {"ALT+F7", 1110, "UD"}, {"ALT+F8", 1111, "UD"}, {"ALT+F9", 1112, "UD"}, {"ALT+F10", 1113, "WE"},
      {"ALT+F11", 1139, "UD"}, {"ALT+F12", 1140, "UD"}, {"SHIFT+F1", 1084, "DK"}, {"SHIFT+F2", 1085, "DE"},
      {"SHIFT+F3", 1086, "UD"}, {"SHIFT+F4", 1087, "IB"}, {"SHIFT+F5", 1088, "DF"}, {"SHIFT+F6", 1089, "UD"},
      {"SHIFT+F7", 1090, "S7"}, {"SHIFT+F8", 1091, "UD"}, {"SHIFT+F9", 1092, "RD"}, {"SHIFT+F10", 1093, "EX"},
      {"SHIFT+F11", 1135, "UD"}, {"SHIFT+F12", 1136, "UD"}, {"SHIFT+TAB", 1015, "UD"}, {"CTRL+F1", 1094, "C1"},
      {"CTRL+F2", 1095, "C2"}, {"CTRL+F3", 1096, "C3"}, {"CTRL+F4", 1097, "C4"}, {"CTRL+F5", 1098, "UD"},
      {"CTRL+F6", 1099, "UD"}, {"CTRL+F7", 1100, "UD"}, {"CTRL+F8", 1101, "UD"}, {"CTRL+F9", 1102, "CB"},
      {"CTRL+F10", 1103, "UD"}, {"CTRL+F11", 1137, "UD"}, {"CTRL+F12", 1138, "UD"}, {"TAB", 9, "PF"},
      {"ENTER", 13, "NF"}, {"CTRL+DOWN", 1145, "UD"}, {"CTRL+UP", 1141, "UD"}, {"ESC", 27, "ES"},
      {"CTRL+RIGHT", 1116, "SR"}, {"BACKSPACE", 8, "DB"}, {"CTRL+LEFT", 1115, "SL"}, {"CTRL+K", 11, "WC"},
      {"ALT+1", 1120, "S1"}, {"ALT+2", 1121, "S2"}, {"ALT+3", 1122, "S3"}, {"ALT+4", 1123, "S4"},
      {"CTRL+PGDOWN", 1118, "SD"}, {"CTRL+PGUP", 1132, "SU"},
  };
  static_assert(std::size(table) == kKeyCount);
  for (int i = 1; i <= kKeyCount; ++i) {
    const Key& k = table[i - 1];
    SCOPED_TRACE(k.name);
    EXPECT_EQ(keyname_i(i), k.name);
    EXPECT_EQ(keyidx(k.code), i);
    last_key = static_cast<std::int16_t>(k.code);
    EXPECT_EQ(iskey(k.action), 1);
    // The first key bound to an action names it in hint lines.
    const Key* first = std::find_if(std::begin(table), std::end(table),
                                    [&](const Key& o) { return std::string(o.action) == k.action; });
    EXPECT_EQ(keyname(k.action), first->name);
    EXPECT_EQ(keycode(k.action), first->code);
  }
  last_key = 0;
}

TEST_F(Keyboard, KeyTableLookups) {
  EXPECT_EQ(keyname("es"), "ESC");
  EXPECT_EQ(keyname("XX"), "Invalid");
  EXPECT_EQ(keyname_i(0), "Invalid");
  EXPECT_EQ(keyname_i(75), "Invalid");
  EXPECT_EQ(keyidx(1045), 0);  // ALT+X is no key of the table
  EXPECT_EQ(keycode("XX"), 0);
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
