// The field editor: one value edited in place on the screen.
//
// A value is a text of fixed width w (blank-filled by the caller), shown over
// an area of one or more rows; when the area holds fewer places than w the
// visible part scrolls. The editor handles cursor movement, insert and
// replace, deletion, numbers with a fixed decimal point and Esc restoring the
// value; it returns on any key it does not handle itself, leaving that key in
// `last_key` for the caller. The value keeps its width: nothing is written
// beyond it.
#pragma once

#include <cstdint>
#include <string>

// Editor switches, shared with the form engine, which sets them before each
// edit. ins_mode stays as the user left it between edits.
extern std::uint8_t ed_editable;   // 1: the text may be changed (initially 1)
extern std::uint8_t ins_mode;      // 1 insert, 0 replace; toggled by INSERT
extern std::uint8_t ed_showins;    // 1: show the insert state at row 0, column 71
extern std::uint8_t ed_arrowexit;  // 1: LEFT and RIGHT end the edit
extern std::uint8_t ed_mode;       // form engine mode; 2 (query) allows "<", ">" first in numbers
extern std::uint8_t ed_marker;     // 1: edshow puts ">" right of an area the text overflows

// Edits text in place over rows row..row2 and columns col..col2 (row2 0: one
// row; col2 0: col + w - 1). type: "N"/"n" numeric with dec decimals, "R"
// right-aligned, "O" overwrite, any other letter plain text. The text keeps
// its length. Returns 0; the key that ended the edit is in `last_key`.
int edfld(std::string& text, int row, int col, int row2, int col2, char type, int dec);

// Draws text from index from into the area, row by row, in `enh_attr`, until
// the text or the area ends; when text is left over and `ed_marker` is set,
// writes ">" at (row2, col2 + 1) in `cur_attr` (when that is on the screen).
void edshow(const std::string& text, int from, int row, int col, int row2, int col2);

// Masked entry over the len(text) places from (row, col): each typed
// character is stored and shown as "*"; BACKSPACE blanks the last one. Ends
// with ENTER or ESC (in `last_key`). Places not typed keep what they held.
// Returns 0.
int getpasw(std::string& text, int row, int col);
