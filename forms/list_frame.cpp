// Shared pieces of the list boxes.
#include "forms/list_frame.h"

#include <string>

#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/hint_line.h"

// Draws the small pieces the list windows share and tests keys against a caller's exit list.
void draw_scroll_mark(int row, int col, bool on, bool down) {
  const std::string mark = on ? std::string(1, down ? '\x19' : '\x18') : "│"_cp;
  says(row, col, mark, 1);
}

void show_list_hint(std::string_view text, std::string_view clear_spec) {
  const std::string colour = setcolor("");
  setcolor(clear_spec);
  clrbox(24, 0, 24, 79);
  // Passes clear 0 because the row is already blank in clear_spec; hint_line would clear it in its
  // own colour.
  hint_line(text, 24, 0);
  setcolor(colour);
}

void refuse_key() { beep(700, 25); }

bool is_exit_key(const std::vector<int>& exit_keys) {
  for (int k : exit_keys) {
    if (k == 0) break;
    if (k == last_key) return true;
  }
  return false;
}
