// Field places of form and columnar layouts.
#include "forms/form_place.h"

#include <algorithm>

#include "base/dstr.h"
#include "base/screen.h"
#include "forms/form_engine_state.h"
#include "forms/form_record.h"

char field_type(const frm_rec* form, int i) {
  const std::string& t = frm_item(form, SL_FT, i);
  return t.empty() ? ' ' : upch(t[0]);
}

std::string field_heading(const frm_rec* form, int i) {
  dstr h;
  STRTPL(frm_item(form, SL_FH, i), h);
  return h;
}

bool takes_column(const frm_rec* form, int i) {
  if (!frm_flag(form, SL_FW, i) || frm_flag(form, SL_FM, i)) return false;
  return i >= pg_first || frm_flag(form, SL_FG, i);
}

bool grid_stops_at(const frm_rec* form, int i, int col) {
  // The first scrolled column always stands, cut at the screen's edge when
  // its heading is wider than the grid: scrolling ends with it there.
  if (i == pg_first && !frm_flag(form, SL_FG, i)) return false;
  return col + static_cast<int>(field_heading(form, i).size()) - 1 > pg_right;
}

int grid_column(const frm_rec* form, int i) {
  int col = pg_left;
  for (int f = 1; f < i; ++f)
    if (takes_column(form, f)) col += static_cast<int>(field_heading(form, f).size()) + 1;
  return col;
}

field_place form_place(const frm_rec* form, int i, int r) {
  field_place at;
  const int shift = frm_flag(form, SL_FM, i) ? 0 : r * pg_step;
  at.row = frm_num(form, SL_FS, i) + shift;
  at.row2 = std::max(frm_num(form, SL_F2, i) + shift, at.row);
  at.col = frm_num(form, SL_FC, i);
  at.width = frm_num(form, SL_FL, i);
  return at;
}

field_place current_place(const frm_rec* form, int i) {
  if (!frm_columnar) return form_place(form, i, frm_row - 1);
  field_place at;
  at.row = at.row2 = (frm_row - 1) * pg_step + pg_top;
  at.col = frm_col;
  // A column that does not fit the screen is cut at its edge.
  at.width = std::min(frm_num(form, SL_FL, i), std::max(80 - at.col, 0));
  return at;
}

void draw_value(std::string_view value, const field_place& at) {
  // Cut at the screen's right edge: the writers would go on at the next row.
  const int shown = std::min(at.width, 80 - at.col);
  if (at.width <= 0 || shown <= 0) return;
  std::size_t from = 0;
  for (int r = at.row; r <= at.row2; ++r) {
    std::string part(value.substr(std::min(from, value.size()), static_cast<std::size_t>(at.width)));
    part.resize(static_cast<std::size_t>(at.width), ' ');
    says(r, at.col, part, shown);
    from += static_cast<std::size_t>(at.width);
  }
}
