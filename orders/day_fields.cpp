// The day fields of an order page: their triggers, the marks typed as short
// codes, and the symbols of a page that shows them.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/trigger.h"
#include "orders/common/period.h"
#include "orders/row_hooks.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "table/dbf.h"

namespace {

int month_days() { return mdays(god_text, mes_text); }

// Makes a per-field trigger list hold an item for every field.
void size_trigger_list(frm_rec* form, int s) {
  M_ARRAY* list = frm_list(form, s);
  if (list != nullptr && M_ALEN(*list) < frm_nfields(form)) M_ASIZE(*list, frm_nfields(form));
}

// The display code of a mark of 50 or more: 81 to 99 read as 59, 100 and
// above as 58.
int display_code(int m) {
  if (m >= 100) return 58;
  if (m >= 81) return 59;
  return m;
}

// The after-field step of a changed day cell i (day d). Returns false when
// the text names no mark (the beep given, the cursor to stay).
bool take_day(frm_rec* form, int i, int d) {
  std::string entered = frm_item(form, SL_VAL, i);
  alltrim(entered);
  const char c = entered.empty() ? ' ' : entered[0];
  const std::string tarif = graf_cur_no > 0 ? std::string(graf_cur[5]) : std::string();
  std::string mark;
  if (c == '-') {
    mark.clear();
  } else if (c == '+') {
    mark = tarif;
  } else {
    const int code = snej_code(entered);
    if (code == 0) {
      beep(700, 25);
      frm_modified = 0;
      return false;
    }
    mark = itostr(code);
  }
  const std::string field = "C" + std::to_string(d);
  put_amount(field, mark);
  builtin_set_value(form, i, day_symbol(Getfld(field, 0), tarif));
  builtin_draw_field(form, i, clr_cur, field_draw::display);
  gnarsum(form);
  return true;
}

}  // namespace

std::string day_symbol(std::string_view mark, std::string_view tarif) {
  if (szempty(mark)) return "-";
  const int m = mark_magnitude(mark);
  if (m >= 50) return snej_name(m);
  std::string hours(mark);
  for (char& ch : hours)
    if (ch == '-') ch = ' ';
  return szsravn(hours, tarif) < 0 ? "У"_cp : "+";
}

int key_st2(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  const int first = fld_num(form, "C1");
  if (first < 1) return 0;
  size_trigger_list(form, SL_FF);
  size_trigger_list(form, SL_FO);
  const int days = month_days();
  for (int k = 0; k < 31 && first + k <= frm_nfields(form); ++k) {
    const int i = first + k;
    if (std::string* ff = frm_item_ref(form, SL_FF, i)) *ff = "fldgr2";
    if (std::string* fo = frm_item_ref(form, SL_FO, i)) *fo = "fldgr2";
    if (k >= days) {
      frm_set_flag(form, SL_FE, i, false);
      frm_set_flag(form, SL_FW, i, false);
    }
  }
  return 0;
}

int fldgr2(frm_rec* form, M_ARRAY&, int& verdict) {
  const int first = fld_num(form, "C1");
  const int i = cur_fld;
  if (first < 1 || i < first || i > first + 30) return 0;
  if (in_ff) {
    verdict = day_skip ? 1 : 0;
    return 0;
  }
  verdict = 0;
  const int d = i - first + 1;
  bool changed = fld_changed != 0;
  if (iskey("CS")) {
    const std::string& name = frm_item(form, SL_FN, i);
    const std::string lookup = "sprav s_snej 5 24 22 78 Sh+Name sh=" + name + " " + name + "=sh 0 ' Справочник неявок '"_cp;
    // The built-in marks the form modified only when a code was chosen.
    const std::uint8_t kept = frm_modified;
    frm_modified = 0;
    int io = 0;
    call_trg(form, lookup, io);
    changed = frm_modified != 0;
    frm_modified = kept || changed ? 1 : 0;
    last_key = 0;
  }
  if (changed && !take_day(form, i, d)) {
    verdict = -1;
    return 0;
  }
  if ((iskey("MR") && d >= month_days()) || (iskey("ML") && d <= 1)) last_key = 0;
  return 0;
}

void prerecg_d(frm_rec* form) {
  const int first = fld_num(form, "C1");
  if (first < 1) return;
  const int days = month_days();
  for (int d = 1; d <= days && first + d - 1 <= frm_nfields(form); ++d) {
    const std::string mark = Getfld("C" + std::to_string(d), 0);
    const int m = mark_magnitude(mark);
    std::string shown;
    if (m >= 50) {
      shown = snej_name(display_code(m));
    } else if (szempty(mark)) {
      shown = "-";
    } else {
      const std::string planned = graf_cur_no > 0 ? std::string(graf_cur[kGrafFirstDay + d - 1]) : std::string();
      shown = szsravn(mark, planned) == 0 ? "+" : "У"_cp;
    }
    builtin_set_value(form, first + d - 1, shown);
  }
  if (!in_paint && !day_skip) {
    cur_fld = static_cast<std::int16_t>(first);
    ed_arrowexit = 1;
  } else {
    ed_arrowexit = 0;
  }
}
