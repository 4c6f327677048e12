// The calendar of a timesheet record (form "cfaktb"): the days laid out by
// weeks, Monday at the top, and the days of an absence shown by the short
// name of their code and kept from entry; and the hook `rastab`.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "payroll/period.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

// The short name shown for a mark of 50 or more: the first two letters of its
// code's `Sh`, "??" for a code that s_snej does not hold.
std::string code_cell(int mark, int width) {
  std::string cell = "??";
  for (int i = 1; i <= M_ALEN(snej_kod); ++i) {
    if (atoin(snej_kod[i]) != mark) continue;
    cell = substrb(snej_sh[i], 1, 2);
    break;
  }
  cell.resize(static_cast<std::size_t>(width < 2 ? 2 : width), ' ');
  return cell;
}

void day_cells(frm_rec* form) {
  const int n = mdays(form_god, form_mes);
  const int table_s01 = Fldnum("S01");
  const int s01 = fld_num(form, "S01");
  if (table_s01 == 0 || s01 < 1) return;
  for (int d = 1; d <= n; ++d) {
    const int m = day_mark(Getfld("", table_s01 + d - 1));
    if (m < 50) continue;
    const int i = s01 + d - 1;
    builtin_set_value(form, i, code_cell(m, frm_num(form, SL_FD, i)));
    frm_set_flag(form, SL_FM, i, true);
    frm_set_flag(form, SL_FJ, i, true);
    frm_set_flag(form, SL_FB, i, false);
    frm_set_flag(form, SL_FE, i, false);
  }
}

void calendar_layout(frm_rec* form) {
  const int tab_n = fld_num(form, "Tab_n");
  const int s01 = fld_num(form, "S01");
  if (tab_n < 1 || s01 < 1) return;
  const int r0 = frm_num(form, SL_FS, tab_n) + 2;
  const int w = dow("01/" + std::string(form_mes) + "/" + substrb(form_god, 3, 2));
  int row = w == 0 ? r0 + 6 : r0 + w - 1;
  int col = frm_num(form, SL_FC, s01) - 2;
  const int n = mdays(form_god, form_mes);
  const std::string keep = setcolor("К/Ч"_cp);
  for (int d = 1; d <= 31; ++d) {
    const int i = s01 + d - 1;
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

}  // namespace

int prerecg(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& what = builtin_word(words, 2);
  if (stricmpb(what, "cfakt") == 0)
    day_cells(form);
  else if (stricmpb(what, "st_cfaktb") == 0)
    calendar_layout(form);
  return 0;
}

int rastab(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  if (cur_db == nullptr) return 0;
  const std::int32_t keep = Dbfrecno();
  Ntxtop();
  std::string product;
  szmul(Getfld("Summn", 0), fld_val(form, "Klmn"), product);
  work_buf = product;
  Fldnum("Summn");
  szfmt(product, db_fwidth, db_fdec, ".");
  builtin_set_value(form, fld_num(form, "Summn"), product);
  frm_modified = 1;
  Dbfgoto(keep);
  Dbfread();
  return 0;
}
