// The print-file viewer: a print file shown a page at a time in a screen
// rectangle, moved through with the keys of the key table, with a block of
// lines marked for printing.
//
// Keys (actions): MD, MU, NS, PS line and page down and up; SD and SU the
// end and the start of the file; MR, ML 20 columns right and left; PR starts
// a block at the current line (a second PR stops marking, the block stays),
// CB clears it; AC prints the block, or the whole file when none is marked;
// ES or EX leaves. Any other key beeps.
#pragma once

#include <string>
#include <string_view>

#include "base/dstr.h"

// Shows the file (a DOS path) in the rectangle top..bottom, left..right:
// framestyle 0 clears it, 1 or 2 draws a single or double frame and uses its
// inside; a non-empty title goes on the top row from column left +
// titleoffset. maxline is the line buffer (lines are read with at most
// maxline - 1 bytes; longer ones in pieces). Each line is shown through the
// program's nopcl. A missing file gives a box and a key wait. last_key is
// what it was on entry when the viewer returns.
void FTXT_EDIT(std::string_view file, int maxline, int framestyle, int top, int left, int bottom,
               int right, std::string_view title, int titleoffset);

// Supplied by each program: removes the program's printer codes from a line
// in place (the text only shrinks) and returns it. The viewer calls it on
// every text line before showing it.
dstr& nopcl(dstr& text);
