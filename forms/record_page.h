// A page of record lines in a list box over the current table: which record
// stands on the first row, which row is highlighted, and the moves that the
// table lists share (line by line, page by page), over the records that
// satisfy the list's test.
//
// The table is left on the highlighted record after every call; a page
// without records has none (current 0).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct RecordPage {
  int first_row = 0;  // screen row of the first line
  int rows = 0;       // rows of lines
  int left = 0;       // first column of the lines
  int width = 0;      // columns of a line
  int row = 0;        // the highlighted row, 0-based
  std::int32_t page_first = 0;  // record on the first row, 0 for an empty page
  std::int32_t current = 0;     // the highlighted record, 0 for none
  // Running numbers: position in the current order, counting every record
  // passed whether it satisfies the test or not.
  std::int32_t page_first_no = 0;
  std::int32_t current_no = 0;
  // The line of the record the table stands on, given its running number;
  // drawn over `width` columns.
  std::function<std::string(std::int32_t number)> line;
  // The list's test of the record the table stands on; null passes all.
  std::function<bool()> match;

  // Steps from the record the table stands on to the next (+1) or previous
  // (-1) record that passes; returns the records passed, or 0 (and the table
  // back on the start record) when there is none.
  int step(int dir);
  // Draws every row from page_first, blank after the last record, the
  // highlighted row in the current colour; the table ends on `current`.
  void draw();
  // Blanks every row.
  void clear();
  // The highlight goes to the next record, the lines scrolling up on the last
  // row; false (nothing moved) at the end.
  bool down();
  // The highlight goes to the previous record; false at the beginning.
  bool up();
  // The record on the last row becomes the first and current one; false at
  // the end.
  bool page_down();
  // The page moves back by a page less one from its first row; the first row
  // becomes current. False when the current record is the first.
  bool page_up();
  // A page with record n (number no) highlighted at row want, or higher when
  // fewer records precede it; `fill` moves it lower, so that the page is full,
  // when it is so close to the end that it would not be.
  void show_at(std::int32_t n, std::int32_t no, int want, bool fill);
  // Redraws the line of the current record (highlighted or not).
  void draw_current(bool highlighted);
  // Carries out the last key when it is one of the moves (line down or up,
  // page down or up); a move that cannot be made is refused with the beep.
  // False when the key is none of them.
  bool move_key();
};
