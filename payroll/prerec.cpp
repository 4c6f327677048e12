// The record trigger of several forms: defaults of a new vacation record,
// the employee of a tax base record, and the captions of the month columns
// of the bases and protocols.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "payroll/calc_params.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "payroll/vacation_pay.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"

// Fills in form fields when a record is taken up, choosing the work by the form name in word 2 of
// the trigger's call. Some forms get defaults or an employee looked up in the cards; those with
// month columns get captions counted back from the period of processing, and two of them also a
// line painted directly on the screen. The verdict stays 0 on every path, so the trigger itself
// never refuses a record.
std::int16_t Idotp = 0;
std::int16_t Ipotp = 0;
std::int16_t Ikotp = 0;

namespace {

// A blank form field gets the text.
void default_value(frm_rec* form, std::string_view name, std::string_view text) {
  // A field the form lacks is passed over, and one already filled keeps its value, so repeated
  // calls do not overwrite what was entered.
  const int i = fld_num(form, name);
  if (i > 0 && szempty(frm_item(form, SL_VAL, i))) builtin_set_value(form, i, text);
}

void rotp_defaults(frm_rec* form) {
  default_value(form, "Kolmes", "12");
  default_value(form, "Mesr", itosr(cur_mes, 2, '0'));
  default_value(form, "Bo1", vacation_kind(iud.Iotp));
  default_value(form, "Bo2", vacation_kind(Idotp));
  default_value(form, "Bo3", vacation_kind(Ipotp));
  default_value(form, "Bo4", vacation_kind(Ikotp));
}

// The employee of the tax base record from the card of its key.
void bnalog_employee(frm_rec* form) {
  if (kart1_area.empty() || fld_num(form, "Klus") <= 0) return;
  T_obl* current = cur_area;
  if (Dbfselect(kart1_area) == nullptr) return;
  // This is a reference into the form, so the assignment below changes the field itself. The key
  // is right-aligned with zeros to the field's width: "42" in six characters becomes "000042", the
  // form in which it is sought.
  std::string& klus = fld_val(form, "Klus");
  const std::size_t width = klus.size();
  std::string key = klus;
  alltrim(key);
  if (key.size() < width) key.insert(0, width - key.size(), '0');
  klus = key;
  // Without a matching card the three fields keep what they had.
  if (Ntxfind(key, 1) == 1) {
    builtin_set_value(form, fld_num(form, "Zex"), Getfld("Zex", 0));
    builtin_set_value(form, fld_num(form, "Tn"), Getfld("Tab_n", 0));
    builtin_set_value(form, fld_num(form, "Fio"), Getfld("Fio", 0));
  }
  Dbfselect_area(current);
}

// The employee's number and name above the first month column.
void employee_line(frm_rec* form, std::string_view field, int rows_above) {
  const int i = fld_num(form, field);
  if (i <= 0) return;
  const field_place at = current_place(form, i);
  const std::string keep = setcolor("Ж/Ч+"_cp);
  // The number has 9 columns before the name's leading blank overwrites the rest: with the field
  // at column 40 they start at 16 and 25. Both texts come from the globals Tab_n and Fio, not from
  // the form.
  says(at.row - rows_above, at.col - 24, std::string(Tab_n) + " ", 4096);
  says(at.row - rows_above, at.col - 15, " " + std::string(Fio), 4096);
  setcolor(keep);
}

}  // namespace

std::string month_caption(int back, int mes, int god) {
  int m = mes - back;
  int y = god;
  // Repeats for spans over a year: 3 months back from February 1996 gives -1, then 11 of 1995; 24
  // back from May 1996 takes two turns to May 1994.
  while (m < 1) {
    m += 12;
    --y;
  }
  dstr name = monname(m);
  return std::string(PADR(name, 10, ' ')) + itosr(y, 4, '0');
}

int prerec(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  if (stricmpb(name, "per") == 0) {
    // Set on every call, whatever the field held, unlike the defaults of "rotp".
    builtin_set_value(form, fld_num(form, "Pper"), "1");
    return 0;
  }
  if (stricmpb(name, "rotp") == 0) {
    if (!in_paint) rotp_defaults(form);
    return 0;
  }
  if (stricmpb(name, "bnalog") == 0) bnalog_employee(form);
  const bool captions = stricmpb(name, "botp") == 0 || stricmpb(name, "uotp") == 0 ||
                        stricmpb(name, "ubol") == 0 || stricmpb(name, "bnalog") == 0;
  if (captions) {
    const int n = atoin(builtin_word(words, 3));
    // The captions go by position into the n fields from Mes01 on, so these must stay consecutive
    // in the form. The oldest comes first and the current month is left out: with n = 12 in May
    // 1996 they run from May 1995 to April 1996.
    const int first = fld_num(form, "Mes01");
    for (int k = 0; first > 0 && k < n && first + k <= frm_nfields(form); ++k)
      builtin_set_value(form, first + k, month_caption(n - k, cur_mes, cur_god));
  }
  if (stricmpb(name, "uotp") == 0) employee_line(form, "S01", 3);
  if (stricmpb(name, "ubol") == 0) employee_line(form, "S00b", 2);
  return 0;
}
