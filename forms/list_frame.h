// What the pick lists, the lookup lists and their cards share: colours, the
// scroll marks on the right frame, the hint row and the keys that have no
// action code of their own.
#pragma once

#include <string_view>
#include <vector>

#include "base/cp866.h"

// strpick: frame and items, and the current item.
inline constexpr std::string_view kPickBoxColour = "Б/Г+"_cp;
inline constexpr std::string_view kPickCurrentColour = "К/Б"_cp;
// The table lists: frame, lines, current line, headings.
inline constexpr std::string_view kListFrameColour = "Б/С+"_cp;
inline constexpr std::string_view kListLineColour = "Б/С"_cp;
inline constexpr std::string_view kListCurrentColour = "К/Б"_cp;
inline constexpr std::string_view kListHeadingColour = "Ж/С+"_cp;
// Messages of the lists on the message row.
inline constexpr std::string_view kListMessageColour = "Б/Ч+"_cp;

inline constexpr std::string_view kNoRecordsMessage = "Нет записей !!!"_cp;

inline constexpr int kKeyAltX = 1045;

// A Cyrillic letter key: CP866 128-175 and 224-239.
inline bool is_cyrillic_letter(int key) { return (key >= 128 && key <= 175) || (key >= 224 && key <= 239); }
// last_key is one of the keys of a caller's list (which ends at its first 0).
bool is_exit_key(const std::vector<int>& exit_keys);

// The up (down) arrow at (row, col) when on, else the frame's vertical line
// "│", in the current colours.
void draw_scroll_mark(int row, int col, bool on, bool down = false);

// Clears row 24 in the colours of clear_spec and shows the hint items on it.
// The caller's colours are kept.
void show_list_hint(std::string_view text, std::string_view clear_spec);

// The error beep of a refused key.
void refuse_key();
