// Rendering the cell array to a terminal: pure functions from what the
// terminal shows and what the cell array holds to the bytes that bring the
// terminal up to date. No I/O here, so tests can parse the output back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal.h"
#include "platform/video.h"

namespace platform {

// What the terminal shows now, as far as the renderer knows it.
struct ShownScreen {
  bool valid = false;  // false: unknown, the next render redraws every cell
  std::array<unsigned char, kScreenBytes> cells{};
  bool cursor_valid = false;
  int cursor_row = 0;
  int cursor_col = 0;
  std::uint16_t cursor_shape = kCursorHidden;
  std::uint16_t style_sent = 0;  // the shape whose cursor style was sent last, 0 none
};

// The cursor the cell array's owner wants shown.
struct CursorWanted {
  int row = 0;
  int col = 0;
  std::uint16_t shape = kCursorHidden;
};

// Appends to out the bytes that make a terminal showing `shown` show `cells`
// and the cursor, and updates `shown`. Only changed cells are sent; every
// byte goes out as its CP866 glyph, never as a control code. Colours: DOS
// index to ANSI {0,4,2,6,1,5,3,7}, bright foreground, blink.
void render_changed_cells(const unsigned char* cells, const CursorWanted& cursor, TerminalKind kind,
                          ShownScreen& shown, std::string& out);

// The select-graphic-rendition sequence of one DOS attribute byte.
std::string attribute_sequence(unsigned char attr, TerminalKind kind);

// The notice shown instead of the screen when the window is too small.
std::string small_terminal_notice(int cols, int rows);

// The sequence that sounds the speaker: the bell, with the tone set first
// on the Linux console.
std::string tone_sequence(int freq, int ms, TerminalKind kind);

}  // namespace platform
