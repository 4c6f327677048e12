/*
 * Starts, moves and stops the clock that the timer tick draws on the test console. clockon puts
 * clocktick into the timer slot and remembers the handler it replaced, and the stop puts that
 * handler back. The time comes from now_ through the fixture's time source, so a change to now_
 * shows at the next clocktick call.
 */
#include "base/running_clock.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "platform/clock.h"
#include "platform/timer_tick.h"
#include "tests/support/console_for_tests.h"

namespace {

using test_console::screen_attr;
using test_console::screen_text;

class RunningClock : public ::testing::Test {
 protected:
  void SetUp() override {
    test_console::reset_console();
    platform::set_local_time_source([this] { return now_; });
  }
  // The clock stops first, because clockon puts back a saved handler that the next call then
  // clears. The time source captures this, so it must be gone before the fixture is destroyed.
  void TearDown() override {
    clockon(-1, 0, ':', "");
    platform::set_timer_tick_handler(nullptr);
    platform::set_local_time_source(nullptr);
    platform::set_tick_source(nullptr);
    test_console::reset_console();
  }
  platform::LocalTime now_{2026, 12, 26, 9, 5, 7, 0};
};

void other_handler() {}

TEST_F(RunningClock, StartsOnceAndStopsWithItsPlace) {
  EXPECT_EQ(clockon(-1, 0, ':', ""), 0);  // off: nothing to stop
  platform::set_timer_tick_handler(other_handler);
  EXPECT_EQ(clockon(19, 55, ':', "К/Б"_cp), 1955);
  EXPECT_EQ(platform::timer_tick_handler(), clocktick);
  // A repeated start gives the same place, 19 * 100 + 55, and must not save clocktick as the
  // handler to put back, or the stop below would leave it installed.
  EXPECT_EQ(clockon(19, 55, ':', "К/Б"_cp), 1955);
  EXPECT_EQ(clockon(-1, 0, ':', ""), 1955);
  EXPECT_EQ(platform::timer_tick_handler(), other_handler);  // the one before the first start
  EXPECT_EQ(clockon(-1, 0, ':', ""), 0);
}

TEST_F(RunningClock, TickDrawsTheTimeAndLeavesTheColoursAlone) {
  clockon(19, 55, ':', "К/Б"_cp);
  setcolor("Ж/С+,Б/К"_cp);
  const unsigned char attr = cur_attr, enh = enh_attr;
  clocktick();
  EXPECT_EQ(screen_text(19, 55, 8), "09:05:07");
  EXPECT_EQ(screen_attr(19, 55), 0x74);
  EXPECT_EQ(screen_attr(19, 62), 0x74);
  EXPECT_EQ(cur_attr, attr);
  EXPECT_EQ(enh_attr, enh);
  EXPECT_EQ(setcolor(""), "Ж/С+,Б/К"_cp);
  says(0, 0, "x", 4096);
  EXPECT_EQ(screen_attr(0, 0), attr);

  // Moved and recoloured while running: the next tick draws at the new place.
  now_.hour = 23;
  clockon(2, 70, '.', "Б/С"_cp);
  clocktick();
  EXPECT_EQ(screen_text(2, 70, 8), "23.05.07");
  EXPECT_EQ(screen_attr(2, 70), 0x17);

  // Stopped: no more drawing.
  clockon(-1, 0, ':', "");
  now_.second = 9;
  clocktick();
  EXPECT_EQ(screen_text(2, 70, 8), "23.05.07");
}

TEST_F(RunningClock, KeyWaitRedrawsTheClock) {
  long ticks = 0;
  // The count must advance as it is read, or the wait in inkey would not end without a key.
  platform::set_tick_source([&ticks] { return ticks++; });
  clockon(19, 55, ':', "К/Б"_cp);
  EXPECT_EQ(inkey(1), 0);
  EXPECT_EQ(screen_text(19, 55, 8), "09:05:07");
}

}  // namespace
