// The shared state of the browse/edit engine and its form editor: library
// globals that the engine, the form record's routines, the built-in form
// functions and the programs' hooks read and set directly. The initial
// values are those that every run of the engine starts with.
#pragma once

#include <cstdint>

#include "base/dstr.h"

extern std::int16_t cur_fld;        // current field, 1-based (0: before the first)
extern std::int16_t frm_row;        // current page row, 1-based
extern std::int16_t frm_col;        // screen column of the current field (columnar layout)
extern std::uint8_t frm_modified;   // the record on screen was changed and not yet written
extern std::uint8_t in_paint;       // 1 while the record trigger runs for a row being painted

// Page geometry, set from the form's BMB line at every read of a form.
extern std::int16_t pg_rows;   // rows per page (1)
extern std::int16_t pg_step;   // screen rows between page rows
extern std::int16_t pg_top;    // first grid row of a columnar layout
extern std::int16_t pg_left;   // left column of the grid
extern std::int16_t pg_right;  // right limit of the grid

// Option switches of the run.
extern std::uint8_t opt_one;     // ONE: a single record, also without a table
extern std::uint8_t opt_clear;   // fields of a new record are blanked (NOCLEAR clears it)
extern std::uint8_t opt_noread;  // NOREAD: the form is read without defaults

extern dstr tbl_name;  // table path of the run (without ".dbf"); empty: no table

// Colours of the current row's values and of the other rows' values.
extern dstr clr_cur;
extern dstr clr_rows;
