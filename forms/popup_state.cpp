// Pop-ups open over any key wait, in the middle of someone else's drawing or
// editing: they give back every piece of screen state they may change.
#include "forms/popup_state.h"

#include "platform/video.h"

PopupState save_popup_state() {
  PopupState s;
  s.screen = saves(0, 0, 24, 79);
  s.colours = setcolor("");
  s.attr = cur_attr;
  s.enh = enh_attr;
  s.row = cur_row;
  s.col = cur_col;
  s.cursor_row = platform::cursor_row();
  s.cursor_col = platform::cursor_col();
  s.cursor_shape = platform::cursor_shape();
  return s;
}

void restore_popup_state(PopupState& s) {
  rests(s.screen);
  setcolor(s.colours);
  cur_attr = s.attr;
  enh_attr = s.enh;
  cur_row = s.row;
  cur_col = s.col;
  platform::set_cursor_position(s.cursor_row, s.cursor_col);
  platform::set_cursor_shape(s.cursor_shape);
}
