// Small texts and row clearers of the auxiliary programs.
#pragma once

#include <cstdint>

#include "base/dstr.h"

// The language of the month names: set, the Ukrainian ones. Off.
extern std::uint8_t lang_ua;

// The month's name in the locative case with a leading blank (" ноябрe",
// ending in a Latin e; " Листопадi" with lang_ua); "Invalid" outside 1-12.
const dstr& mesp(int month);

// Removes the leading blanks of text in place and returns it.
dstr& ltrim(dstr& text);

// Blanks screen row `row`, columns 0 to 79, in the current attribute.
void clrline(int row);
// Blanks row `row` from column `col` to 79 in the current attribute (cut to
// the screen).
void clreol(int row, int col);
