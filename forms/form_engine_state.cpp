// The engine's shared state, with the values every run starts from.
#include "forms/form_engine_state.h"

// Gives storage and starting values to the globals that the loading, painting and drawing routines
// share instead of passing them as arguments. A fresh run stands on field 1 of row 1 with a
// one-row page, nothing modified and no table named. frm_push resets this state for a nested run,
// so a default changed here has to agree with it.
std::int16_t cur_fld = 1;
std::int16_t frm_row = 1;
std::int16_t frm_col = 0;
std::uint8_t frm_modified = 0;
std::uint8_t in_paint = 0;
std::int16_t paint_row = 1;

std::int16_t pg_rows = 1;
std::int16_t pg_step = 0;
std::int16_t pg_top = 0;
std::int16_t pg_left = 0;
std::int16_t pg_right = 0;

std::uint8_t opt_one = 0;
std::uint8_t opt_clear = 1;
std::uint8_t opt_noread = 0;

dstr tbl_name;

dstr clr_cur;
dstr clr_rows;

std::uint8_t fld_changed = 0;
std::uint8_t key_changed = 0;
// Starts at 1 so that the first field loop paints the page before it edits.
std::uint8_t frm_repaint = 1;
std::uint8_t frm_written = 0;
std::uint8_t frm_deleted = 0;
L_ARRAY page_recs;
std::int32_t page_top = 0;
std::int32_t painted_top = 0;
std::uint8_t in_ff = 0;
std::uint8_t in_fo = 0;

std::uint8_t frm_columnar = 0;
std::int16_t pg_first = 1;

dstr frm_name, ntx_list, vi_list;
dstr base_dir, form_dir, root_dir, ref_dir;
M_ARRAY mode_hints, mode_titles, h_lines;
dstr clr_label, clr_frame, clr_fixed;
scrsave scr_saved, win_saved;
std::uint8_t hint_std = 0;

std::uint8_t opt_wrap = 0;
std::uint8_t opt_updown = 1;
std::uint8_t opt_autonew = 1;
std::uint8_t opt_askdel = 1;
std::uint8_t opt_kesc = 0;
std::uint8_t opt_sprav = 0;
std::uint8_t opt_zap = 0;
std::uint8_t opt_open = 0;
std::uint8_t opt_keep = 0;
std::uint8_t opt_nohelp = 0;
std::uint8_t opt_nbfld = 0;
std::uint8_t opt_noins = 0;
std::uint8_t opt_nedit = 0;
std::uint8_t opt_chww = 0;
std::uint8_t opt_si = 0;
