// The form editor: the machinery under the browse/edit engine. It paints the
// page rows of a form, runs the field-by-field edit of the current record,
// checks and writes it, tests a record against the query values, and keeps
// the stack of engine states that lets the engine run again from a hook.
//
// All of it works on the shared state of forms/form_engine_state.h and on the form
// record (value buffers, per-field lists, flags and triggers).
#pragma once

#include <cstdint>
#include <vector>

#include "base/arrays.h"
#include "base/dstr.h"
#include "base/screen.h"
#include "forms/form_engine_state.h"

struct frm_rec;

// The saved state of one engine run: every switch, position, name, list,
// screen, colour and directory of forms/form_engine_state.h, the editor switches and
// the dialog globals. Strings and lists are moved in, not copied.
struct frm_state {
  // One-byte switches.
  std::uint8_t opt_wrap, in_paint, opt_one, frm_repaint, frm_deleted, frm_modified, fld_changed,
      frm_written, ed_mode, opt_updown, opt_autonew, frm_columnar, ed_editable, opt_sprav, opt_open,
      opt_keep, ed_showins, opt_askdel, opt_zap, opt_nohelp, opt_noread, opt_clear, opt_kesc, ed_marker,
      opt_noins, ed_arrowexit, opt_nedit;
  // Kept too, so that a nested run cannot change the outer run's protection,
  // hints and lookup gate.
  std::uint8_t opt_chww, opt_si, opt_nbfld, key_changed, in_ff, in_fo, hint_std;
  dstr frm_name, tbl_name, ntx_list, vi_list;
  scrsave scr_saved, win_saved;
  dstr clr_label, clr_frame, clr_cur, clr_rows, clr_fixed;
  dstr base_dir, form_dir, root_dir, ref_dir;
  L_ARRAY page_recs;
  M_ARRAY mode_hints, mode_titles, h_lines;
  std::int16_t cur_fld, frm_row, pg_rows, pg_step, pg_top, pg_left, pg_right, pg_first, frm_col;
  std::int32_t page_top, painted_top;
  dstr hint_colors;
  std::int16_t msg_row;
};

// The saved states, the innermost run's last.
extern std::vector<frm_state> frm_stack;

// Moves the engine state into a new entry of frm_stack and resets the
// globals to the defaults of a fresh run. Called first by every engine run.
// The reference is valid until the next push or pop.
const frm_state& frm_push();
// Puts back every item of the last entry and removes it; nothing when the
// stack is empty. Called last by every engine run, on failure too.
void frm_pop();

// The field loop of the current record, top being page_top: paints the page
// when asked, loads the record, edits field after field and ends with the
// key that left the loop in last_key; cur_fld tells where it stopped.
void frm_edit(frm_rec* form, std::int32_t top);
// Paints the whole page (row 0) from record top, or only page row row
// (1-based) of the current record. Returns 0.
int frm_paint(std::int32_t top, frm_rec* form, int row);
// Checks and writes the current record: 0 written (or nothing to write);
// non-zero refused (a missing mandatory value: 1 under opt_kesc, else -1; a
// refusing "preins" hook: 1).
int frm_save(frm_rec* form);
// 1 when the current record satisfies the query values (always outside
// query-result mode, without a table and at the end of the table), else 0.
int frm_match(frm_rec* form);
