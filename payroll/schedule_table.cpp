// Keys, scopes and day values of the schedules table.
#include "payroll/schedule_table.h"

#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "payroll/period.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_scope.h"

void graf_scope_month(int year, int month) {
  // The key is made from year and month alone, without Ngraf, so the scope takes in the month's
  // schedules whatever their number.
  const std::string scope = "grafik=" + graf_month_key(year, month);
  Ntxscope(scope.c_str());
}

void graf_open_month(int year, int month) {
  const std::string table = sprav_dir + "grafik";
  Dbfuse(table, table.c_str(), "God+Mes+Ngraf", 0);
  // Ntxscope is given no area name, so grafik has to be open and current before the scope is set.
  graf_scope_month(year, month);
}

int graf_weekday(int day, int month, int year) {
  // A four-digit year, so that no century pivot applies.
  return dow(itosr(day, 2, '0') + "/" + itosr(month, 2, '0') + "/" + itosr(year, 4, '0'));
}

day_kind graf_day_kind(std::string_view value) {
  const int whole = atoin(value);
  // Tested before the limit of 50: a worked holiday such as -8 is also below 50 and would pass as
  // a working day.
  if (whole < 0) return day_kind::holiday;
  return whole < 50 ? day_kind::work : day_kind::off;
}

std::string graf_day_text(std::string_view amount) {
  std::string out(amount);
  return szfmt(out, 6, 2, ".");
}
