// The field editor's switches, shared with the form engine (ins_mode lives
// with the keyboard reader, which resets it when it builds the key table).
#include "base/field_editor.h"

std::uint8_t ed_editable = 1;
std::uint8_t ed_showins = 1;
std::uint8_t ed_arrowexit = 0;
std::uint8_t ed_mode = 1;
std::uint8_t ed_marker = 1;
