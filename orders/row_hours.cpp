#include "orders/row_hours.h"

#include <cstdlib>
#include <string>

#include "base/dates.h"
#include "base/money.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "orders/common/period.h"
#include "orders/schedules.h"
#include "table/dbf.h"

namespace {

const char* const kTotals[] = {"C102F", "C280", "C282", "C228"};

struct row_sums {
  std::string hours[4];  // in the order of kTotals
};

// The sums of the current record's day marks, day d read from field
// C(d + shift); evening and night hours from schedule no (0: none).
row_sums count(int shift, int no) {
  row_sums s;
  std::string& worked = s.hours[0];
  std::string& evening = s.hours[1];
  std::string& night = s.hours[2];
  std::string& holiday = s.hours[3];
  const int days = mdays(god_text, mes_text);
  for (int d = 1; d <= days && d + shift <= 31; ++d) {
    std::string mark = Getfld("C" + std::to_string(d + shift), 0);
    const int m = mark_magnitude(mark);
    if (m >= 50) continue;
    // A minus anywhere before the amount marks holiday hours, also below
    // one hour ("-0.50"), whose whole part reads 0.
    const std::size_t minus = mark.find('-');
    if (minus != std::string::npos) {
      mark[minus] = ' ';
      szplus(holiday, mark);
    }
    szplus(worked, mark);
    if (m < 1 || no == 0) continue;
    const std::string e = graf_item(graf_evening, no, kGrafFirstDay + d - 1);
    if (!szempty(e)) szplus(evening, e);
    const std::string n = graf_item(graf_night, no, kGrafFirstDay + d - 1);
    if (!szempty(n)) szplus(night, n);
  }
  return s;
}

// The sums into the row's fields, and the row written.
void write_sums(const row_sums& s) {
  for (int k = 0; k < 4; ++k) put_amount(kTotals[k], s.hours[k]);
  Dbfwrite();
}

}  // namespace

int mark_magnitude(std::string_view mark) { return std::abs(atoin(mark)); }

void put_amount(std::string_view field, std::string_view amount) {
  if (Fldnum(field) == 0) return;
  std::string text(amount);
  szfmt(text, db_fwidth, db_fdec, ".");
  Putfld(field, 0, text);
}

std::string field_value(std::string_view field) {
  if (Fldnum(field) == 0) return {};
  std::string v = Getfld(field, 0);
  alltrim(v);
  return v;
}

void gnarsum(frm_rec* form) {
  const row_sums s = count(0, graf_find(Getfld("Graf", 0)));
  write_sums(s);
  if (form == nullptr) return;
  for (const char* name : kTotals) {
    const int i = fld_num(form, name);
    if (i > 0 && Fldnum(name) > 0) builtin_set_value(form, i, Getfld(name, 0));
  }
  frm_modified = 1;
  frm_save(form);
}

void gnarsum_t(frm_rec* form) {
  const int kdsm = atoin(graf_item(graf_days, graf_cur_no, 4));
  const row_sums s = count(kdsm < 0 ? -kdsm : 0, graf_cur_no);
  write_sums(s);
  frm_modified = 0;
  if (form == nullptr) return;
  for (int k = 0; k < 4; ++k) {
    const int i = fld_num(form, kTotals[k]);
    if (i < 1) continue;
    std::string text = s.hours[k];
    szfmt(text, frm_num(form, SL_FD, i), frm_num(form, SL_FP, i), ".");
    builtin_set_value(form, i, text);
  }
}
