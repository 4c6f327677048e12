// The cell array, the cursor and the flush to the terminal.
#include "platform/video.h"

#include <chrono>
#include <cstring>

#include "platform/screen_render.h"
#include "platform/terminal.h"
#include "platform/timer_tick.h"

namespace platform {
namespace {

unsigned char g_cells[kScreenBytes];
bool g_monochrome = false;
std::uint16_t g_shape = kCursorReplace;
int g_row = 0;
int g_col = 0;
ShownScreen g_shown;
bool g_too_small = false;
std::chrono::steady_clock::time_point g_last_flush;

constexpr auto kWriterFlushInterval = std::chrono::milliseconds(40);

}  // namespace

unsigned char* video_memory() { return g_cells; }

unsigned equipment_word() { return g_monochrome ? 0x0030u : 0x0020u; }
void set_monochrome_adapter(bool monochrome) { g_monochrome = monochrome; }

void set_cursor_shape(std::uint16_t shape) { g_shape = shape; }
std::uint16_t cursor_shape() { return g_shape; }
void set_cursor_position(int row, int col) {
  g_row = row;
  g_col = col;
}
int cursor_row() { return g_row; }
int cursor_col() { return g_col; }

void screen_written() {
  if (!terminal_attached()) return;
  if (std::chrono::steady_clock::now() - g_last_flush >= kWriterFlushInterval) flush_screen();
}

namespace {

// Takes a change of the window's size in: the whole screen is drawn again,
// or in a window below 80 by 25 the notice is shown in its place.
void follow_window_size() {
  if (!take_resize_flag()) return;
  int cols = 0, rows = 0;
  terminal_size(cols, rows);
  g_too_small = cols < kScreenCols || rows < kScreenRows;
  g_shown.valid = false;
  g_shown.cursor_valid = false;
  if (g_too_small) terminal_write(small_terminal_notice(cols, rows));
}

}  // namespace

bool screen_hidden_by_notice() {
  if (!terminal_attached()) return false;
  follow_window_size();
  return g_too_small;
}

void flush_screen() {
  if (!terminal_attached()) return;
  run_timer_tick();
  g_last_flush = std::chrono::steady_clock::now();
  follow_window_size();
  if (g_too_small) return;
  // Looks for keys flush too, often many times a second: an unchanged
  // screen costs one comparison.
  if (g_shown.valid && g_shown.cursor_valid && g_shown.cursor_row == g_row && g_shown.cursor_col == g_col &&
      (g_shown.cursor_shape == g_shape || ((g_shape & kCursorHidden) && (g_shown.cursor_shape & kCursorHidden))) &&
      std::memcmp(g_shown.cells.data(), g_cells, kScreenBytes) == 0)
    return;
  std::string out;
  render_changed_cells(g_cells, CursorWanted{g_row, g_col, g_shape}, terminal_kind(), g_shown, out);
  terminal_write(out);
}

void forget_shown_screen() {
  g_shown.valid = false;
  g_shown.cursor_valid = false;
}

}  // namespace platform
