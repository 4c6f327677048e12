// The cell array to terminal bytes.
#include "platform/screen_render.h"

#include "base/cp866.h"

namespace platform {
namespace {

constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// UTF-8 of every CP866 glyph, built once.
const std::array<std::string, 256>& glyph_table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) t[b] = cp866::glyph_utf8(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

// Pictographs may be drawn wide by some terminals: the renderer places the
// cursor anew after each of them instead of trusting it moved one column.
bool glyph_is_plain(unsigned char ch) { return ch >= 0x20 && ch != 0x7F; }

void move_to(std::string& out, int row, int col) {
  out += "\x1b[";
  out += std::to_string(row + 1);
  out += ';';
  out += std::to_string(col + 1);
  out += 'H';
}

std::string cursor_style(std::uint16_t shape, TerminalKind kind) {
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  const bool large = end - start >= 3;  // 080Ch, the insert cursor
  if (kind == TerminalKind::linux_console) return large ? "\x1b[?4c" : "\x1b[?2c";
  return large ? "\x1b[1 q" : "\x1b[3 q";
}

bool cursor_visible(const CursorWanted& c) {
  return (c.shape & kCursorHidden) == 0 && c.row >= 0 && c.row < kScreenRows && c.col >= 0 &&
         c.col < kScreenCols;
}

}  // namespace

std::string attribute_sequence(unsigned char attr, TerminalKind kind) {
  std::string s = "\x1b[0;";
  const int fg = kAnsiColour[attr & 7];
  const int bg = kAnsiColour[(attr >> 4) & 7];
  if (attr & 0x08) {
    // The Linux console shows bold as the bright colour; elsewhere the
    // bright colours of the 90s keep the font as it is.
    if (kind == TerminalKind::linux_console) s += "1;3" + std::to_string(fg);
    else s += "9" + std::to_string(fg);
  } else {
    s += "3" + std::to_string(fg);
  }
  s += ";4" + std::to_string(bg);
  if (attr & 0x80) s += ";5";
  s += 'm';
  return s;
}

void render_changed_cells(const unsigned char* cells, const CursorWanted& cursor, TerminalKind kind,
                          ShownScreen& shown, std::string& out) {
  const auto& glyphs = glyph_table();
  const std::size_t start_size = out.size();
  const bool full = !shown.valid;
  if (full) out += "\x1b[?25l\x1b[0m\x1b[2J";
  int attr_sent = -1;
  int at_row = -1, at_col = -1;  // where the terminal's cursor is, -1 unknown
  bool hid_cursor = full;
  for (int i = 0; i < kScreenBytes; i += 2) {
    const unsigned char ch = cells[i];
    const unsigned char attr = cells[i + 1];
    if (!full && shown.cells[i] == ch && shown.cells[i + 1] == attr) continue;
    if (!hid_cursor) {
      out += "\x1b[?25l";
      hid_cursor = true;
      shown.cursor_valid = false;
    }
    const int row = i / 160;
    const int col = (i % 160) / 2;
    if (row != at_row || col != at_col) move_to(out, row, col);
    if (attr != attr_sent) {
      out += attribute_sequence(attr, kind);
      attr_sent = attr;
    }
    out += glyphs[ch];
    shown.cells[i] = ch;
    shown.cells[i + 1] = attr;
    // With autowrap off the cursor stays on the last column.
    if (col + 1 < kScreenCols && glyph_is_plain(ch)) {
      at_row = row;
      at_col = col + 1;
    } else {
      at_row = at_col = -1;
    }
  }
  if (attr_sent >= 0) out += "\x1b[0m";
  shown.valid = true;
  const bool moved_away = out.size() != start_size;
  const bool visible = cursor_visible(cursor);
  if (full) shown.style_sent = 0;
  if (visible) {
    const bool same = shown.cursor_valid && !moved_away && shown.cursor_row == cursor.row &&
                      shown.cursor_col == cursor.col && shown.cursor_shape == cursor.shape;
    if (!same) {
      if (shown.style_sent != cursor.shape) {
        out += cursor_style(cursor.shape, kind);
        shown.style_sent = cursor.shape;
      }
      move_to(out, cursor.row, cursor.col);
      out += "\x1b[?25h";
    }
  } else if (!shown.cursor_valid || (shown.cursor_shape & kCursorHidden) == 0 || moved_away) {
    if (!hid_cursor) out += "\x1b[?25l";
    // The terminal's cursor rests at the logical place even when hidden, so
    // that lines printed by error reports appear where the program put it.
    if (cursor.row >= 0 && cursor.row < kScreenRows && cursor.col >= 0 && cursor.col < kScreenCols)
      move_to(out, cursor.row, cursor.col);
  }
  shown.cursor_valid = true;
  shown.cursor_row = cursor.row;
  shown.cursor_col = cursor.col;
  shown.cursor_shape = visible ? cursor.shape : static_cast<std::uint16_t>(cursor.shape | kCursorHidden);
}

std::string small_terminal_notice(int cols, int rows) {
  std::string s = "\x1b[?25l\x1b[0m\x1b[2J\x1b[H";
  s += "Окно терминала мало: нужно 80x25,";
  s += "\x1b[2;1Hсейчас " + std::to_string(cols) + "x" + std::to_string(rows) + ".";
  return s;
}

std::string tone_sequence(int freq, int ms, TerminalKind kind) {
  if (kind != TerminalKind::linux_console) return "\a";
  return "\x1b[10;" + std::to_string(freq) + "]\x1b[11;" + std::to_string(ms) + "]\a\x1b[10]\x1b[11]";
}

}  // namespace platform
