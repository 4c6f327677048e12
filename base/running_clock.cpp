// The running clock.
#include "base/running_clock.h"

#include <string>

#include "base/screen.h"
#include "platform/clock.h"
#include "platform/timer_tick.h"
#include "platform/video.h"

namespace {

struct ClockState {
  int state = -1;  // -1 off, 1 on
  int row = 0;
  int col = 0;
  char sep = ':';
  std::string spec;
  unsigned char attr = 0;  // attribute of the clock's colours, worked out when set
  platform::TimerTickHandler saved = nullptr;
};

ClockState g_clock;
void (*g_follower)() = nullptr;

}  // namespace

int clockon(int row, int col, char sep, std::string_view spec) {
  if (row < 0) {
    if (g_clock.state != 1) return 0;
    platform::set_timer_tick_handler(g_clock.saved);
    g_clock.state = -1;
    return g_clock.row * 100 + g_clock.col;
  }
  vidinit();
  // Only a stopped clock saves the old handler. Saving again while it runs would store clocktick
  // itself, and stopping could no longer put the old one back.
  if (g_clock.state != 1) {
    g_clock.saved = platform::set_timer_tick_handler(clocktick);
    g_clock.state = 1;
  }
  g_clock.row = row;
  g_clock.col = col;
  g_clock.sep = sep;
  g_clock.spec = std::string(spec);
  // spec_attribute reads is_colour, which vidinit has set by now. Keeping the result lets
  // clocktick draw without touching cur_attr.
  g_clock.attr = spec_attribute(g_clock.spec);
  return row * 100 + col;
}

void clocktick() {
  if (g_clock.state != 1 || vidmem == nullptr) return;
  const platform::LocalTime now = platform::local_time();
  const int parts[3] = {now.hour, now.minute, now.second};
  char cells[8];
  for (int k = 0; k < 3; ++k) {
    // Tens go to cells 0, 3 and 6, units to 1, 4 and 7, separators to 2 and 5.
    cells[k * 3] = static_cast<char>('0' + parts[k] / 10 % 10);
    cells[k * 3 + 1] = static_cast<char>('0' + parts[k] % 10);
    if (k < 2) cells[k * 3 + 2] = g_clock.sep;
  }
  const long start = static_cast<long>(g_clock.row) * platform::kScreenCols + g_clock.col;
  for (int k = 0; k < 8; ++k) {
    const long i = start + k;
    // Each cell is clipped by itself, so a clock partly off the screen still shows the cells that
    // fit.
    if (i < 0 || i >= platform::kScreenRows * platform::kScreenCols) continue;
    vidmem[i * 2] = static_cast<unsigned char>(cells[k]);
    vidmem[i * 2 + 1] = g_clock.attr;
  }
  // The follower runs last, when the new time is already in the cells.
  if (g_follower) g_follower();
}

void set_clock_follower(void (*follower)()) { g_follower = follower; }
