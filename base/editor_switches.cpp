// The field editor's switches, shared with the form engine.
#include "base/field_editor.h"

std::uint8_t ed_editable = 1;
std::uint8_t ins_mode = 0;
std::uint8_t ed_showins = 1;
std::uint8_t ed_arrowexit = 0;
std::uint8_t ed_mode = 1;
std::uint8_t ed_marker = 1;
