// The pieces the built-in form functions share.
#include "forms/builtin_common.h"

#include <algorithm>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/screen.h"
#include "forms/form_engine_state.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/message_box.h"

int builtin_current_field() { return cur_fld < 1 ? 1 : cur_fld; }

const std::string& builtin_word(const M_ARRAY& words, int i) {
  static const std::string none;
  return i >= 1 && i <= M_ALEN(words) ? words[i] : none;
}

void builtin_message(std::string_view text) { msg_line(text, 1, "Б/Ч+"_cp, 0, 0); }

int builtin_refuse(std::string_view message, int& verdict) {
  builtin_message(message);
  verdict = -1;
  return -1;
}

void builtin_set_value(frm_rec* form, int i, std::string_view text) {
  std::string* value = frm_item_ref(form, SL_VAL, i);
  if (!value) return;
  std::string v(text);
  PADR(v, std::max(0, frm_num(form, SL_FD, i)), ' ');
  *value = std::move(v);
}

void builtin_draw_field(frm_rec* form, int i, const std::string& colour, field_draw how) {
  if (i < 1 || i > frm_nfields(form)) return;
  field_place at;
  if (frm_columnar && !frm_flag(form, SL_FM, i)) {
    // A grid column has no place of its own: it stands where the painter
    // puts it on the current page row, one row high and FL wide.
    if (!takes_column(form, i)) return;
    at.col = grid_column(form, i);
    if (grid_stops_at(form, i, at.col)) return;
    at.row = at.row2 = (frm_row - 1) * pg_step + pg_top;
    at.width = frm_num(form, SL_FL, i);
  } else {
    at = form_place(form, i, frm_row - 1);
    if (how != field_draw::rows) at.row2 = at.row;
    if (how == field_draw::whole) at.width = static_cast<int>(frm_item(form, SL_VAL, i).size());
  }
  const std::string kept = setcolor("");
  setcolor(colour);
  draw_value(frm_item(form, SL_VAL, i), at);
  setcolor(kept);
}
