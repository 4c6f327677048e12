// The desk calculator that Ctrl+K opens in any key wait.
#pragma once

#include "base/arrays.h"

#include <optional>
#include <string>

// Runs a fresh calculator: a running result computed exactly on money
// strings, whole expressions with "*" and "/" before "+" and "-", every
// result rounded to the precision digit (F7), a tape of past calculations
// (PgUp, PgDn), a box moved with Up, Down, Ctrl+Left, Ctrl+Right. A bad
// expression, a division by zero or a result too wide for the display shows
// "ОШИБКА" and changes nothing. Returns the result's text when left with F10,
// nothing when left with ESC; the screen, colours, hint colours, editor
// switch and cursor are given back as they were.
std::optional<std::string> calc();

// Draws the tape above a box at (top, left) of the given width: the lines
// ending with line position (the newest when 0), as many as fit above the
// box, newest lowest, with arrows where older or newer lines lie beyond, and
// a single top border above them.
void calc_tape(int top, int left, int width, const M_ARRAY& tape, int position);
