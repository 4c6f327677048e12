// The running clock: hours, minutes and seconds kept up to date in eight
// cells of the screen while the program waits for keys.
//
// It is the timer-tick handler: the key waits and screen flushes run it, so
// it redraws whenever the tick count moves (the cells change each second).
// It leaves every colour setting of the program as it found it.
#pragma once

#include <string_view>

// row >= 0: starts the clock at (row, col) with the separator and the colour
// spec, or moves and recolours a running one; returns row * 100 + col.
// row < 0: stops it and returns the place it had as row * 100 + col, 0 when
// it was off; callers keep that number to start it again at the same place.
int clockon(int row, int col, char sep, std::string_view spec);
// The tick handler: writes "HH:MM:SS" (with the separator) at the clock's
// place in the clock's colour, then runs the follower, if any.
void clocktick();
// A routine run after every redraw of the time (null: none), for a text of the
// screen that follows the clock, such as the date shown beside it. It must
// leave every colour setting as it found it.
void set_clock_follower(void (*follower)());
