// Checking and writing the current record, and testing it against the query.
//
// The value buffers hold every field as shown; dates go back to their
// stored digits on the way into the table (DD/MM/YY to YYMMDD, DD/MM/YYYY to
// YYYYMMDD, MM.YY to MMYY).
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/money.h"
#include "forms/form_editor.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/trigger.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

// The stored form of a shown value of type t.
std::string stored_value(char t, std::string v) {
  if (t == 'D') datsep6(v, 0);
  else if (t == 'G') datsep8(v, 0);
  else if (t == 'T') mmyysep(v, 0);
  return v;
}

// After a write that changed the current index's key: the page again from
// its first record in key order, the same row number current. A hook before
// the write (preins) may have moved the page's first record: then the page
// starts from the record it chose.
void reread_page() {
  if (L_ALEN(page_recs) < 1) return;
  L_ARRAY rows;
  L_ASIZE(rows, 0);
  Dbfgoto(page_top > 0 ? page_top : page_recs[1]);
  while (!Dbfeof() && L_ALEN(rows) < pg_rows) {
    L_AADD(rows, Dbfrecno());
    Ntxskip(1);
  }
  if (L_ALEN(rows) < 1) return;
  if (frm_row > L_ALEN(rows)) frm_row = static_cast<std::int16_t>(L_ALEN(rows));
  if (frm_row < 1) frm_row = 1;
  Dbfgoto(rows[frm_row]);
  page_recs = std::move(rows);
  frm_repaint = 1;
  key_changed = 0;
}

}  // namespace

int frm_save(frm_rec* form) {
  const int n = frm_nfields(form);
  for (int i = 1; i <= n; ++i) {
    if (frm_flag(form, SL_F0, i) && szempty(frm_item(form, SL_VAL, i))) {
      cur_fld = static_cast<std::int16_t>(i);
      msg_line("Обязателен ввод значения !!!"_cp, 1, "Б/Ч+"_cp, 0, 0);
      return opt_kesc ? 1 : -1;
    }
  }
  const bool table = !tbl_name.empty();
  if (ed_mode == 0 && table && cur_db != nullptr) Dbfblank();
  if (!frm_name.empty()) {
    int verdict = 0;
    if (form_event(form, "preins", frm_name, verdict) == 0 && verdict != 0) return 1;
  }
  if ((table || opt_one) && cur_db != nullptr) {
    for (int i = 1; i <= n; ++i) {
      if (!frm_flag(form, SL_FB, i)) continue;
      const std::string& name = frm_item(form, SL_FN, i);
      if (Fldnum(name) == 0) continue;
      Putfld(name, 0, stored_value(field_type(form, i), frm_item(form, SL_VAL, i)));
    }
    frm_written = 1;
    if (ed_mode != 0) {
      Dbfwrite();
      if (pg_rows > 1 && key_changed) reread_page();
    } else {
      Dbfappend();
    }
  }
  frm_modified = 0;
  return 0;
}

int frm_match(frm_rec* form) {
  if (tbl_name.empty() || ed_mode != 3 || cur_db == nullptr || Dbfeof()) return 1;
  const int n = frm_nfields(form);
  for (int i = 1; i <= n; ++i) {
    if (!frm_flag(form, SL_FB, i) || !frm_flag(form, SL_FA, i)) continue;
    std::string query = frm_item(form, SL_QRY, i);
    if (szempty(query)) continue;
    const std::string& name = frm_item(form, SL_FN, i);
    if (Fldnum(name) == 0) continue;
    const std::string value = Getfld(name, 0);
    const char t = field_type(form, i);
    bool ok;
    if (t == 'N') {
      ok = szsravn(value, query) == 0;
    } else if (t == 'D' || t == 'G') {
      ok = szsravn(value, stored_value(t, query)) == 0;
    } else {
      ok = strfind(value, rtrim(query), 0) != 0;
    }
    if (!ok) return 0;
  }
  return 1;
}
