// Time services: the BIOS tick count and the local time of day.
//
// Both come from sources that tests replace, so that timed waits, the running
// clock and "today" can be driven without waiting for real time to pass.
#pragma once

#include <functional>

namespace platform {

// 18.2 ticks a second, as the PC timer counted them, since an arbitrary start.
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

struct LocalTime {
  int year = 0;       // four digits
  int month = 0;      // 1-12
  int day = 0;        // 1-31
  int hour = 0;       // 0-23
  int minute = 0;     // 0-59
  int second = 0;     // 0-59
  int hundredth = 0;  // 0-99
};

// The monotonic tick count (never goes back, counts on across midnight).
long bios_ticks();
// The local date and time of day.
LocalTime local_time();

// Replace the sources; an empty function puts the real clock back.
void set_tick_source(std::function<long()> source);
void set_local_time_source(std::function<LocalTime()> source);
// Whether the tick count comes from a replaced source (no real waiting then).
bool tick_source_replaced();

// Flushes the screen, then sleeps for ms milliseconds of real time (not
// replaced in tests).
void sleep_ms(int ms);

}  // namespace platform
