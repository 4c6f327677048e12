// The stack of engine states: a run pushed over another leaves the outer
// run's state as it found it, and starts from the defaults of a fresh run.
#include <gtest/gtest.h>

#include "base/field_editor.h"
#include "forms/form_editor.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"

namespace {

// Gives every saved global a value that no default has, from a seed, so
// that two calls with different seeds give different states.
void set_state(int seed) {
  // An odd seed makes b 1 and nb 0, an even one the reverse. nb goes to the switches that a push
  // sets to 1 and to some that it leaves alone, so with seed 1 every switch that has a default
  // holds its opposite, and a push that missed one would show.
  const auto b = static_cast<std::uint8_t>(seed % 2 ? 1 : 0);
  const auto nb = static_cast<std::uint8_t>(1 - b);
  // Switches: alternate so that both values are seen.
  opt_wrap = b; in_paint = b; opt_one = b; frm_repaint = nb; frm_deleted = b; frm_modified = b;
  fld_changed = b; frm_written = b; ed_mode = static_cast<std::uint8_t>(seed % 4); opt_updown = nb;
  opt_autonew = nb; frm_columnar = b; ed_editable = nb; opt_sprav = b; opt_open = b; opt_keep = b;
  ed_showins = nb; opt_askdel = nb; opt_zap = b; opt_nohelp = b; opt_noread = b; opt_clear = nb;
  opt_kesc = b; ed_marker = nb; opt_noins = b; ed_arrowexit = b; opt_nedit = b;
  opt_chww = b; opt_si = b; opt_nbfld = b; key_changed = b; in_ff = b; hint_std = b;
  const std::string s = "s" + std::to_string(seed);
  frm_name = s + "form"; tbl_name = s + "tbl"; ntx_list = s + "ntx"; vi_list = s + "vi";
  scr_saved = s + "scr"; win_saved = s + "win";
  clr_label = s + "lab"; clr_frame = s + "frm"; clr_cur = s + "cur"; clr_rows = s + "rows"; clr_fixed = s + "fix";
  base_dir = s + "base"; form_dir = s + "formdir"; root_dir = s + "root"; ref_dir = s + "ref";
  // Emptied first, so that the lists hold exactly what this seed adds, whatever an earlier call
  // left there.
  L_AFREE(page_recs);
  L_AADD(page_recs, seed); L_AADD(page_recs, seed + 1);
  M_AFREE(mode_hints); M_AADD(mode_hints, s + "hint");
  M_AFREE(mode_titles); M_AADD(mode_titles, s + "title");
  M_AFREE(h_lines); M_AADD(h_lines, s + "h");
  cur_fld = static_cast<std::int16_t>(seed + 2); frm_row = static_cast<std::int16_t>(seed + 3);
  pg_rows = static_cast<std::int16_t>(seed + 4); pg_step = static_cast<std::int16_t>(seed + 5);
  pg_top = static_cast<std::int16_t>(seed + 6); pg_left = static_cast<std::int16_t>(seed + 7);
  pg_right = static_cast<std::int16_t>(seed + 8); pg_first = static_cast<std::int16_t>(seed + 9);
  frm_col = static_cast<std::int16_t>(seed + 10);
  // Both are too large for 16 bits, so saving them through a narrower type would change them.
  page_top = 100000 + seed; painted_top = 200000 + seed;
  // The row runs from 1 to 20 and so never meets the default of 23.
  hint_colors = s + "hc"; msg_row = static_cast<std::int16_t>(seed % 20 + 1);
}

// Mirrors set_state() value for value for the same seed. A global added to the saved state needs a
// line in both, or a push that forgets it goes unnoticed.
void expect_state(int seed) {
  const auto b = static_cast<std::uint8_t>(seed % 2 ? 1 : 0);
  const auto nb = static_cast<std::uint8_t>(1 - b);
  const std::uint8_t switches[] = {opt_wrap, in_paint, opt_one, frm_deleted, frm_modified, fld_changed,
                                   frm_written, frm_columnar, opt_sprav, opt_open, opt_keep, opt_zap,
                                   opt_nohelp, opt_noread, opt_kesc, opt_noins, ed_arrowexit, opt_nedit,
                                   opt_chww, opt_si, opt_nbfld, key_changed, in_ff, hint_std};
  for (std::uint8_t v : switches) EXPECT_EQ(v, b);
  const std::uint8_t inverse[] = {frm_repaint, opt_updown, opt_autonew, ed_editable, ed_showins,
                                  opt_askdel, opt_clear, ed_marker};
  for (std::uint8_t v : inverse) EXPECT_EQ(v, nb);
  EXPECT_EQ(ed_mode, seed % 4);
  const std::string s = "s" + std::to_string(seed);
  EXPECT_EQ(frm_name, s + "form"); EXPECT_EQ(tbl_name, s + "tbl"); EXPECT_EQ(ntx_list, s + "ntx");
  EXPECT_EQ(vi_list, s + "vi"); EXPECT_EQ(scr_saved, s + "scr"); EXPECT_EQ(win_saved, s + "win");
  EXPECT_EQ(clr_label, s + "lab"); EXPECT_EQ(clr_frame, s + "frm"); EXPECT_EQ(clr_cur, s + "cur");
  EXPECT_EQ(clr_rows, s + "rows"); EXPECT_EQ(clr_fixed, s + "fix");
  EXPECT_EQ(base_dir, s + "base"); EXPECT_EQ(form_dir, s + "formdir"); EXPECT_EQ(root_dir, s + "root");
  EXPECT_EQ(ref_dir, s + "ref");
  // The length is asserted before an item is read. More than two would mean that a pop had added
  // to the live list instead of replacing it.
  ASSERT_EQ(L_ALEN(page_recs), 2);
  EXPECT_EQ(page_recs[1], seed); EXPECT_EQ(page_recs[2], seed + 1);
  ASSERT_EQ(M_ALEN(mode_hints), 1); EXPECT_EQ(mode_hints[1], s + "hint");
  ASSERT_EQ(M_ALEN(mode_titles), 1); EXPECT_EQ(mode_titles[1], s + "title");
  ASSERT_EQ(M_ALEN(h_lines), 1); EXPECT_EQ(h_lines[1], s + "h");
  EXPECT_EQ(cur_fld, seed + 2); EXPECT_EQ(frm_row, seed + 3); EXPECT_EQ(pg_rows, seed + 4);
  EXPECT_EQ(pg_step, seed + 5); EXPECT_EQ(pg_top, seed + 6); EXPECT_EQ(pg_left, seed + 7);
  EXPECT_EQ(pg_right, seed + 8); EXPECT_EQ(pg_first, seed + 9); EXPECT_EQ(frm_col, seed + 10);
  EXPECT_EQ(page_top, 100000 + seed); EXPECT_EQ(painted_top, 200000 + seed);
  EXPECT_EQ(hint_colors, s + "hc"); EXPECT_EQ(msg_row, seed % 20 + 1);
}

// Walks three levels: seed 1 outside, seed 2 in the run pushed over it and seed 5 in the one over
// that. Neighbouring levels differ in parity, so every switch set from b or nb has to change at
// each checked pop.
TEST(FormStack, APushStartsFromTheDefaultsAndThePopGivesEverythingBack) {
  frm_push();  // what the other tests run with comes back at the end
  // Taken after the first push, so it counts the level that keeps the state found on entry.
  const std::size_t depth = frm_stack.size();
  set_state(1);
  frm_push();
  ASSERT_EQ(frm_stack.size(), depth + 1);
  // The defaults of a fresh run.
  EXPECT_EQ(cur_fld, 1); EXPECT_EQ(frm_row, 1); EXPECT_EQ(pg_rows, 1);
  EXPECT_EQ(pg_step, 0); EXPECT_EQ(pg_top, 0); EXPECT_EQ(pg_left, 0); EXPECT_EQ(pg_right, 0);
  EXPECT_EQ(pg_first, 1); EXPECT_EQ(frm_col, 0);
  // Under seed 1 each of these was 1, so a 0 can only come from the push.
  const std::uint8_t off[] = {opt_wrap, in_paint, opt_one, frm_deleted, frm_modified, fld_changed,
                              frm_written, opt_zap, opt_nohelp, opt_noread, opt_noins, opt_nedit,
                              opt_chww, opt_si, opt_nbfld, key_changed, in_ff, hint_std};
  for (std::uint8_t v : off) EXPECT_EQ(v, 0);
  EXPECT_EQ(frm_repaint, 1); EXPECT_EQ(opt_updown, 1); EXPECT_EQ(opt_clear, 1); EXPECT_EQ(ed_marker, 1);
  EXPECT_EQ(msg_row, 23);
  EXPECT_EQ(page_top, 0); EXPECT_EQ(painted_top, 0);
  // Moved, not copied: the live texts and lists are empty.
  for (const dstr* d : {&frm_name, &tbl_name, &ntx_list, &vi_list, &scr_saved, &win_saved, &clr_label,
                        &clr_frame, &clr_cur, &clr_rows, &clr_fixed, &base_dir, &form_dir, &root_dir,
                        &ref_dir, &hint_colors})
    EXPECT_TRUE(d->empty());
  // A length of -1, not 0, is how a list reads once its contents have been moved away.
  EXPECT_EQ(L_ALEN(page_recs), -1);
  EXPECT_EQ(M_ALEN(mode_hints), -1); EXPECT_EQ(M_ALEN(mode_titles), -1); EXPECT_EQ(M_ALEN(h_lines), -1);
  // The switches that have no default keep the outer run's values.
  EXPECT_EQ(ed_mode, 1); EXPECT_EQ(opt_autonew, 0); EXPECT_EQ(frm_columnar, 1); EXPECT_EQ(ed_editable, 0);
  EXPECT_EQ(opt_sprav, 1); EXPECT_EQ(opt_open, 1); EXPECT_EQ(opt_keep, 1); EXPECT_EQ(ed_showins, 0);
  EXPECT_EQ(opt_askdel, 0); EXPECT_EQ(opt_kesc, 1); EXPECT_EQ(ed_arrowexit, 1);

  // The inner run changes everything, itself nested once more.
  set_state(2);
  frm_push();
  set_state(5);
  // Drops the values of seed 5 altogether; the saved state takes their place.
  frm_pop();
  expect_state(2);
  frm_pop();
  expect_state(1);
  EXPECT_EQ(frm_stack.size(), depth);
  // Undoes the push at the top of the test and brings back the state found on entry. The next pop
  // then meets a stack with nothing on it, provided that the test began with an empty one.
  frm_pop();
  frm_pop();  // an empty stack is left alone
  EXPECT_TRUE(frm_stack.empty());
}

}  // namespace
