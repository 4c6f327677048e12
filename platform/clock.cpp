// Real and replaceable time sources.
#include "platform/clock.h"

#include "platform/video.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

// The function-local static is built on the first call, so a source may be set before this file's
// own globals exist. An empty function means the real clock.
std::function<long()>& tick_source() {
  static std::function<long()> source;
  return source;
}

std::function<LocalTime()>& time_source() {
  static std::function<LocalTime()> source;
  return source;
}

}  // namespace

long bios_ticks() {
  if (tick_source()) return tick_source()();
  using namespace std::chrono;
  // steady_clock ignores changes of the system time. One second is 1,000,000 us, times 18.2065 and
  // divided by 1e6, and the cast cuts it to 18 ticks.
  const auto us = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<long>(static_cast<double>(us) * kTicksPerSecond / 1e6);
}

LocalTime local_time() {
  if (time_source()) return time_source()();
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalTime lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  // The hundredths come from the same now as the seconds, so both describe one instant: a
  // remainder of 987 ms gives 98.
  lt.hundredth = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
  return lt;
}

void set_tick_source(std::function<long()> source) { tick_source() = std::move(source); }
void set_local_time_source(std::function<LocalTime()> source) { time_source() = std::move(source); }

bool tick_source_replaced() { return static_cast<bool>(tick_source()); }

void sleep_ms(int ms) {
  flush_screen();  // what was drawn shows during the pause
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
