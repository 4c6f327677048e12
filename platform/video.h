// The PC text video memory and the hardware cursor.
//
// One 80 by 25 cell array in the BIOS layout: the cell of (row, col) is at
// byte row * 160 + col * 2, the character (CP866) first, its attribute
// second. Every screen writer of the system writes there; the terminal
// renderer shows it at the flush points. The cursor keeps the BIOS view: a
// position and a shape word (start line in the high byte, end line in the
// low byte, bit 13 set for a hidden cursor).
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenBytes = kScreenRows * kScreenCols * 2;  // 4000

// The 4000-byte cell array; it lives as long as the program.
unsigned char* video_memory();

// The BIOS equipment word: bits 4 and 5 both set mean a monochrome
// 80-column adapter. Colour unless a test switches to monochrome.
unsigned equipment_word();
void set_monochrome_adapter(bool monochrome);

// Cursor shape words of the BIOS.
inline constexpr std::uint16_t kCursorHidden = 0x2000;
inline constexpr std::uint16_t kCursorInsert = 0x080C;
inline constexpr std::uint16_t kCursorReplace = 0x0607;

// The hardware cursor: its shape and its place on the screen.
void set_cursor_shape(std::uint16_t shape);
std::uint16_t cursor_shape();
void set_cursor_position(int row, int col);
int cursor_row();
int cursor_col();

// Writers call this after changing the cell array: the terminal is brought up
// to date when the last flush lies more than about 40 ms back.
void screen_written();
// Brings the terminal up to date with the cell array and the cursor now
// (nothing happens without a terminal).
void flush_screen();
// True while the window is below 80 by 25 and shows the notice instead of the
// screen (a change of size that came in is taken in first).
bool screen_hidden_by_notice();
// The terminal's picture is no longer known (something else wrote to it):
// the next flush redraws every cell.
void forget_shown_screen();

}  // namespace platform
