// The work-order program run on a fresh working directory made from the kit:
// a fresh console keeping a screen at every key, the clock fixed at
// 21 December 2026, 9 o'clock; every table closed and the clock given back
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include "kit/builder/kit_build.h"
#include "platform/clock.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

class OrdersMenuTest : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", "."), 0);
    test_console::reset_console();
    test_console::keep_screens_at_keys();
    platform::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 21;
    t.hour = 9;
    platform::set_local_time_source([t] { return t; });
  }
  void TearDown() override {
    Dbf_closeall();
    platform::set_local_time_source({});
    test_console::reset_console();
    TempDirTest::TearDown();
  }
};
