// Where the fields of a form stand on the screen, shared by the painting,
// the field loop and the built-in form functions.
//
// Form layout: field i occupies rows FS..F2 from column FC, FL characters a
// row, moved down by (page row - 1) * pg_step unless it is fixed (FM).
// Columnar layout: the fields are the columns of a grid from pg_left to
// pg_right; a column is as wide as its heading (FH with every "@n" expanded
// to n blanks) and the columns are one blank apart. A field that is not
// shown, is fixed, or lies left of the scroll position pg_first without
// being frozen (FG) takes no column. The headings stand at rows pg_top - 2
// and pg_top - 1, page row r at row (r - 1) * pg_step + pg_top.
#pragma once

#include <string>
#include <string_view>

struct frm_rec;

// The place of one field on one page row.
struct field_place {
  int row = 0;    // first screen row
  int row2 = 0;   // last screen row
  int col = 0;    // first column
  int width = 0;  // characters a row (FL)
};

// The type letter of field i: the first letter of FT, upper-cased; blank
// when there is none.
char field_type(const frm_rec* form, int i);
// The heading of field i with every "@n" expanded to n blanks.
std::string field_heading(const frm_rec* form, int i);
// 1 when field i takes a column of the grid at the scroll position pg_first.
bool takes_column(const frm_rec* form, int i);
// 1 when the grid stops before field i: its heading, at column col, would
// end beyond pg_right. The first scrolled column (pg_first, not frozen)
// never stops the grid.
bool grid_stops_at(const frm_rec* form, int i, int col);
// The grid column of field i at the scroll position pg_first: pg_left plus
// the heading widths (and one blank each) of the fields before it that take
// a column.
int grid_column(const frm_rec* form, int i);

// Where field i is edited and redrawn on page row frm_row: in columnar
// layout one row of the grid at column frm_col, in form layout rows FS..F2
// (moved by the page row unless fixed) at column FC.
field_place current_place(const frm_rec* form, int i);
// Where field i stands in form layout on 0-based page row r (a fixed field
// at its own rows).
field_place form_place(const frm_rec* form, int i, int r);

// Writes value over the place in the current colours, width characters a
// row, the text going on from row to row and blank-filled after its end.
void draw_value(std::string_view value, const field_place& at);
