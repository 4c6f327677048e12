// The timer-tick vector.
#include "platform/timer_tick.h"

#include "platform/clock.h"

namespace platform {
namespace {
TimerTickHandler g_handler = nullptr;
long g_last_tick = -1;
bool g_running = false;
}  // namespace

TimerTickHandler set_timer_tick_handler(TimerTickHandler handler) {
  const TimerTickHandler before = g_handler;
  g_handler = handler;
  // Forgets the last tick, so the new handler need not wait for the next one.
  g_last_tick = -1;
  return before;
}

TimerTickHandler timer_tick_handler() { return g_handler; }

void run_timer_tick() {
  if (g_handler == nullptr || g_running) return;
  const long now = bios_ticks();
  // Missed ticks are not made up: a count going from 100 to 105 gives one run.
  if (now == g_last_tick) return;
  g_last_tick = now;
  // A handler that calls flush_screen() comes back here; the flag stops it from recursing.
  g_running = true;
  g_handler();
  g_running = false;
}

}  // namespace platform
