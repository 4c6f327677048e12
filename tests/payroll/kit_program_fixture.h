// The main program run on a fresh working directory made from the kit: a
// fresh console, Ctrl+T calling the test's snapshot, the clock fixed at
// 21 December 2026, 9 o'clock, and the program driven by a key script.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/keyboard.h"
#include "kit/builder/kit_build.h"
#include "payroll/quv_main.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

class KitProgramTest : public fixture::TempDirTest {
 protected:
  // Builds the kit into the test's directory and prepares the console, the
  // hot key and the clock.
  void start_in_kit(void (*snapshot)()) {
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    set_hot_key_handler(kHotKeyPersonnel, snapshot);
    platform::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 21;
    t.hour = 9;
    platform::set_local_time_source([t] { return t; });
  }
  void TearDown() override {
    platform::set_local_time_source({});
    set_hot_key_handler(kHotKeyPersonnel, nullptr);
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  // The main program over the keys, started without arguments; its exit code.
  int run(const std::string& keys) {
    std::string name = "quv";
    char* argv[] = {name.data(), nullptr};
    test_console::type_keys(keys);
    const int rc = quv_main(1, argv);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << keys;
    return rc;
  }
};
