// Hint lines.
#include "forms/hint_line.h"

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "base/arrays.h"
#include "forms/screen_keep.h"

// Lays a list of key hints out on one 80-column row. hint_keys turns the action codes into key
// names and passes the rebuilt list to hint_line, which measures the items, works out the gaps and
// writes each part through write_clipped. KeptColours is created before the first setcolor, so the
// clearing and both colour specs stay inside the kept state.
dstr hint_colors;

namespace {

// Writes text from (row, col) in the colours of spec, never past column 79.
int write_clipped(int row, int col, std::string_view text, std::string_view spec) {
  // The full length is returned even when nothing or only a part is written, so later items keep
  // moving right and stay off the row.
  if (col > 79 || text.empty()) return col + static_cast<int>(text.size());
  setcolor(spec);
  says(row, col, text, std::min(static_cast<int>(text.size()), 80 - col));
  return col + static_cast<int>(text.size());
}

void clear_row(int row) {
  setcolor("Б/Ч"_cp);
  clrbox(row, 0, row, 79);
}

}  // namespace

void hint_line(std::string_view text, int row, int clear) {
  const KeptColours kept;
  if (clear) clear_row(row);

  M_ARRAY items;
  const int n = M_SPLIT(text, items, ';');
  if (n > 0) {
    int used = n - 1;
    for (int k = 1; k <= n; ++k) used += static_cast<int>(items[k].size());
    const int free = 80 - used;
    int gap = 1, col = 0;
    // Two items of 10 characters use 21 columns with their blank, leaving 59: the gap becomes 30
    // and the first column 15, so 15 columns stay free at each end. Items too long for the row
    // start at column 0, one blank apart.
    if (free >= 0) {
      gap += free / n;
      col = (free % n + free / n) / 2;
    }
    std::string key_spec = "Б/Ч+"_cp, text_spec = "Б/Ч"_cp;
    if (!hint_colors.empty()) {
      const auto comma = hint_colors.find(',');
      key_spec = hint_colors.substr(0, comma);
      text_spec = comma == dstr::npos ? "" : hint_colors.substr(comma + 1);
    }
    for (int k = 1; k <= n; ++k) {
      const std::string& item = items[k];
      const auto dash = item.find('-');
      col = write_clipped(row, col, std::string_view(item).substr(0, dash), key_spec);
      if (dash != std::string::npos)
        col = write_clipped(row, col, std::string_view(item).substr(dash), text_spec);
      col += gap;
    }
  }
}

void hint_keys(std::string_view text, int row) {
  dstr shown;
  M_ARRAY items;
  const int n = M_SPLIT(text, items, ';');
  for (int k = 1; k <= n; ++k) {
    const std::string& item = items[k];
    std::size_t at = item.find_first_not_of(' ');
    if (at == std::string::npos) at = item.size();
    std::size_t end = at;
    while (end < item.size() && end < at + 2 && item[end] != ' ' && item[end] != '-') ++end;
    shown += item.substr(0, at);
    shown += keyname(std::string_view(item).substr(at, end - at));
    shown += item.substr(end);
    shown += ';';
  }
  hint_line(shown, row, row == 0 || row == 24);
}
