// The print-file viewer.
//
// The window holds one page: the display texts of the lines first to
// first + page.size() - 1. Every line read once has its file offset kept
// (offsets[k - 1] for line k), so that any earlier line is read again at its
// offset and never by reading the file from its start; lines not yet read
// are numbered in order from next_offset on. Control lines get no number.
//
// Every byte of a line goes into the cells of the screen as it stands (the
// screen shows each byte through the CP866 glyph table), so control bytes
// that nopcl leaves in a line, a lone CR or a form feed, show as their PC
// pictographs.
#include "forms/print_viewer.h"

#include <algorithm>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"
#include "forms/print_file.h"
#include "forms/print_output.h"
#include "platform/video.h"

namespace {

constexpr std::string_view kTextColours = "Б/Ч"_cp;
constexpr std::string_view kMarkColours = "Ч/Б"_cp;
constexpr std::string_view kBrightColours = "Б/Ч+"_cp;
constexpr std::string_view kMissingBoxColours = "Б/Г+,Ж/Г+*"_cp;
constexpr int kHorizontalStep = 20;

struct Viewer {
  std::string file;
  int maxline = 0;
  prn_file f;
  // The window: its first screen row and column and its size.
  int row0 = 0, col0 = 0, rows = 0, cols = 0;
  bool framed = false;
  int bottom = 0, left = 0;

  std::vector<std::int64_t> offsets;  // offsets[k - 1]: where line k begins
  std::int64_t next_offset = 0;       // where the first unnumbered line begins
  bool all_numbered = false;          // the file's end has been met while numbering

  std::vector<std::string> page;  // display texts of the window's lines
  int first = 1;                  // number of the line on the window's first row
  int cur = 0;                    // the current line (0 in an empty file)
  int hoff = 0;                   // horizontal offset
  int mark_start = 0, mark_end = 0;
  bool marking = false;
  bool eof_seen = false;
  bool at_top = false;
};

int page_lines(const Viewer& v) { return static_cast<int>(v.page.size()); }
int last_on_page(const Viewer& v) { return v.first + page_lines(v) - 1; }

// The text a line shows: a form feed as the form feed, a blank and dashes to
// the line buffer's width; any other line through the program's nopcl.
std::string display_text(const prn_line& line, int maxline) {
  if (line.kind == prn_kind::form_feed) {
    std::string s(static_cast<std::size_t>(std::max(maxline - 1, 2)), '-');
    s[0] = static_cast<char>(kPrnFormFeed);
    s[1] = ' ';
    return s;
  }
  dstr s = line.text;
  nopcl(s);
  return s;
}

// Reads the next line not yet numbered and numbers it; false at the end.
bool number_next(Viewer& v, prn_line& line) {
  if (v.all_numbered) return false;
  prn_seek(v.f, v.next_offset);
  while (prn_read_line(v.f, v.maxline, line)) {
    v.next_offset = v.f.pos;
    if (line.kind == prn_kind::control) continue;
    v.offsets.push_back(line.offset);
    return true;
  }
  v.all_numbered = true;
  return false;
}

// The display text of line k; false when the file has no line k.
bool fetch(Viewer& v, int k, std::string& out) {
  if (k < 1) return false;
  prn_line line;
  if (k <= static_cast<int>(v.offsets.size())) {
    prn_seek(v.f, v.offsets[static_cast<std::size_t>(k - 1)]);
    if (!prn_read_line(v.f, v.maxline, line)) return false;
  } else {
    while (static_cast<int>(v.offsets.size()) < k)
      if (!number_next(v, line)) return false;
  }
  out = display_text(line, v.maxline);
  return true;
}

// Fills the page from line from on; true when it came out short (the file
// ended before the window was full).
bool load_page(Viewer& v, int from) {
  v.first = std::max(from, 1);
  v.page.clear();
  std::string text;
  while (page_lines(v) < v.rows && fetch(v, v.first + page_lines(v), text)) v.page.push_back(text);
  return page_lines(v) < v.rows;
}

// Writes width cells of row from col: text's bytes, then blanks; cells off
// the screen are left alone.
void put_cells(int row, int col, std::string_view text, int width, unsigned char attr) {
  if (row < 0 || row >= platform::kScreenRows) return;
  for (int i = 0; i < width; ++i) {
    const int c = col + i;
    if (c < 0 || c >= platform::kScreenCols) continue;
    const auto at = static_cast<std::size_t>(i);
    const int cell = (row * platform::kScreenCols + c) * 2;
    vidmem[cell] = at < text.size() ? static_cast<unsigned char>(text[at]) : ' ';
    vidmem[cell + 1] = attr;
  }
  platform::screen_written();
}

bool in_block(const Viewer& v, int line) {
  return line >= std::min(v.mark_start, v.mark_end) && line <= std::max(v.mark_start, v.mark_end);
}

void draw(Viewer& v) {
  setcolor(kTextColours);
  const unsigned char text_attr = cur_attr;
  setcolor(kMarkColours);
  const unsigned char mark_attr = cur_attr;
  const bool block = v.mark_start != 0 || v.mark_end != 0;
  for (int r = 0; r < v.rows; ++r) {
    std::string_view text;
    bool lit = false;
    if (r < page_lines(v)) {
      text = v.page[static_cast<std::size_t>(r)];
      text = text.substr(std::min(text.size(), static_cast<std::size_t>(v.hoff)));
      const int line = v.first + r;
      lit = block ? in_block(v, line) : line == v.cur;
    }
    put_cells(v.row0 + r, v.col0, text, v.cols, lit ? mark_attr : text_attr);
  }
  if (v.framed) {
    setcolor(kBrightColours);
    // At least 5 places: a number of six digits is shown whole.
    std::string number = std::to_string(v.cur);
    if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
    says(v.bottom, v.left + 5, number + " ", 4096);
  }
  setcur(v.row0 + std::max(v.cur - v.first, 0), v.col0);
}

void show_hint() {
  hint_keys(" PR-отметить блок ; CB-погасить отметку ; AC-Печать ; EX-Выход "_cp, 24);
  msg_line("", 1, kTextColours, 0, 1);
}

void move_down(Viewer& v) {
  // Refused at the end, like every key that cannot move.
  if (v.eof_seen) {
    beep(700, 25);
    return;
  }
  if (v.cur < last_on_page(v)) {
    ++v.cur;
    return;
  }
  std::string text;
  if (page_lines(v) == v.rows && v.rows > 0 && fetch(v, v.cur + 1, text)) {
    v.page.erase(v.page.begin());
    v.page.push_back(text);
    ++v.first;
    ++v.cur;
    return;
  }
  beep(700, 25);
  v.eof_seen = true;
}

void move_up(Viewer& v) {
  v.eof_seen = false;
  if (v.cur <= 1) {
    beep(700, 25);
  } else if (v.cur > v.first) {
    --v.cur;
  } else {
    std::string text;
    if (fetch(v, v.first - 1, text)) {
      v.page.insert(v.page.begin(), text);
      if (page_lines(v) > v.rows) v.page.pop_back();
      --v.first;
      --v.cur;
      if (v.first == 1) beep(700, 25);
    }
  }
  v.at_top = v.cur == 1;
}

void page_down(Viewer& v) {
  if (v.eof_seen) {
    beep(700, 25);
    return;
  }
  const int from = page_lines(v) > 0 ? last_on_page(v) : v.first;
  if (load_page(v, from)) v.eof_seen = true;
  v.cur = std::max(last_on_page(v), 0);
}

void page_up(Viewer& v) {
  v.eof_seen = false;
  if (v.cur <= 1) {
    beep(700, 25);
    return;
  }
  load_page(v, std::max(v.first - v.rows, 1));
  v.cur = v.first;
}

void to_end(Viewer& v) {
  if (v.eof_seen) {
    beep(700, 25);
    return;
  }
  msg_line("Ждите..."_cp, 1, kBrightColours, 0, 1);
  prn_line line;
  while (number_next(v, line)) {
  }
  const int n = static_cast<int>(v.offsets.size());
  load_page(v, n - v.rows + 1);
  v.cur = std::max(last_on_page(v), 0);
  v.eof_seen = true;
  msg_line("", 1, kTextColours, 0, 1);
}

void to_start(Viewer& v) {
  if (v.at_top) {
    beep(700, 25);
    return;
  }
  // As on opening: a short first page means the whole file is in view.
  v.eof_seen = load_page(v, 1);
  v.cur = std::max(last_on_page(v), 0);
}

void move_right(Viewer& v) {
  std::size_t longest = 0;
  for (const auto& text : v.page) longest = std::max(longest, text.size());
  const int width = static_cast<int>(longest);
  if (width > v.hoff + v.cols) {
    v.hoff = std::min(v.hoff + kHorizontalStep, width - v.cols);
  } else {
    beep(700, 25);
  }
}

void move_left(Viewer& v) {
  if (v.hoff > 0) {
    v.hoff = std::max(v.hoff - kHorizontalStep, 0);
  } else {
    beep(700, 25);
  }
}

void print(Viewer& v) {
  const int lo = std::min(v.mark_start, v.mark_end);
  const int hi = std::max(v.mark_start, v.mark_end);
  prn_close(v.f);
  F_PRINTF(v.file, v.maxline, lo, hi);
  show_hint();
  // The offsets stay valid: the file is read on from where it was.
  prn_open(v.file, v.f);
}

}  // namespace

void FTXT_EDIT(std::string_view file, int maxline, int framestyle, int top, int left, int bottom,
               int right, std::string_view title, int titleoffset) {
  const std::int16_t entry_key = last_key;
  const std::string colours = setcolor("");

  Viewer v;
  v.file = std::string(file);
  v.maxline = maxline;
  if (prn_open(file, v.f) != 0) {
    std::string text = "FTXT_EDIT: Не найден файл данных "_cp;
    text += file;
    scrsave box = msg_box(text, kMissingBoxColours);
    anykey(23);
    rests(box);
    setcolor(colours);
    last_key = entry_key;
    return;
  }

  setcolor(kTextColours);
  v.framed = framestyle == 1 || framestyle == 2;
  if (v.framed)
    boxfill(top, left, bottom, right, framestyle, ' ');
  else
    clrbox(top, left, bottom, right);
  if (!title.empty()) {
    setcolor(kBrightColours);
    says(top, left + titleoffset, title, 4096);
  }
  const dstr kept_hint_colors = hint_colors;
  hint_colors = "Б/Ч+,Б/Ч"_cp;
  show_hint();

  const int inset = v.framed ? 1 : 0;
  v.row0 = top + inset;
  v.col0 = left + inset;
  v.rows = std::max(bottom - top + 1 - 2 * inset, 0);
  v.cols = std::max(right - left + 1 - 2 * inset, 0);
  v.bottom = bottom;
  v.left = left;

  v.eof_seen = load_page(v, 1);
  v.cur = std::max(last_on_page(v), 0);

  for (;;) {
    draw(v);
    inkey(0);
    if (iskey("EX") || iskey("ES")) break;
    const bool up = iskey("MU") != 0;
    if (iskey("PR")) {
      if (v.marking) {
        v.marking = false;
      } else {
        v.mark_start = v.mark_end = v.cur;
        v.marking = true;
      }
    } else if (iskey("CB")) {
      v.mark_start = v.mark_end = 0;
      v.marking = false;
    } else if (iskey("MD")) {
      move_down(v);
    } else if (iskey("NS")) {
      page_down(v);
    } else if (iskey("MU")) {
      move_up(v);
    } else if (iskey("PS")) {
      page_up(v);
    } else if (iskey("MR")) {
      move_right(v);
    } else if (iskey("ML")) {
      move_left(v);
    } else if (iskey("SD")) {
      to_end(v);
    } else if (iskey("SU")) {
      to_start(v);
    } else if (iskey("AC")) {
      print(v);
    } else {
      beep(700, 25);
    }
    if (!up) v.at_top = v.at_top && v.cur == 1;
    if (v.marking) v.mark_end = v.cur;
  }

  prn_close(v.f);
  hint_colors = kept_hint_colors;
  setcolor(colours);
  last_key = entry_key;
}
