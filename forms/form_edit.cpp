// The field loop of the form editor: the current record edited field by
// field until a key leaves it for the browse/edit engine.
//
// Each field may run a trigger before it is edited (FF; a verdict not 0
// passes the field over) and after (FO; a verdict decides where the loop
// goes on). Otherwise the key that ended the edit decides: the next or the
// previous field, or leaving the loop with that key in last_key. In a
// columnar layout moving onto a column outside the grid scrolls the grid
// sideways; since the page is painted again from the table, a changed record
// is written first (a new one cannot be: the loop is left with "CR").
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/arrays.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtins.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/trigger.h"
#include "table/dbf.h"
#include "table/ntx.h"

namespace {

// A field the current mode does not enter.
bool skipped(const frm_rec* form, int i) {
  return ed_mode != 2 ? !frm_flag(form, SL_FE, i) : !frm_flag(form, SL_FA, i);
}

// The first field from from + step on (step 1 or -1) that is not skipped;
// 0 or n + 1 when there is none.
int step_field(const frm_rec* form, int from, int step) {
  const int n = frm_nfields(form);
  int j = from + step;
  while (j >= 1 && j <= n && skipped(form, j)) j += step;
  return j;
}

// 1 when the field's name is a part of the current index's key ("@n" parts,
// which take the first characters of a field, compared from the field name).
bool in_current_key(std::string_view name) {
  if (cur_area == nullptr || cur_area->cur_index == nullptr || cur_area->cur_index->natural()) return false;
  const char* expr = Ntxkeyexpr();
  if (expr == nullptr) return false;
  M_ARRAY parts;
  const int n = M_SPLIT(expr, parts, '+');
  for (int k = 1; k <= n; ++k) {
    std::string_view part = parts[k];
    if (!part.empty() && part[0] == '@') part = part.size() > 2 ? part.substr(2) : std::string_view();
    if (!part.empty() && stricmpb(part, name) == 0) return true;
  }
  return false;
}

enum class grid_move { stay_in_view, scrolled, leave, refused };

// Makes field j a visible column of the grid. The page is painted again
// after a scroll; the record is written first when it was changed, and a
// changed new record makes the loop leave with "CR" instead. In modes 0 and
// 2 nothing is written, so the values on screen are kept across the paint.
grid_move follow_in_grid(frm_rec* form, std::int32_t top, int j) {
  const int n = frm_nfields(form);
  if (frm_flag(form, SL_FG, j)) return grid_move::stay_in_view;
  const int width = static_cast<int>(field_heading(form, j).size());
  const bool left = j < pg_first;
  // A field that stands first after the frozen columns goes no further.
  const bool beyond = !left && pg_first < j && grid_column(form, j) + width > pg_right;
  if (!left && !beyond) return grid_move::stay_in_view;
  if (frm_modified) {
    if (ed_mode == 0) {
      last_key = static_cast<std::int16_t>(keycode("CR"));
      return grid_move::leave;
    }
    if (frm_save(form) != 0) return grid_move::refused;
  }
  if (left) {
    int first_free = 1;
    while (first_free < n && frm_flag(form, SL_FG, first_free)) ++first_free;
    pg_first = static_cast<std::int16_t>(std::max(j, first_free));
  } else {
    // Scroll until the column fits, but never past the field itself, which
    // then stands first after the frozen columns.
    while (pg_first < j) {
      ++pg_first;
      if (grid_column(form, j) + width + 1 < pg_right) break;
    }
  }
  M_ARRAY kept;
  const bool keep = ed_mode == 0 || ed_mode == 2;
  if (keep) {
    if (const M_ARRAY* values = frm_list(form, SL_VAL)) kept = *values;
  }
  setcolor(clr_rows);
  frm_paint(top, form, 0);
  painted_top = top;
  if (keep) {
    if (M_ARRAY* values = frm_list(form, SL_VAL)) *values = kept;
  }
  setcolor(clr_cur);
  frm_paint(top, form, frm_row);
  return grid_move::scrolled;
}

// Runs a trigger text of the form (a copy: the hooks may change the form),
// the field's FF trigger (ff 1, in_ff set) or its FO trigger (ff 0, in_fo
// set): true when it ran (status 0) with a verdict not 0, which is left in
// verdict.
bool trigger_decides(frm_rec* form, std::string text, std::uint8_t ff, int& verdict) {
  verdict = 0;
  if (trimlen(text) == 0) return false;
  in_ff = ff;
  in_fo = ff == 0;
  const int status = call_trg(form, text, verdict);
  in_ff = in_fo = 0;
  return status == 0 && verdict != 0;
}

// Edits the value of field i at its place; the key that ended it is in
// last_key.
void edit_value(frm_rec* form, int i, std::string& value) {
  const field_place at = current_place(form, i);
  if (field_type(form, i) == 'P') {
    // Masked entry over the display length; the rest of the buffer stays.
    const std::size_t w = std::min<std::size_t>(static_cast<std::size_t>(std::max(at.width, 0)), value.size());
    std::string part = value.substr(0, w);
    getpasw(part, at.row, at.col);
    value.replace(0, w, part);
    return;
  }
  const std::string& t = frm_item(form, SL_FT, i);
  const char type = t.empty() ? 'C' : t[0];
  edfld(value, at.row, at.col, at.row2, at.col + std::max(at.width, 1) - 1, type, frm_num(form, SL_FP, i));
}

}  // namespace

void frm_edit(frm_rec* form, std::int32_t top) {
  setcolor(clr_rows);
  if (top != painted_top || frm_repaint) {
    frm_paint(top, form, 0);
    painted_top = top;
  }
  frm_repaint = 0;
  if (opt_nedit) {
    last_key = static_cast<std::int16_t>(keycode("ES"));
    frm_modified = 0;
    return;
  }
  ed_editable = 1;
  bool started = false;  // the record was loaded and its row painted
  // A field was entered since the loop began or last went round from the
  // last field to the first; a round without one ends as a display.
  bool visited = false;
  bool stay = false;  // the cursor stays in the field: no FF trigger again
  while (cur_fld <= frm_nfields(form)) {
    const int n = frm_nfields(form);
    fld_changed = 0;
    if (!started) {
      started = true;
      if (!frm_modified) {
        frm_load(form, SL_VAL);
        int verdict = 0;
        const std::string brr = frm_text(form, SL_BRR);
        if (trimlen(brr) != 0 && call_trg(form, brr, verdict) == 0 && verdict < 0) break;
      }
      setcolor(clr_cur);
      frm_paint(top, form, frm_row);
    }
    if (cur_fld < 1) cur_fld = 1;
    const int i = cur_fld;
    if (skipped(form, i)) {
      stay = false;
      if (i < n) {
        cur_fld = static_cast<std::int16_t>(i + 1);
        continue;
      }
      if (!visited) {  // nothing to enter: the form is a display
        setcur(25, 0);
        inkey(0);
        break;
      }
      visited = false;
      cur_fld = 0;
      continue;
    }
    visited = true;
    setcolor(clr_cur);
    if (!stay) {
      int verdict = 0;
      const bool passed = trigger_decides(form, frm_item(form, SL_FF, i), 1, verdict);
      if (cur_fld != i) continue;  // the trigger chose another field
      if (passed) {
        cur_fld = static_cast<std::int16_t>(i + 1);
        continue;
      }
    }
    stay = false;

    if (frm_columnar) {
      const grid_move moved = follow_in_grid(form, top, i);
      // A refused write keeps the grid as it is: the field is edited where
      // its column falls.
      if (moved == grid_move::leave) break;
      frm_col = static_cast<std::int16_t>(grid_column(form, i));
    }
    std::string* buffer = frm_item_ref(form, SL_VAL, i);
    if (buffer == nullptr) {  // a field without a value buffer cannot be edited
      cur_fld = static_cast<std::int16_t>(i + 1);
      continue;
    }
    const std::string before = *buffer;
    if (ed_mode == 2)
      ed_editable = frm_flag(form, SL_FA, i) ? 1 : 0;
    else
      ed_editable = (ed_mode == 0 && !opt_chww) || !frm_flag(form, SL_FJ, i) ? 1 : 0;
    if (opt_zap && ed_mode != 2) ed_editable = 0;
    edit_value(form, i, *buffer);
    msg_line("", 1, "", 0, 1);

    const char type = field_type(form, i);
    if (*buffer != before) {
      if (ed_mode != 2) frm_modified = 1;
      fld_changed = 1;
      if (type == 'N') {
        const std::string typed = *buffer;
        if (szblank(*buffer) != typed) {
          setcolor(clr_cur);
          draw_value(*buffer, current_place(form, i));
        }
      }
      if (ed_mode != 0 && pg_rows > 1 && in_current_key(frm_item(form, SL_FN, i))) key_changed = 1;
    }
    const std::int16_t key = last_key;
    // A date that cannot be typed into cannot be mended either: checking it
    // would hold the cursor in the field for ever.
    if ((type == 'D' || type == 'G') && ed_editable) {
      M_ARRAY words;
      M_AADD(words, "kdate");
      int verdict = 0;
      kdate(form, words, verdict);
      if (verdict < 0) {  // a bad date: the cursor stays
        stay = true;
        continue;
      }
    }
    last_key = key;

    int verdict = 0;
    if (trigger_decides(form, frm_item(form, SL_FO, i), 0, verdict)) {
      if (cur_fld != i) continue;  // the hook's field
      if (verdict < 0) {
        stay = true;
        continue;
      }
      cur_fld = static_cast<std::int16_t>(i >= n ? 1 : i + 1);
      continue;
    }

    if (last_key == 0) {  // a hook took the key: the current field again
      stay = cur_fld == i;
      continue;
    }
    const bool forward = iskey("NF") || (iskey("MD") && pg_rows == 1 && opt_updown) ||
                         (iskey("MR") && ed_arrowexit);
    const bool back = iskey("PF") || (iskey("MU") && pg_rows == 1 && opt_updown) ||
                      (iskey("ML") && ed_arrowexit);
    if (!forward && !back) break;  // the key goes to the engine
    const int from = cur_fld;
    int j = step_field(form, from, forward ? 1 : -1);
    if (j < 1 || j > n) {
      if (!opt_wrap || frm_columnar) {
        cur_fld = static_cast<std::int16_t>(forward ? from : 0);
        break;
      }
      j = forward ? 1 : step_field(form, n + 1, -1);
    }
    if (frm_columnar) {
      const grid_move moved = follow_in_grid(form, top, j);
      if (moved == grid_move::leave) break;
      if (moved == grid_move::refused) continue;
    }
    cur_fld = static_cast<std::int16_t>(j);
  }

  int verdict = 0;
  const std::string br = frm_text(form, SL_BR);
  if (trimlen(br) != 0) call_trg(form, br, verdict);
  if (ed_mode == 2) frm_modified = 0;
}
