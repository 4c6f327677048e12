// The stack of engine states: each engine run saves the whole state at its
// start and puts it back at its end, so that a run started from a hook (or
// from a hot key over a running form) leaves the outer run as it was.
//
// Texts, lists, saved screens and colours are moved into the saved state;
// the live globals are left empty for the new run.
#include <utility>

#include "base/field_editor.h"
#include "forms/form_editor.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"

std::vector<frm_state> frm_stack;

namespace {

// Moves every item between the globals and a saved state; to_state says
// which way. Scalars are copied (the push then resets them), the rest moved.
template <class Swap>
void transfer(frm_state& s, Swap&& item) {
  item(s.opt_wrap, opt_wrap);
  item(s.in_paint, in_paint);
  item(s.opt_one, opt_one);
  item(s.frm_repaint, frm_repaint);
  item(s.frm_deleted, frm_deleted);
  item(s.frm_modified, frm_modified);
  item(s.fld_changed, fld_changed);
  item(s.frm_written, frm_written);
  item(s.ed_mode, ed_mode);
  item(s.opt_updown, opt_updown);
  item(s.opt_autonew, opt_autonew);
  item(s.frm_columnar, frm_columnar);
  item(s.ed_editable, ed_editable);
  item(s.opt_sprav, opt_sprav);
  item(s.opt_open, opt_open);
  item(s.opt_keep, opt_keep);
  item(s.ed_showins, ed_showins);
  item(s.opt_askdel, opt_askdel);
  item(s.opt_zap, opt_zap);
  item(s.opt_nohelp, opt_nohelp);
  item(s.opt_noread, opt_noread);
  item(s.opt_clear, opt_clear);
  item(s.opt_kesc, opt_kesc);
  item(s.ed_marker, ed_marker);
  item(s.opt_noins, opt_noins);
  item(s.ed_arrowexit, ed_arrowexit);
  item(s.opt_nedit, opt_nedit);
  item(s.opt_chww, opt_chww);
  item(s.opt_si, opt_si);
  item(s.opt_nbfld, opt_nbfld);
  item(s.key_changed, key_changed);
  item(s.in_ff, in_ff);
  item(s.in_fo, in_fo);
  item(s.hint_std, hint_std);
  item(s.frm_name, frm_name);
  item(s.tbl_name, tbl_name);
  item(s.ntx_list, ntx_list);
  item(s.vi_list, vi_list);
  item(s.scr_saved, scr_saved);
  item(s.win_saved, win_saved);
  item(s.clr_label, clr_label);
  item(s.clr_frame, clr_frame);
  item(s.clr_cur, clr_cur);
  item(s.clr_rows, clr_rows);
  item(s.clr_fixed, clr_fixed);
  item(s.base_dir, base_dir);
  item(s.form_dir, form_dir);
  item(s.root_dir, root_dir);
  item(s.ref_dir, ref_dir);
  item(s.page_recs, page_recs);
  item(s.mode_hints, mode_hints);
  item(s.mode_titles, mode_titles);
  item(s.h_lines, h_lines);
  item(s.cur_fld, cur_fld);
  item(s.frm_row, frm_row);
  item(s.pg_rows, pg_rows);
  item(s.pg_step, pg_step);
  item(s.pg_top, pg_top);
  item(s.pg_left, pg_left);
  item(s.pg_right, pg_right);
  item(s.pg_first, pg_first);
  item(s.frm_col, frm_col);
  item(s.page_top, page_top);
  item(s.painted_top, painted_top);
  item(s.hint_colors, hint_colors);
  item(s.msg_row, msg_row);
}

}  // namespace

const frm_state& frm_push() {
  frm_state& s = frm_stack.emplace_back();
  transfer(s, [](auto& saved, auto& live) { saved = std::exchange(live, {}); });
  // The defaults of a fresh run. Strings, lists, screens and colours are
  // empty after the move; the switches not named here keep their values.
  cur_fld = 1;
  frm_row = 1;
  pg_rows = 1;
  pg_step = pg_top = pg_left = pg_right = 0;
  pg_first = 1;
  frm_col = 0;
  opt_wrap = in_paint = opt_one = frm_deleted = frm_modified = fld_changed = frm_written = 0;
  opt_zap = opt_nohelp = opt_noread = opt_noins = opt_nedit = 0;
  opt_chww = opt_si = opt_nbfld = key_changed = in_ff = in_fo = hint_std = 0;
  frm_repaint = 1;
  opt_updown = 1;
  opt_clear = 1;
  ed_marker = 1;
  msg_row = 23;
  page_top = painted_top = 0;
  ed_mode = s.ed_mode;
  opt_autonew = s.opt_autonew;
  frm_columnar = s.frm_columnar;
  ed_editable = s.ed_editable;
  opt_sprav = s.opt_sprav;
  opt_open = s.opt_open;
  opt_keep = s.opt_keep;
  ed_showins = s.ed_showins;
  opt_askdel = s.opt_askdel;
  opt_kesc = s.opt_kesc;
  ed_arrowexit = s.ed_arrowexit;
  return s;
}

void frm_pop() {
  if (frm_stack.empty()) return;
  transfer(frm_stack.back(), [](auto& saved, auto& live) { live = std::move(saved); });
  frm_stack.pop_back();
}
