// Painting the page rows of a form.
//
// A whole page starts from record top and walks forward in the order of the
// current index, one record a page row (modes 1 and 3: the records that
// satisfy the query; mode 0: the records of page_recs, then the new record;
// mode 2: every row shows the query values). Each row's values are loaded
// into the value buffers and its record trigger BRR runs before it is
// drawn, so a page paint leaves the buffers of the last row painted; in
// modes 1 and 3 the record that was current is then made current again and
// loaded, so the field loop edits it.
#include <algorithm>
#include <cstdint>

#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/trigger.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

// Clears the grid and draws the headings with their underlines.
void paint_headings(const frm_rec* form) {
  setcolor(clr_label);
  const int top = std::max(pg_top - 2, 0);
  const int bottom = pg_rows * pg_step + pg_top - 1;
  if (bottom >= top && pg_right >= pg_left) clrbox(top, pg_left, bottom, pg_right);
  const int n = frm_nfields(form);
  int col = pg_left;
  for (int i = 1; i <= n; ++i) {
    if (grid_stops_at(form, i, col)) break;
    if (!takes_column(form, i)) continue;
    const std::string h = field_heading(form, i);
    const int w = static_cast<int>(h.size());
    const int fits = std::min(w, 80 - col);  // cut at the screen's edge
    if (fits > 0) {
      says(pg_top - 2, col, h, fits);
      says(pg_top - 1, col, replic(fits, '\xC4'), fits);  // "─"
    }
    col += w + 1;
  }
}

// Draws page row r (0-based) of the grid from the value buffers.
void paint_grid_row(const frm_rec* form, int r, const dstr& colour) {
  const int n = frm_nfields(form);
  const int row = r * pg_step + pg_top;
  int col = pg_left;
  for (int i = 1; i <= n; ++i) {
    if (grid_stops_at(form, i, col)) break;
    const std::string& value = frm_item(form, SL_VAL, i);
    if (frm_flag(form, SL_FM, i)) {
      setcolor(clr_fixed);
      field_place at;
      at.row = at.row2 = frm_num(form, SL_FS, i);
      at.col = frm_num(form, SL_FC, i);
      at.width = frm_num(form, SL_FL, i);
      draw_value(value, at);
      setcolor(colour);
      continue;
    }
    if (!takes_column(form, i)) continue;
    field_place at;
    at.row = at.row2 = row;
    at.col = col;
    at.width = frm_num(form, SL_FL, i);
    draw_value(value, at);
    col += static_cast<int>(field_heading(form, i).size()) + 1;
  }
}

// Draws page row r (0-based) of a form layout; the fixed fields only when
// one row is painted.
void paint_form_row(const frm_rec* form, int r, bool one_row, const dstr& colour) {
  const int n = frm_nfields(form);
  for (int i = 1; i <= n; ++i) {
    if (!frm_flag(form, SL_FW, i)) continue;
    const bool fixed = frm_flag(form, SL_FM, i);
    if (fixed && !one_row) continue;
    if (fixed) setcolor(clr_fixed);
    draw_value(frm_item(form, SL_VAL, i), form_place(form, i, r));
    if (fixed) setcolor(colour);
  }
}

}  // namespace

int frm_paint(std::int32_t top, frm_rec* form, int row) {
  const bool whole = row == 0;
  const bool table = !tbl_name.empty();
  const bool records = (table || opt_one) && cur_db != nullptr;
  std::int32_t remembered = 0;
  int next_listed = 1;            // mode 0: the entry of page_recs for the next row
  bool at_end = false;            // mode 0: the rows of page_recs are used up
  if (whole && records) {
    if (ed_mode != 0) {
      remembered = Dbfrecno();
      if (top > 0) Dbfgoto(top);
      L_ASIZE(page_recs, 0);
    } else if (table && L_ALEN(page_recs) > 0) {
      Dbfgoto(page_recs[1]);
      next_listed = 2;
    } else if (table) {
      at_end = true;  // only the new record's row
      db_eof = 1;
    }
  }

  const dstr colour = setcolor("");
  if (frm_columnar && whole) paint_headings(form);
  setcolor(colour);

  const int first = whole ? 0 : row - 1;
  const int last = whole ? pg_rows - 1 : row - 1;
  bool end_loaded = false;  // a row past the end has loaded its blanks
  int shown = 0;            // rows that show a record
  for (int r = first; r <= last; ++r) {
    if (whole) {
      const bool end = table && (at_end || Dbfeof());
      if (!end) ++shown;
      if (ed_mode != 0 && table && !Dbfeof()) L_AADD(page_recs, Dbfrecno());
      in_paint = 1;
      paint_row = static_cast<std::int16_t>(r + 1);
      if (!(end && end_loaded)) frm_load(form, SL_VAL);
      if (end) end_loaded = true;
      const std::string brr = frm_text(form, SL_BRR);  // a hook may change the form
      int verdict = 0;
      const bool stop = !brr.empty() && call_trg(form, brr, verdict) == 0 && verdict < 0;
      in_paint = 0;
      if (stop) break;
    }
    if (frm_columnar)
      paint_grid_row(form, r, colour);
    else
      paint_form_row(form, r, !whole, colour);
    if (r == last || !table || !whole || !records) break;
    if (ed_mode == 1 || ed_mode == 3) {
      do Ntxskip(1);
      while (!Dbfeof() && !frm_match(form));
    } else if (ed_mode == 0) {
      if (!at_end && next_listed <= L_ALEN(page_recs)) {
        Dbfgoto(page_recs[next_listed++]);
      } else {
        at_end = true;
        db_eof = 1;
      }
    }
  }
  setcolor(colour);

  if (whole) {
    // The current row is at most the last row with a record. A new record
    // always stands in the row after the records above it, whatever row the
    // engine asked for: on any other row it would hide one of them.
    const int rows = std::max<int>(pg_rows, 1);
    if (ed_mode == 0 && table && records)
      frm_row = static_cast<std::int16_t>(std::clamp(shown + 1, 1, rows));
    else if (frm_row > std::clamp(shown, 1, rows))
      frm_row = static_cast<std::int16_t>(std::clamp(shown, 1, rows));
    if ((ed_mode == 1 || ed_mode == 3) && table && records && pg_rows > 1 && remembered > 0 &&
        (Dbfrecno() != remembered || Dbfeof() || frm_columnar)) {
      Dbfgoto(remembered);
      frm_load(form, SL_VAL);
    }
  }
  if (ed_mode == 2) frm_modified = 0;
  return 0;
}
