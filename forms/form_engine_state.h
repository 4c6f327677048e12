// The shared state of the browse/edit engine and its form editor: library
// globals that the engine, the form record's routines, the built-in form
// functions and the programs' hooks read and set directly. The initial
// values are those that every run of the engine starts with.
#pragma once

#include <cstdint>

#include "base/arrays.h"
#include "base/dstr.h"
#include "base/screen.h"

extern std::int16_t cur_fld;        // current field, 1-based (0: before the first)
extern std::int16_t frm_row;        // current page row, 1-based
extern std::int16_t frm_col;        // screen column of the current field (columnar layout)
extern std::uint8_t frm_modified;   // the record on screen was changed and not yet written
extern std::uint8_t in_paint;       // 1 while the record trigger runs for a row being painted
extern std::int16_t paint_row;      // the page row (1-based) of that row while in_paint is 1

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

// --- The rest of the engine state (the form editor and the engine) --------
//
// The editor switches ed_mode, ed_editable, ed_marker, ed_showins and
// ed_arrowexit live with the field editor (base/field_editor.h), msg_row with
// the message row (forms/message_box.h) and hint_colors with the hint lines
// (forms/hint_line.h); every run of the engine saves and restores them with
// the globals here (frm_push, frm_pop in forms/form_editor.h).

// Record flow.
extern std::uint8_t fld_changed;   // the field just edited was changed (reset before each field)
extern std::uint8_t key_changed;   // a changed field is part of the current index's key
extern std::uint8_t frm_repaint;   // paint the whole page before the next field loop
extern std::uint8_t frm_written;   // something was written in this run
extern std::uint8_t frm_deleted;   // a record was deleted in this run
extern L_ARRAY page_recs;          // record numbers of the page rows, row 1 first
extern std::int32_t page_top;      // record shown in the first page row
extern std::int32_t painted_top;   // page_top of the last whole-page paint
extern std::uint8_t in_ff;         // 1 while a field's FF trigger runs
extern std::uint8_t in_fo;         // 1 while a field's FO trigger runs (a hook that is also a key
                                   // trigger tells the two calls apart by it)

// Layout.
extern std::uint8_t frm_columnar;  // the fields are the columns of a grid with headings
extern std::int16_t pg_first;      // first non-frozen field shown (horizontal scroll), 1-based

// The run's names, texts, screens and colours.
extern dstr frm_name;    // form name
extern dstr ntx_list;    // index list ("*"-separated)
extern dstr vi_list;     // key expressions of the indexes
extern dstr base_dir;    // directories of the path table: tables and indexes,
extern dstr form_dir;    //   form descriptions,
extern dstr root_dir;    //   the root,
extern dstr ref_dir;     //   reference tables (empty when not given)
extern M_ARRAY mode_hints;   // hint row per mode, element ed_mode + 1
extern M_ARRAY mode_titles;  // row-0 title per mode, element ed_mode + 1
extern M_ARRAY h_lines;      // the form's H text lines that are not row-24 hints
extern dstr clr_label;       // labels and headings
extern dstr clr_frame;       // frames
extern dstr clr_fixed;       // fixed (FM) fields
extern scrsave scr_saved;    // the whole screen, saved at preparation
extern scrsave win_saved;    // the form's window, saved at preparation
extern std::uint8_t hint_std;  // the mode hints are the engine's own (no H line replaced them)

// The other option switches of the run.
extern std::uint8_t opt_wrap;     // field wrap past the last (first) field
extern std::uint8_t opt_updown;   // Up and Down move between the fields of a one-row page
extern std::uint8_t opt_autonew;  // a new record after the last one
extern std::uint8_t opt_askdel;   // ask before a record is deleted
extern std::uint8_t opt_kesc;     // ask on Esc too; offer to go on after a refused write
extern std::uint8_t opt_sprav;    // table and indexes from the reference directory
extern std::uint8_t opt_zap;      // view only
extern std::uint8_t opt_open;     // the table is open already
extern std::uint8_t opt_keep;     // the table stays open at the end
extern std::uint8_t opt_nohelp;   // no hint row
extern std::uint8_t opt_nbfld;    // no check of the data widths against the table
extern std::uint8_t opt_noins;    // no insertion of a record
extern std::uint8_t opt_nedit;    // show the record and leave
extern std::uint8_t opt_chww;     // protected fields are protected in new records too
extern std::uint8_t opt_si;       // progress boxes while the table is opened
