// Field look-up, value buffers, loading and drawing of a form's fields.
#include "forms/form_fields.h"

#include <cstddef>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_engine_state.h"
#include "forms/form_place.h"
#include "table/dbf.h"

namespace {

// The buffer of names that no form has.
std::string& no_field_buffer() {
  // One buffer serves the whole program: a returned reference stays valid, but the next failed
  // look-up overwrites what it holds.
  static std::string buffer;
  return buffer;
}

// The field's width-sized text: cut or padded with blanks to its FD.
std::string& fit_to_width(std::string& value, int width) { return PADR(value, width < 0 ? 0 : width, ' '); }

// The table field's value for field i, fitted to its data width.
void load_from_table(frm_rec* form, int i, std::string& value) {
  // An empty FT is passed as a blank, which fld_get leaves as stored. Fitting follows the
  // conversion because separators lengthen the value: six date digits become eight characters, so
  // FD has to count the separators too.
  fld_get(frm_item(form, SL_FT, i).empty() ? ' ' : frm_item(form, SL_FT, i)[0], frm_item(form, SL_FN, i), value);
  fit_to_width(value, frm_num(form, SL_FD, i));
}

// Draws FL characters of field i's value at row, column FC, in the current colour.
void draw_value(const frm_rec* form, int i, int row) {
  // Works on a copy, so cutting to FL leaves the buffer at its full FD: with FD 30 and FL 20 the
  // first 20 characters are shown.
  std::string shown = frm_item(form, SL_VAL, i);
  const int len = frm_num(form, SL_FL, i);
  PADR(shown, len < 0 ? 0 : len, ' ');
  says(row, frm_num(form, SL_FC, i), shown, static_cast<int>(shown.size()));
}

}  // namespace

int fld_num(const frm_rec* form, std::string_view name) {
  const int n = frm_nfields(form);
  // With duplicate names the lowest number wins.
  for (int i = 1; i <= n; ++i)
    if (stricmpb(frm_item(form, SL_FN, i), name) == 0) return i;
  return -1;
}

std::string& fld_val(frm_rec* form, std::string_view name) {
  const int i = fld_num(form, name);
  std::string& none = no_field_buffer();
  if (i < 0) {
    dstr msg;
    says(23, 0, STRSET(msg, "Нет поля "_cp, name), 4096);
    inkey(0);
    // Refilled at every failed call, because a caller may have written through an earlier
    // reference.
    none.assign(80, ' ');
    return none;
  }
  std::string* value = frm_item_ref(form, SL_VAL, i);
  if (value != nullptr) return *value;
  none.clear();
  return none;
}

std::string& fld_get(char type, std::string_view field, std::string& buf) {
  buf = Getfld(field, 0);
  switch (upch(type)) {
    case 'D': datsep6(buf, '/'); break;
    case 'G': datsep8(buf, '/'); break;
    case 'T': mmyysep(buf, '.'); break;
    default: break;
  }
  return buf;
}

void frm_load(frm_rec* form, int s) {
  const int n = frm_nfields(form);
  const bool has_table = !tbl_name.empty();
  const bool has_records = has_table && Dbfcount() > 0;
  const bool current_record = has_records && Dbfrecno() > 0 && !Dbfeof();
  for (int i = 1; i <= n; ++i) {
    std::string* value = frm_item_ref(form, s, i);
    if (value == nullptr) continue;
    const int width = frm_num(form, SL_FD, i);
    const bool bound = frm_flag(form, SL_FB, i);
    const bool keeps = frm_flag(form, SL_FK, i);
    // With a table, a bound field needs a current record unless opt_one or mode 2 applies; without
    // a table, opt_one alone decides.
    const bool loadable = bound && (has_table ? (opt_one || current_record || ed_mode == 2) : opt_one != 0);
    if (loadable && ed_mode == 2) {
      if (in_paint) {
        value->assign(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
      } else {
        *value = frm_item(form, SL_QRY, i);
        fit_to_width(*value, width);
      }
    } else if (loadable) {
      // On a multi-row page the same buffers serve row after row, so painting loads them even
      // while frm_modified is set. In the cases after this one a set frm_modified leaves the
      // buffer alone, so typed values survive a reload.
      if (in_paint && pg_rows > 1)
        load_from_table(form, i, *value);
      else if (!frm_modified && (ed_mode != 0 || keeps))
        load_from_table(form, i, *value);
      else if (!frm_modified && opt_clear)
        value->assign(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    } else if (keeps && bound && !in_paint && has_records) {
      // Reached when no record is current, for example at the end of the table. has_records keeps
      // an empty table from being read.
      load_from_table(form, i, *value);
    } else if (!frm_modified && opt_clear) {
      // Unbound fields end here as well. With opt_clear 0 the buffer keeps its former text, so a
      // new record starts from the previous values.
      value->assign(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    }
  }
}

void frm_show(frm_rec* form) {
  const std::string kept = setcolor("");
  setcolor(clr_rows);
  const int n = frm_nfields(form);
  for (int i = 1; i <= n; ++i) {
    std::string* value = frm_item_ref(form, SL_VAL, i);
    if (value != nullptr) {
      const int width = frm_num(form, SL_FD, i);
      // A negative width is taken as 0; cast to size_t it would ask for an enormous string. Hidden
      // fields are blanked too, since this comes before the FW test.
      value->assign(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    }
    if (!frm_flag(form, SL_FW, i)) continue;
    if (frm_flag(form, SL_FM, i)) {
      draw_value(form, i, frm_num(form, SL_FS, i));
      continue;
    }
    if (frm_columnar) continue;  // the grid's columns, below
    // With FS 5, pg_step 2 and three rows, the blanks go to rows 5, 7 and 9.
    for (int r = 0; r < pg_rows; ++r) draw_value(form, i, frm_num(form, SL_FS, i) + r * pg_step);
  }
  // A grid has no FC column: its fields stand in the columns the painting
  // gives them, on the grid's rows.
  if (frm_columnar) {
    for (int r = 0; r < pg_rows; ++r) {
      int col = pg_left;
      for (int i = 1; i <= n; ++i) {
        // Tested before the grid limit, so a field scrolled off to the left cannot end the row.
        if (!takes_column(form, i)) continue;
        if (grid_stops_at(form, i, col)) break;
        ::draw_value(frm_item(form, SL_VAL, i), {r * pg_step + pg_top, r * pg_step + pg_top, col,
                                                 frm_num(form, SL_FL, i)});
        // The heading, not FL, sets the spacing: from column 2, a heading of 6 characters puts the
        // next field at column 9.
        col += static_cast<int>(field_heading(form, i).size()) + 1;
      }
    }
  }
  setcolor(kept);
}

int showfld(frm_rec* form, std::initializer_list<std::string_view> names) {
  const std::string kept = setcolor("");
  setcolor(clr_cur);
  int last = 0;
  for (std::string_view name : names) {
    last = fld_num(form, name);
    if (last < 0 || !frm_flag(form, SL_FW, last)) continue;
    const int fs = frm_num(form, SL_FS, last);
    // frm_row counts from 1, hence the subtraction: FS 4 on page row 3 with pg_step 1 is drawn at
    // row 6.
    draw_value(form, last, frm_flag(form, SL_FM, last) ? fs : fs + (frm_row - 1) * pg_step);
  }
  setcolor(kept);
  return last;
}
