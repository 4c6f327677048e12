// Printer output: a print file, whole or a block of its lines, to the
// printer port.
//
// Lines are counted from 1 as the viewer counts them (control lines not at
// all, pieces of over-long lines each). Control lines are read for their
// items and never printed:
//   - page length: an item with "P" first, "S" third and "=" seventh; the
//     number after the "=" goes to the printer at once as ESC "C" and one byte
//     of its low 8 bits;
//   - "PAGE...": a pause for a new sheet; "TITL...": a pause for the title
//     sheet (both only once the printed range has begun).
// Lines outside the printed range still send their printer codes, so the
// printer's settings follow the file where its text is skipped.
#pragma once

#include <functional>
#include <string_view>

// Prints the file (a DOS path) with a line buffer of maxline bytes: first 0
// prints from line 1 to line last (to the end when last is 0); first not 0
// prints lines first to last (last not below first). Waits for the printer
// first; Esc during the output stops it and resets the printer.
// Returns 1 when printing ran (stopped by Esc included), 0 when the user gave
// up at the printer prompt before it began or the printer failed to take the
// output, -1 when the file cannot be opened (after a box that says so).
int F_PRINTF(std::string_view file, int maxline, int first, int last);

// Tests: replaces the 10 ms pause between the printer-ready checks; an empty
// function puts the real sleep back.
void set_printer_poll_pause(std::function<void(int ms)> pause);
