// The viewer of text files wider than the screen: heading lines that stay at
// the top, leading columns that stay at the left, the rest moved through by
// lines, pages and sideways steps.
#pragma once

#include <cstdint>
#include <string_view>

// Shows the text file (a DOS path) over the whole screen, its lines read up
// to `width` characters. The first `frozen_lines` lines are the heading on
// rows 0 on and never scroll up or down; the body fills the rows below down
// to row 22. Each line shows its first `frozen_cols` characters at column 0
// and the rest from the sideways offset on; Right and Left move the offset
// by `step` (Right only while the longest body line on the screen goes on
// past the screen, up to where its end shows); the first `fixed_lines`
// heading lines never move sideways. Down, Up, PgDn, PgUp move the body,
// Ctrl+L draws everything again, F7 prints the file through the printer
// output. Returns 0 for Esc or Shift+F10, the printer output's result for
// F7, -1 when the file is missing (after a message for 2 seconds).
std::int16_t ftxt_view(std::string_view file, int width, int frozen_cols, int frozen_lines, int step,
                       int fixed_lines);
