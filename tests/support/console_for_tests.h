// The console in tests: no terminal is ever taken; the screen is read back
// from the cell array and keys come from a key script.
//
// A key script names keys as the key table does, separated by blanks:
//   F2 ENTER "Иванов" SHIFT+F10 CTRL+T ALT+X SPACE y
// A text in double quotes types its characters (UTF-8 in the source, CP866
// keys); a single character types itself; CTRL+<letter> gives 1-26 and
// ALT+<key> the PC's Alt code. An unknown name fails the test. SHOT types no
// key: where the program waits for it, the shot routine runs (set_shot).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_console {

// The key codes of a script.
std::vector<int> key_script(std::string_view script);
// The script's keys are typed one at a time whenever the program waits.
void type_keys(std::string_view script);
// The routine that each SHOT of a script runs, until the console is reset.
void set_shot(void (*shot)());

// A row of the screen as 80 glyphs in UTF-8; a piece of a row.
std::string screen_row(int row);
std::string screen_text(int row, int col, int len);
// The attribute of a cell, and of a whole row as 160 hex digits.
unsigned char screen_attr(int row, int col);
std::string screen_attrs(int row);
// All 25 rows, one per line (for failure messages).
std::string screen_dump();

// The cells of the screen at one moment, read as the live screen is.
struct KeptScreen {
  std::vector<unsigned char> cells;  // 25 rows of 80 character and attribute pairs
  std::string text(int row, int col, int len) const;
  std::string row(int r) const { return text(r, 0, 80); }
  unsigned char attr(int row, int col) const;
  std::string dump() const;
};
// The screen as it stands now.
KeptScreen screen_now();
// From now until the keyboard is reset, the screen is kept at each scripted
// key, just before the key is typed.
void keep_screens_at_keys();
// The screens kept, one per key typed, in order.
const std::vector<KeptScreen>& screens_at_keys();

// A fresh console: zeroed cells, colour adapter, the clock stopped, no keys,
// no recorded tones, the colour globals and last_key as at program start.
void reset_console();

}  // namespace test_console
