// The totals of one schedule, counted from its day fields.
#include <string>

#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "forms/form_fields.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "payroll/schedules.h"
#include "table/dbf.h"

namespace {

// The amount without its sign.
std::string magnitude(std::string_view text) {
  std::string a;
  szplus(a, text);
  if (!a.empty() && a[0] == '-') a.erase(0, 1);
  return a;
}

// Stores a total into the table field and the form value of that name,
// right-aligned in the field's width (without decimals when whole); zero is
// stored as blanks.
void put_total(frm_rec* form, std::string_view name, const std::string& amount, bool whole) {
  Fldnum(name);
  std::string text = amount;
  szfmt(text, db_fwidth, whole ? 0 : db_fdec, ".");
  Putfld(name, 0, text);
  std::string& value = fld_val(form, name);
  text.resize(value.size(), ' ');
  value = text;
}

}  // namespace

void grafsum(frm_rec* form) {
  std::string days, hours, evening, evening_days, night, night_days, holiday, holiday_days;
  const int last = mdays(god_text, mes_text);
  const int s1 = Fldnum("S1"), v1 = Fldnum("V1"), n1 = Fldnum("N1");
  for (int d = 1; d <= last; ++d) {
    const std::string s = Getfld("", s1 + d - 1);
    const int whole = atoin(s);
    if (whole < 0 && -whole < 50) {
      const std::string h = magnitude(s);
      szplus(holiday_days, "1");
      szplus(holiday, h);
      szplus(days, "1");
      szplus(hours, h);
    } else if (whole >= 0 && whole <= 49) {
      szplus(days, "1");
      szplus(hours, s);
    }
    const std::string n = Getfld("", n1 + d - 1);
    if (!szempty(n)) {
      szplus(night_days, "1");
      szplus(night, n);
    }
    const std::string v = Getfld("", v1 + d - 1);
    if (!szempty(v)) {
      szplus(evening_days, "1");
      szplus(evening, v);
    }
  }
  put_total(form, "Dni", days, true);
  put_total(form, "Sasy", hours, false);
  put_total(form, "Vecher", evening, false);
  put_total(form, "Vechd", evening_days, false);
  put_total(form, "Sm2s", night, false);
  put_total(form, "Sm2d", night_days, true);
  put_total(form, "Prs", holiday, false);
  put_total(form, "Prd", holiday_days, true);
  Dbfwrite();
  showfld(form, {"Dni", "Sasy", "Vechd", "Vecher", "Sm2d", "Sm2s", "Prd", "Prs"});
}
