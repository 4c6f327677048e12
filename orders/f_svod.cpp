// The month's list of group work orders: the command, its record hook and
// its key hook.
#include <string>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "orders/common/period.h"
#include "orders/common/texts.h"
#include "orders/order_copy.h"
#include "orders/itnac_rows.h"
#include "orders/orders.h"
#include "orders/wage_calc.h"
#include "table/dbf.h"

namespace {

constexpr int kOrderFields = 6;  // Nameu, Uch, Brig, Tnar, NGraf, Ffzp
constexpr int kListTop = 5;
constexpr int kListBottom = 21;
constexpr int kTaken = 10;

// F2 made the record on the current row a heading row (a new record counts
// as one only then); reset when a heading row becomes current.
bool f2_heading = false;
// The field that was current on the last order row.
int order_field = 1;

bool is_blank(const std::string& v) { return v.find_first_not_of(' ') == std::string::npos; }

bool heading_mark(frm_rec* form) {
  const std::string& kodp = fld_val(form, "Kodp");
  return !is_blank(kodp) && atoin(kodp) != 0;
}

// Shows and lets enter Nzag alone (heading) or the first six fields (order).
void set_row_fields(frm_rec* form, bool heading) {
  const int nzag = fld_num(form, "Nzag");
  for (int i = 1; i <= frm_nfields(form); ++i) {
    const bool on = heading ? i == nzag : i <= kOrderFields;
    frm_set_flag(form, SL_FW, i, on);
    frm_set_flag(form, SL_FE, i, on);
  }
}

bool current_row_is_heading(frm_rec* form) {
  const bool mark = heading_mark(form);
  return ed_mode == 0 ? mark && f2_heading : mark;
}

// The new record on screen has just been appended: it is edited as a
// stored record from now on, on the row where it stands.
void edit_appended_record() {
  if (ed_mode != 0) return;
  ed_mode = 1;
  if (page_top <= 0) {
    page_top = Dbfrecno();
    frm_row = 1;
  }
}

int key_f2(frm_rec* form) {
  std::string& kodp = fld_val(form, "Kodp");
  const bool heading = !heading_mark(form);
  kodp = heading ? "1" : " ";
  frm_modified = 1;
  if (frm_save(form) != 0) return kTaken;
  frm_modified = 0;
  edit_appended_record();
  clrline(frm_num(form, SL_FS, fld_num(form, "Nameu")) + (frm_row - 1) * pg_step);
  set_row_fields(form, heading);
  f2_heading = heading;
  cur_fld = static_cast<std::int16_t>(heading ? fld_num(form, "Nzag") : 1);
  if (!heading) order_field = 1;
  frm_repaint = 1;
  return kTaken;
}

// A blank record at the current position (after = false) or right after it.
int key_insert(frm_rec* form, bool after) {
  const bool typed = frm_modified;
  if (typed && frm_save(form) != 0) return kTaken;
  frm_modified = 0;
  if (ed_mode == 0) {
    // A new record: the row typed was just appended; with nothing typed a
    // blank record stands for it.
    if (!typed) {
      Dbfblank();
      Dbfappend();
    }
    edit_appended_record();
  }
  Dbfblank();
  put_new_record(after);
  f2_heading = false;
  cur_fld = 1;
  order_field = 1;
  frm_repaint = 1;
  return kTaken;
}

int key_delete(bool heading) {
  if (confirm("Вы хотите удалить наряд ?;; Нет ; Да ;"_cp, "", -1, -1) == 2) {
    // The order's pay goes with its row, so that the monthly calculation
    // no longer pays a deleted order.
    if (!heading) blank_order_pay(list_row_ign());
    last_key = static_cast<std::int16_t>(keycode("DR"));  // the engine deletes the row, unasked
    return 0;
  }
  last_key = 0;
  return kTaken;
}

}  // namespace

// A blank record (the buffer as it is) put at the current record (after =
// false) or right after it, or appended past the end; it is current.
void put_new_record(bool after) {
  const std::int32_t pos = Dbfrecno() + (after ? 1 : 0);
  if (pos > Dbflastrec()) Dbfappend();
  else Dbfinsert(pos);
  Dbfgoto(pos);
  if (after) {
    if (frm_row < pg_rows) ++frm_row;
    else ++page_top;
  }
  if (page_top <= 0) page_top = pos;
}

dstr order_path(int uch, int brig) { return mes_dir + "gn" + itosr(uch, 2, '0') + itosr(brig, 1, '0'); }

int f_svod(const dstr&) {
  setcolor("б/ч+"_cp);
  set_period_texts();
  f2_heading = false;
  order_field = 1;
  wwdbf("B:" + mes_dir + "fsprav" + ";F:fspravf;NK;NS0;NOCUR;NRSC;NOF9;" + ";HC=Б/Ч+,Б/Ч;"_cp, nullptr);
  return 0;
}

int pre_sv(frm_rec* form, M_ARRAY&, int&) {
  const int row = in_paint ? paint_row : frm_row;
  const bool heading = in_paint ? heading_mark(form) : current_row_is_heading(form);
  set_row_fields(form, heading);
  // The row is painted in its own colours: a heading yellow, an order row
  // white, the current order row red on white.
  const dstr colour = heading ? "Ж/Ч+"_cp : "Б/Ч"_cp;
  setcolor(colour);
  clrline(frm_num(form, SL_FS, fld_num(form, "Nameu")) + (row - 1) * pg_step);
  clr_rows = colour;
  if (in_paint) return 0;
  if (heading) {
    cur_fld = static_cast<std::int16_t>(fld_num(form, "Nzag"));
    f2_heading = false;
    clr_cur = "Ж/Ч+"_cp;
  } else {
    cur_fld = static_cast<std::int16_t>(order_field);
    clr_cur = "К/Б,Ч/Б"_cp;
  }
  return 0;
}

int key_sv(frm_rec* form, M_ARRAY&, int& verdict) {
  const bool heading = current_row_is_heading(form);
  if (!heading && cur_fld >= 1 && cur_fld <= kOrderFields) order_field = cur_fld;
  if (iskey("EQ") || iskey("CR") || iskey("AC")) {  // F8, F6, F10
    verdict = kTaken;
  } else if (iskey("PR")) {  // F7
    copy_order(atoin(Getfld("Uch", 0)), atoin(Getfld("Brig", 0)));
    verdict = kTaken;
  } else if (iskey("DZ")) {  // F5
    if (!heading) {
      newgnar();
      last_key = 0;
      frm_repaint = 1;
      verdict = kTaken;
    }
  } else if (iskey("NS") || iskey("PS")) {
    clrbox(kListTop, 0, kListBottom, 79);
    clr_rows = "Ч/Ч"_cp;
  } else if (iskey("OF") || iskey("IB")) {  // F4, Shift+F4
    verdict = key_insert(form, iskey("IB") != 0);
  } else if (iskey("CT")) {  // F2
    verdict = key_f2(form);
  } else if (iskey("DR")) {  // F9
    verdict = key_delete(heading);
  }
  return 0;
}
