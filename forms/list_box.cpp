// The lists' box, the screen it keeps and its message row.
#include "forms/list_box.h"

#include <algorithm>

#include "base/dstr.h"
#include "forms/list_frame.h"
#include "forms/message_box.h"

// Fits the box of a list to the screen and to its records, draws it and looks after the screen
// beneath. The order matters: fit the corners, shrink to the records, place the page, create the
// ListScreen while the old screen is still visible, then draw. Rows 23 and 24 stay outside the
// box. ListMessage borrows the message row separately, for one message at a time.
void ListBox::fit() {
  top = std::clamp(top, 0, 22);
  left = std::clamp(left, 0, 79);
  right = std::clamp(right, left, 79);
  bottom = std::clamp(bottom, top, 22);
}

// With top 5, bottom 20 and 3 records the bottom becomes 9, leaving rows 6 to 8; headings move it
// to 11 and the lines to rows 8 to 10. The marks are decided last because line_rows depends on the
// final bottom.
void ListBox::shrink_to(long records) {
  if (top + records + 1 < bottom) bottom = top + static_cast<int>(records) + 1;
  if (!headings.empty()) bottom += 2;
  bottom = std::min(bottom, 22);
  marks = records > line_rows();
}

bool ListBox::grow(long records) {
  if (bottom >= 22) return false;
  ++bottom;
  marks = records > line_rows();
  draw();
  return true;
}

// Must be repeated after grow, since the page holds its own copy of the rows. A box too small for
// lines gives 0, not a negative count.
void ListBox::place(RecordPage& page) const {
  page.first_row = first_line_row();
  page.rows = std::max(0, line_rows());
  page.left = inner_left();
  page.width = std::max(0, inner_width());
}

std::vector<int> ListBox::heading_columns() const {
  std::vector<int> cols;
  int col = 0;
  for (const std::string& h : headings) {
    cols.push_back(col);
    col += static_cast<int>(h.size()) + 1;
  }
  return cols;
}

void ListBox::draw() const {
  const std::string colour = setcolor("");
  setcolor(kListFrameColour);
  boxfill(top, left, bottom, right, 1, ' ');
  if (marks && line_rows() > 0) {
    draw_scroll_mark(first_line_row(), right, true);
    draw_scroll_mark(bottom - 1, right, true, true);
  }
  if (!title.empty()) says(top, left + 2, title, std::max(0, right - left - 2));
  if (!headings.empty()) {
    setcolor(kListHeadingColour);
    const std::vector<int> cols = heading_columns();
    const int width = inner_width();
    for (std::size_t i = 0; i < headings.size(); ++i) {
      const int room = width - cols[i];
      if (room <= 0) break;
      says(top + 1, inner_left() + cols[i], headings[i], room);
      std::string line;
      for (std::size_t k = 0; k < headings[i].size(); ++k) line += "─"_cp;
      says(top + 2, inner_left() + cols[i], line, room);
    }
  }
  setcolor(colour);
}

ListScreen::ListScreen(const ListBox& box) : colour_(setcolor("")) {
  row24_ = saves(24, 0, 24, 79);
  // Saved down to row 22 even for a shorter box, because grow can extend it later.
  under_ = saves(box.top, box.left, std::max(box.bottom, 22), box.right);
  setcur(25, 0);
}

ListScreen::~ListScreen() {
  if (keep)
    under_.clear();
  else
    rests(under_);
  rests(row24_);
  setcolor(colour_);
}

void ListMessage::show(std::string_view text) {
  // The old message goes first, otherwise it would be saved as the row's background.
  clear();
  under_ = saves(msg_row, 0, msg_row, 79);
  msg_line(text, 0, kListMessageColour, 0, 0);
}

void ListMessage::clear() { rests(under_); }
