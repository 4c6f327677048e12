// The framed box of the lists over a table: its place, its frame with the
// scroll marks, the title and the column headings, and the screen it covers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/screen.h"
#include "forms/record_page.h"

struct ListBox {
  int top = 0, left = 0, bottom = 0, right = 0;  // the frame
  std::string title;                   // on the top frame from the third column
  std::vector<std::string> headings;   // on the first inner row, "─" under each
  bool marks = false;                  // the scroll arrows on the right frame

  // Keeps the box on the screen and its bottom at most on row 22.
  void fit();
  // The records of the table shrink the box to records + 2 rows; headings
  // add two rows; the bottom stays at most on row 22. The marks are set when
  // the records do not fit.
  void shrink_to(long records);
  // The frame (single line, blank inside) in the frame colour, the marks,
  // the title and the headings with their lines in the heading colour.
  void draw() const;
  int first_line_row() const { return top + 1 + (headings.empty() ? 0 : 2); }
  int line_rows() const { return bottom - first_line_row(); }
  int inner_left() const { return left + 1; }
  int inner_width() const { return right - left - 1; }
  // A record was added: the box grows by one row while it ends above row
  // 22 and is drawn again, the marks set for the records. False when it
  // stays as it was.
  bool grow(long records);
  // Puts the page's lines inside the box.
  void place(RecordPage& page) const;
  // The column (from the inner left) of each heading: one after another,
  // each as wide as its heading and one.
  std::vector<int> heading_columns() const;
};

// What a list saves while it is up: the colours, row 24, the cursor hidden
// and the screen from the box's top to row 22 (the box may grow). Puts them
// back when it ends, the screen under the box only unless keep is set.
class ListScreen {
 public:
  explicit ListScreen(const ListBox& box);
  ~ListScreen();
  ListScreen(const ListScreen&) = delete;
  ListScreen& operator=(const ListScreen&) = delete;
  bool keep = false;

 private:
  std::string colour_;
  scrsave row24_, under_;
};

// The message row for one message: shows text (with the beep) and puts the
// row back at the next key (clear) or when it ends.
class ListMessage {
 public:
  ~ListMessage() { clear(); }
  void show(std::string_view text);
  void clear();

 private:
  scrsave under_;
};
