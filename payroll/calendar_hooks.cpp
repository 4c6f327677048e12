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
#include "forms/day_columns.h"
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
  lay_out_days(form, fld_num(form, "Tab_n"), fld_num(form, "S01"), form_god, form_mes);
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
