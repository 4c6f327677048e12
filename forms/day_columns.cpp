// The days of a month laid out as a calendar in a form.
#include "forms/day_columns.h"

#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/screen.h"
#include "forms/form_record.h"

void lay_out_days(frm_rec* form, int top_field, int first_day, std::string_view year, std::string_view month) {
  if (top_field < 1 || first_day < 1) return;
  const int r0 = frm_num(form, SL_FS, top_field) + 2;
  const int w = dow("01/" + std::string(month) + "/" + substrb(year, 3, 2));
  int row = w == 0 ? r0 + 6 : r0 + w - 1;
  int col = frm_num(form, SL_FC, first_day) - 2;
  const int n = mdays(year, month);
  const std::string keep = setcolor("К/Ч"_cp);
  for (int d = 1; d <= 31 && first_day + d - 1 <= frm_nfields(form); ++d) {
    const int i = first_day + d - 1;
    if (d <= n) {
      says(row, col, itosr(d, 2, '0'), 2);
      frm_set_num(form, SL_FS, i, row);
      frm_set_num(form, SL_F2, i, row);
      frm_set_num(form, SL_FC, i, col + 3);
    } else {
      frm_set_flag(form, SL_FW, i, false);
      frm_set_flag(form, SL_FE, i, false);
      frm_set_flag(form, SL_FM, i, true);
    }
    if (++row > r0 + 6) {
      row = r0;
      col += 9;
    }
  }
  setcolor(keep);
}
