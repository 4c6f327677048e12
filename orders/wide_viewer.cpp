// The wide-text viewer. Only the file offsets of the lines read so far are
// kept: a line is read again from its offset whenever it is drawn.
#include "orders/wide_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"
#include "forms/print_file.h"
#include "forms/print_output.h"

namespace {

// Shows a text file full screen, holding leading lines and columns in place while the body scrolls
// both ways. ftxt_view opens the text, draws it and then turns each key into a WideText move,
// which checks its limit, changes top_ or offset_ and redraws. Drawing fetches its text through
// line(), which extends the offset table on demand, so the file is read only as far as the view
// has asked. open() must succeed before anything is drawn.
constexpr int kLastBodyRow = 22;
constexpr int kCtrlL = 12;

void error_beep() { beep(700, 25); }

class WideText {
 public:
  WideText(int width, int frozen_cols, int frozen_lines, int fixed_lines)
      : width_(width), cols_(frozen_cols), heading_(frozen_lines), fixed_(fixed_lines),
        rows_(std::max(1, kLastBodyRow + 1 - frozen_lines)), top_(frozen_lines) {}

  bool open(std::string_view file) {
    if (prn_open(file, f_) != 0) return false;
    offsets_.push_back(0);
    return true;
  }
  void close() { prn_close(f_); }

  // Line i (0-based) of the file, or false past its end.
  bool line(int i, std::string& text) {
    while (static_cast<int>(offsets_.size()) <= i + 1 && !at_end_) read_next();
    // The table runs one entry ahead of the lines read. At the end of the file that last entry
    // starts no line: three lines leave four offsets, so i = 3 is refused.
    if (i >= static_cast<int>(offsets_.size()) - (at_end_ ? 1 : 0)) return false;
    prn_seek(f_, offsets_[static_cast<std::size_t>(i)]);
    prn_line l;
    if (!prn_read_line(f_, width_ + 1, l)) return false;
    text = l.text;
    return true;
  }
  bool exists(int i) {
    std::string unused;
    return line(i, unused);
  }

  void draw_heading(int from) {
    std::string text;
    for (int i = from; i < heading_ && i <= kLastBodyRow; ++i) {
      if (!line(i, text)) text.clear();
      // The first fixed_ heading lines ignore the sideways offset, which is why sideways() redraws
      // the heading only from fixed_ on.
      draw(i, text, i < fixed_ ? 0 : offset_);
    }
  }
  void draw_body() {
    std::string text;
    for (int r = 0; r < rows_; ++r) {
      if (!line(top_ + r, text)) text.clear();
      draw(heading_ + r, text, offset_);
    }
  }

  // The keys; false ends the view.
  void down() {
    // top_ + rows_ is the first line below the body, so scrolling stops once the last line is
    // visible.
    if (exists(top_ + rows_)) {
      ++top_;
      moved();
    } else {
      limit(end_said_, "Конец текста !"_cp);
    }
  }
  void up() {
    if (top_ > heading_) {
      --top_;
      moved();
    } else {
      limit(first_said_, "Первая строка текста !"_cp);
    }
  }
  void page_down() {
    if (exists(top_ + rows_)) {
      // A whole page is added without clamping: with 20 rows, no heading and 25 lines, top_ goes
      // from 0 to 20 and the rows after the fifth are blank.
      top_ += rows_;
      moved();
    } else {
      limit(last_block_said_, "Последний блок на экране !"_cp);
    }
  }
  void page_up() {
    if (top_ <= heading_) {
      error_beep();
      return;
    }
    // top_ never falls below heading_, otherwise frozen lines would appear again in the body.
    top_ = std::max(heading_, top_ - rows_);
    moved();
  }
  void right(int step) {
    const int visible = 80 - cols_;
    // Only the lines now on screen set the limit. With 10 frozen columns, a longest line of 120
    // and a step of 50, the offset stops at 120 - 10 - 70 = 40.
    const int longest = longest_body_line();
    if (cols_ + offset_ + visible >= longest) {
      error_beep();
      return;
    }
    offset_ = std::min(offset_ + step, longest - cols_ - visible);
    sideways();
  }
  void left(int step) {
    if (offset_ == 0) {
      error_beep();
      return;
    }
    offset_ = std::max(0, offset_ - step);
    sideways();
  }
  void redraw() {
    draw_heading(0);
    draw_body();
  }

 private:
  void read_next() {
    // Drawing moves the file position, so reading on must first return to the last known offset;
    // the position after the read is where the next line begins.
    prn_seek(f_, offsets_.back());
    prn_line l;
    if (!prn_read_line(f_, width_ + 1, l)) {
      at_end_ = true;
      return;
    }
    offsets_.push_back(f_.pos);
  }

  // A line in two parts: its first frozen columns at column 0, the rest from
  // the offset on at the column after them, that part cleared first.
  void draw(int row, const std::string& text, int offset) {
    std::string lead = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(cols_)));
    lead.resize(static_cast<std::size_t>(cols_), ' ');
    says(row, 0, lead, cols_);
    clrbox(row, cols_, row, 79);
    const std::size_t from = static_cast<std::size_t>(cols_ + offset);
    // A line that ends before the shifted start leaves its part of the row cleared; the test also
    // keeps substr within the text.
    if (text.size() > from) says(row, cols_, std::string_view(text).substr(from), 80 - cols_);
  }

  int longest_body_line() {
    int longest = 0;
    std::string text;
    for (int r = 0; r < rows_ && line(top_ + r, text); ++r) longest = std::max(longest, static_cast<int>(text.size()));
    return longest;
  }

  void moved() {
    msg_line("", 0, "", 0, 0);
    // After a vertical move each limit shows its message again before it beeps; sideways moves
    // leave these flags alone.
    end_said_ = first_said_ = last_block_said_ = false;
    draw_body();
  }
  void sideways() {
    draw_heading(fixed_);
    draw_body();
  }
  // The first time at a limit the message (without the beep), after that
  // the beep.
  void limit(bool& said, std::string_view text) {
    if (said) {
      error_beep();
      return;
    }
    msg_line(text, 0, "Б/Ч+"_cp, 0, 1);
    said = true;
  }

  prn_file f_;
  std::vector<std::int64_t> offsets_;  // offsets_[i]: where line i begins
  bool at_end_ = false;
  int width_, cols_, heading_, fixed_, rows_;
  int top_;         // the file line shown on the first body row
  int offset_ = 0;  // the sideways offset
  bool end_said_ = false, first_said_ = false, last_block_said_ = false;
};

}  // namespace

std::int16_t ftxt_view(std::string_view file, int width, int frozen_cols, int frozen_lines, int step,
                       int fixed_lines) {
  // The clamps leave at least one scrolling column and one body row, however large the frozen
  // parts asked for.
  WideText text(width, std::clamp(frozen_cols, 0, 79), std::clamp(frozen_lines, 0, kLastBodyRow), fixed_lines);
  if (!text.open(file)) {
    msg_line("FTXT_EDIT: Не найден файл данных !"_cp, 0, "Б/Ч+"_cp, 2, 0);
    return -1;
  }
  clrbox(0, 0, 24, 79);
  hint_line(" F7-Печать ; SHIFT+F10-Выход "_cp, 24, 1);
  text.redraw();
  for (;;) {
    last_key = static_cast<std::int16_t>(inkey(0));
    if (iskey("ES") || iskey("EX")) break;
    if (iskey("MD")) text.down();
    else if (iskey("MU")) text.up();
    else if (iskey("NS")) text.page_down();
    else if (iskey("PS")) text.page_up();
    else if (iskey("MR")) text.right(step);
    else if (iskey("ML")) text.left(step);
    else if (last_key == kCtrlL) text.redraw();
    else if (iskey("PR")) {
      // Printing takes the file by name, so the view closes its own handle first; the view then
      // ends with the print result instead of 0.
      text.close();
      return static_cast<std::int16_t>(F_PRINTF(file, width, 0, 0));
    }
  }
  text.close();
  return 0;
}
