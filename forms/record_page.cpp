// The moves of a page of record lines.
#include "forms/record_page.h"

#include <algorithm>

#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/list_cursor.h"
#include "forms/list_frame.h"
#include "table/dbf.h"

int RecordPage::step(int dir) {
  const std::int32_t start = Dbfrecno();
  int passed = 0;
  for (;;) {
    list_skip(dir);
    if (dir > 0 ? db_eof : db_bof) {
      // Running off the end leaves no record to stand on, so the table returns to where it
      // started.
      list_go(start);
      return 0;
    }
    // Rejected records count too: two rejected and then one passing return 3, which callers add to
    // or take from the running number.
    ++passed;
    if (!match || match()) return passed;
  }
}

void RecordPage::clear() {
  setcolor(kListLineColour);
  if (rows > 0) clrbox(first_row, left, first_row + rows - 1, left + width - 1);
}

void RecordPage::draw() {
  const std::string colour = setcolor("");
  clear();
  if (page_first != 0 && rows > 0) {
    list_go(page_first);
    std::int32_t no = page_first_no;
    for (int r = 0; r < rows; ++r) {
      // The first row is page_first itself, so the step comes only before the later rows.
      if (r > 0) {
        const int k = step(1);
        if (k == 0) break;
        no += k;
      }
      std::string text = line(no);
      PADR(text, width, ' ');
      setcolor(r == row ? kListCurrentColour : kListLineColour);
      says(first_row + r, left, text, width);
    }
  }
  // Drawing walked the table down the page; this puts it back on the highlighted record.
  if (current != 0) list_go(current);
  setcolor(colour);
}

void RecordPage::draw_current(bool highlighted) {
  if (current == 0 || rows <= 0) return;
  const std::string colour = setcolor("");
  list_go(current);
  std::string text = line(current_no);
  PADR(text, width, ' ');
  setcolor(highlighted ? kListCurrentColour : kListLineColour);
  says(first_row + row, left, text, width);
  setcolor(colour);
}

bool RecordPage::down() {
  if (current == 0) return false;
  list_go(current);
  const int k = step(1);
  if (k == 0) return false;
  current = Dbfrecno();
  current_no += k;
  if (row < rows - 1) {
    ++row;
  } else {
    // On the last row the page start advances by one passing record, as the highlight did, so row
    // stays the same.
    list_go(page_first);
    page_first_no += step(1);
    page_first = Dbfrecno();
    if (rows <= 1) page_first = current, page_first_no = current_no;
  }
  draw();
  return true;
}

bool RecordPage::up() {
  if (current == 0) return false;
  list_go(current);
  const int k = step(-1);
  if (k == 0) return false;
  current = Dbfrecno();
  current_no -= k;
  if (row > 0) {
    --row;
  } else {
    // Already on the top row, so the new current record becomes the page start and the other lines
    // shift down.
    page_first = current;
    page_first_no = current_no;
  }
  draw();
  return true;
}

bool RecordPage::page_down() {
  if (current == 0) return false;
  list_go(page_first);
  std::int32_t last = page_first, no = page_first_no;
  // Finds the last record shown, which on a short page comes before the last row.
  for (int r = 1; r < rows; ++r) {
    const int k = step(1);
    if (k == 0) break;
    last = Dbfrecno();
    no += k;
  }
  if (last == current) {
    // The current record ends the page: at the end nothing moves; on the
    // last row of a full page it becomes the first row itself, and only a
    // page of one row goes on to the next record.
    list_go(current);
    const int k = step(1);
    // The failed step has already returned the table to the current record.
    if (k == 0) return false;
    if (rows > 1) {
      list_go(current);
    } else {
      last = Dbfrecno();
      no = current_no + k;
    }
  }
  page_first = current = last;
  page_first_no = current_no = no;
  row = 0;
  draw();
  return true;
}

bool RecordPage::page_up() {
  if (current == 0) return false;
  list_go(page_first);
  std::int32_t no = page_first_no;
  // One step less than the rows keeps the old first line in view: with 10 rows it goes back 9
  // records and the old first line lands on the bottom row. A page of one row still moves by one.
  for (int r = 0; r < std::max(1, rows - 1); ++r) {
    const int k = step(-1);
    if (k == 0) break;
    no -= k;
  }
  const std::int32_t first = Dbfrecno();
  // With nothing before the page, a highlight further down still jumps to the first row, and that
  // counts as a move.
  if (first == page_first && current == page_first) {
    list_go(current);
    return false;
  }
  page_first = current = first;
  page_first_no = current_no = no;
  row = 0;
  draw();
  return true;
}

void RecordPage::show_at(std::int32_t n, std::int32_t no, int want, bool fill) {
  current = n;
  current_no = no;
  page_first = n;
  page_first_no = no;
  row = 0;
  if (n == 0) {
    draw();
    return;
  }
  int above = std::clamp(want, 0, std::max(0, rows - 1));
  if (fill) {
    // Records after n that the page can show.
    list_go(n);
    int after = 0;
    while (after < rows - 1 && step(1) != 0) ++after;
    // With 10 rows and 3 records after n, above is at least 6, so n stands on row 6 and the three
    // fill rows 7 to 9.
    above = std::max(above, rows - 1 - after);
  }
  // Counting forward moved the table, and the steps back must start from n.
  list_go(n);
  for (; row < above; ++row) {
    const int k = step(-1);
    if (k == 0) break;
    page_first = Dbfrecno();
    page_first_no -= k;
  }
  draw();
}

bool RecordPage::move_key() {
  bool moved;
  if (iskey("MD")) moved = down();
  else if (iskey("MU")) moved = up();
  else if (iskey("NS")) moved = page_down();
  else if (iskey("PS")) moved = page_up();
  else return false;
  // A refused move still returns true, since the key was dealt with.
  if (!moved) refuse_key();
  return true;
}
