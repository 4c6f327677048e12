// Hint lines: one screen row naming the keys that work at the moment.
//
// Items are separated by ";" (a trailing ";" adds none); each is a key part
// and a text part, the text part beginning at the item's first "-". The
// items are spread evenly over the 80 columns, the key parts in the key
// colour and the text parts in the text colour of `hint_colors`.
#pragma once

#include <string_view>

#include "base/dstr.h"

// The key colour and the text colour, two colour specs joined by ","; empty
// means "Б/Ч+" for the keys and "Б/Ч" for the texts. Set by the browse
// engine from its options and by the calculator while it runs.
extern dstr hint_colors;

// Shows the item list on row; with clear not 0 the row is first cleared in
// "Б/Ч". The caller's colours are kept.
void hint_line(std::string_view text, int row, int clear);

// The same for items whose key part is a two-letter action code: each code is
// replaced by the name of the key bound to it ("Invalid" when none), so
// "ES-выход;NF-выбор" shows as "ESC-выход;ENTER-выбор". Rows 0 and 24 are
// always cleared first in "Б/Ч".
void hint_keys(std::string_view text, int row);
