// What a pop-up over a key wait saves and gives back: the whole screen, the
// colours, the logical cursor and the hardware cursor (place and shape).
#pragma once

#include "base/screen.h"

#include <cstdint>
#include <string>

struct PopupState {
  scrsave screen;
  std::string colours;
  unsigned char attr = 0, enh = 0;
  std::int16_t row = 0, col = 0;
  int cursor_row = 0, cursor_col = 0;
  std::uint16_t cursor_shape = 0;
};

// Saves the screen state as it is now.
PopupState save_popup_state();
// Puts the saved state back (the screen block is used up).
void restore_popup_state(PopupState& state);
