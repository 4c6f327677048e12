// The day marks of the timesheet and of the group work orders: the days an
// absence covers, the recounts of a timesheet record and of an order row, the
// month's schedule lists, and the carrying of an employee's absence codes into
// the timesheet and every order.
#include <algorithm>
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/money.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/message_box.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"

dstr form_mes;
dstr form_god;
M_ARRAY graf_days;
M_ARRAY graf_evening;
M_ARRAY graf_night;
M_ARRAY snej_sh;
M_ARRAY snej_kod;

namespace {

// Year * 100 + month of a stored date YYYYMMDD, and its day.
int year_month(std::string_view date) {
  return atoin(date.substr(0, std::min<std::size_t>(4, date.size()))) * 100 + atoin(date.size() > 4 ? date.substr(4, 2) : "");
}
int day_of(std::string_view date) { return atoin(date.size() > 6 ? date.substr(6, 2) : ""); }

int magnitude(int v) { return v < 0 ? -v : v; }

// The amount formatted to the current table's field num, "." as the point.
std::string as_field(int num, std::string_view amount) {
  Getfld("", num);
  std::string t(amount);
  szfmt(t, db_fwidth, db_fdec, ".");
  return t;
}

void put_amount(int num, std::string_view amount) { Putfld("", num, as_field(num, amount)); }

void put_named(std::string_view name, std::string_view amount) { put_amount(Fldnum(name), amount); }

// Value d (element 10 + d) of a split schedule element; "" past its end.
std::string day_value(const M_ARRAY& parts, int d) {
  const int i = kGrafFirstDay - 1 + d;
  return i <= M_ALEN(parts) ? parts[i] : std::string();
}

// The split element of graf_days for a schedule number: its own, or the
// first one when the month has no such schedule; none when the lists are empty.
M_ARRAY schedule_for(int ngraf) {
  M_ARRAY parts;
  if (M_ALEN(graf_days) < 1) return parts;
  const int i = graf_list_find(ngraf);
  M_SPLIT(graf_days[i > 0 ? i : 1], parts, '*');
  return parts;
}

// The 31 day fields from first on take the employee's codes: a day with a
// code gets it; a day without one that carries an absence code gets the
// schedule's value back (when the month has schedules); other days stay.
void replace_days(int first, const M_ARRAY& codes, const M_ARRAY& schedule) {
  for (int d = 1; d <= 31; ++d) {
    const int num = first + d - 1;
    const std::string& code = d <= M_ALEN(codes) ? codes[d] : std::string();
    if (!szempty(code))
      put_amount(num, code);
    else if (magnitude(day_mark(Getfld("", num))) > 50 && M_ALEN(schedule) > 0)
      put_amount(num, day_value(schedule, d));
  }
  Dbfwrite();
}

const char* const kLeading[] = {"Ngraf", "Typ", "Nsm", "Kdsm", "Tarif", "Sasy", "Vecher", "Sm2s", "Prs", "Pgraf"};

// The ten leading fields and the 31 day fields from group letter on of the
// current schedule, each as stored and followed by "*".
std::string schedule_element(char group) {
  std::string e;
  for (const char* name : kLeading) e += std::string(Getfld(name, 0)) + "*";
  const int first = Fldnum(std::string(1, group) + "1");
  for (int d = 0; d < 31; ++d) e += std::string(Getfld("", first + d)) + "*";
  return e;
}

}  // namespace

day_span absence_days(std::string_view datn, std::string_view datk) {
  const int month = cur_god * 100 + cur_mes;
  const int from = year_month(datn), to = year_month(datk);
  if (to < month || from > month) return {};
  return {from < month ? 1 : day_of(datn), to > month ? 31 : day_of(datk)};
}

int day_mark(std::string_view text) { return atoin(text); }

std::string hours_text(std::string_view field) {
  std::string t(field);
  alltrim(t);
  if (!t.empty() && t[0] == '-') t[0] = ' ';
  return t;
}

void graf_lists_free() { M_AFREES(graf_days, graf_evening, graf_night); }

void graf_lists_load() {
  T_obl* const current = cur_area;
  graf_lists_free();
  M_ASIZE(graf_days, 0);
  M_ASIZE(graf_evening, 0);
  M_ASIZE(graf_night, 0);
  graf_open_month(cur_god, cur_mes);
  for (; !Dbfeof(); Ntxskip(1)) {
    M_AADD(graf_days, schedule_element('S'));
    M_AADD(graf_evening, schedule_element('V'));
    M_AADD(graf_night, schedule_element('N'));
  }
  Dbf_close(nullptr);
  Dbfselect_area(current);
}

int graf_list_find(int ngraf) {
  for (int i = 1; i <= M_ALEN(graf_days); ++i)
    if (atoin(graf_days[i]) == ngraf) return i;
  return 0;
}

std::string graf_day_value(int ngraf, int d) { return day_value(schedule_for(ngraf), d); }

void tabsum(frm_rec* form) {
  const int n = mdays(god_text, mes_text);
  const int first = Fldnum("S01");
  std::string hours;
  int days = 0;
  for (int d = 1; d <= n; ++d) {
    const char* field = Getfld("", first + d - 1);
    const int v = magnitude(day_mark(field));
    if (v >= 50) continue;
    szplus(hours, hours_text(field));
    if (v != 0) ++days;
  }
  const std::string fch = as_field(Fldnum("Fch"), hours);
  const std::string fdni = as_field(Fldnum("Fdni"), itostr(days));
  Putfld("Fch", 0, fch);
  Putfld("Fdni", 0, fdni);
  Dbfwrite();
  if (form == nullptr) return;
  if (fld_num(form, "Fch") > 0) fld_val(form, "Fch") = fch;
  if (fld_num(form, "Fdni") > 0) fld_val(form, "Fdni") = fdni;
  frm_modified = 1;
  frm_save(form);
}

void narsum() {
  const int n = mdays(god_text, mes_text);
  const int first = Fldnum("C1");
  M_ARRAY evening, night;
  const int g = graf_list_find(atoin(Getfld("Graf", 0)));
  if (g > 0) {
    M_SPLIT(graf_evening[g], evening, '*');
    M_SPLIT(graf_night[g], night, '*');
  }
  std::string worked, eve, nig, holiday;
  for (int d = 1; d <= n; ++d) {
    const char* field = Getfld("", first + d - 1);
    const int m = day_mark(field);
    const int v = magnitude(m);
    if (v >= 50) continue;
    // Hours worked on a holiday count among the hours worked as well.
    szplus(worked, hours_text(field));
    if (m < 0) szplus(holiday, hours_text(field));
    if (v == 0 || g == 0) continue;
    const std::string e = day_value(evening, d), h = day_value(night, d);
    if (!szempty(e)) szplus(eve, e);
    if (!szempty(h)) szplus(nig, h);
  }
  put_named("C102F", worked);
  put_named("C280", eve);
  put_named("C282", nig);
  put_named("C228", holiday);
  Dbfwrite();
}

void otm_zam(std::string_view number, const M_ARRAY& codes) {
  T_obl* const current = cur_area;
  const std::string timesheet = std::string(mes_dir) + "tabwyx";
  const std::string index = timesheet + "t";
  Dbfuse(timesheet, index.c_str(), "Tab_n", 0);
  if (Ntxfind(number, 1) == 1) {
    replace_days(Fldnum("S01"), codes, schedule_for(atoin(Getfld("Ngraf", 0))));
    tabsum(nullptr);
  }
  Dbf_close(nullptr);

  msg_line("Минуточку...Замена в групповых нарядах..."_cp, 1, "Б/Ч+"_cp, 0, 0);
  Dbfselect_area(current);
  const std::string list = std::string(mes_dir) + "fsprav";
  Dbfuse(list, nullptr, nullptr, 0);
  T_obl* const orders = cur_area;
  const std::string key(number);
  // The order rows name the order files; heading rows (Kodp set) name none.
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (!szempty(Getfld("Kodp", 0))) continue;
    const int uch = atoin(Getfld("Uch", 0));
    const std::string brig = Getfld("Brig", 0);
    const std::string file = std::string(mes_dir) + "gn" + itosr(uch, 2, '0') +
                             itosr(atoin(brig), static_cast<int>(brig.size()), '0');
    if (!fexist(file + ".dbf")) continue;
    Dbfuse(file, file.c_str(), "Tn", 0);
    Ntxseek(key.c_str(), nullptr);
    for (; !Dbfeof(); Ntxskip(1)) {
      replace_days(Fldnum("C1"), codes, schedule_for(atoin(Getfld("Graf", 0))));
      narsum();
    }
    Dbf_close(nullptr);
    Dbfselect_area(orders);
  }
  Dbf_close(nullptr);
  Dbfselect_area(current);
  msg_line("", 1, "", 0, 1);
}
