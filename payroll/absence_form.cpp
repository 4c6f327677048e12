// The absences of the month: the menu command that opens them, and the hooks
// of their form that check an absence before it is written and carry every
// change of an employee's absences into the timesheet and the work orders.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "base/field_editor.h"
#include "forms/builtin_common.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

namespace {

// The hook's refusal: the message, the cursor on the field to mend.
int refuse(frm_rec* form, std::string_view message, std::string_view field) {
  builtin_message(message);
  cur_fld = static_cast<std::int16_t>(fld_num(form, field));
  return -1;
}

std::string stored_date(const std::string& shown) {
  dstr d;
  dat2dbf(shown, d);
  return d;
}

// 1 when a stored date lies in the month of processing (its year included).
bool in_month(const std::string& date) {
  return atoin(substrb(date, 1, 4)) == cur_god && atoin(substrb(date, 5, 2)) == cur_mes;
}

struct AbsenceCode {
  std::string kod, protp, vos;  // kod empty: no such absence
};

// The code of a short name in s_snej, searched from its first record. The
// days off (50, 51) are marks of the schedules, not absences: not found.
AbsenceCode find_code(std::string_view sh) {
  AbsenceCode code;
  Dbfuse(std::string(sprav_dir) + "s_snej", nullptr, nullptr, 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (stricmpb(Getfld("Sh", 0), sh) != 0) continue;
    const int kod = atoin(Getfld("Kod", 0));
    if (kod != 50 && kod != 51) code = {Getfld("Kod", 0), Getfld("Protp", 0), Getfld("Vos", 0)};
    break;
  }
  Dbf_close(nullptr);
  return code;
}

// The hours of the timesheet on the days of a class-3 absence: the magnitudes
// of the marks below 50; a day that already carries this absence's own code
// (the absence written before) counts the schedule's hours of that day.
std::string timesheet_hours(std::string_view tn, const day_span& span, int kod) {
  std::string sum;
  const std::string timesheet = std::string(mes_dir) + "tabwyx";
  const std::string index = timesheet + "t";
  Dbfuse(timesheet, index.c_str(), "Tab_n", 0);
  if (Ntxfind(tn, 1) == 1) {
    const int s01 = Fldnum("S01");
    const int ngraf = atoin(Getfld("Ngraf", 0));
    for (int d = span.first; d <= span.last; ++d) {
      std::string value = Getfld("", s01 + d - 1);
      if (day_mark(value) == kod) value = graf_day_value(ngraf, d);
      const int m = day_mark(value);
      if (m >= 50 || m <= -50) continue;
      szplus(sum, hours_text(value));
    }
  }
  Dbf_close(nullptr);
  return sum;
}

// The employee's day codes: own (when given) first, then every absence of
// the table with the personnel number tn but the record skip, record after
// record, each on its days of the month. The form's own area is not moved:
// the table is walked in an area of its own.
M_ARRAY employee_codes(int tn, std::int32_t skip, const day_span& own, const std::string& own_kod) {
  M_ARRAY codes = M_ANEW(31, 2);
  for (int d = own.first; d <= own.last; ++d) codes[d] = own_kod;
  T_obl* const form_area = cur_area;
  if (form_area == nullptr) return codes;
  Dbfuse(form_area->db->name, nullptr, nullptr, 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (Dbfrecno() == skip || atoin(Getfld("Tn", 0)) != tn) continue;
    const day_span span = absence_days(Getfld("Datn", 0), Getfld("Datk", 0));
    const std::string kod = Getfld("Kod", 0);
    for (int d = span.first; d <= span.last; ++d) codes[d] = kod;
  }
  Dbf_close(nullptr);
  Dbfselect_area(form_area);
  return codes;
}

// The form's personnel number zero-filled to its width.
std::string form_number(frm_rec* form) {
  const int width = frm_num(form, SL_FD, fld_num(form, "Tn"));
  return itosr(atoin(fld_val(form, "Tn")), width, '0');
}

}  // namespace

int preins_boplat(frm_rec* form) {
  if (iskey("ES")) {
    frm_modified = 0;
    return -1;
  }
  const std::string datn = fld_val(form, "Datn"), datk = fld_val(form, "Datk");
  if (szempty(datn)) return refuse(form, "Ввод значения обязателен !"_cp, "Datn");
  if (szempty(datk)) return refuse(form, "Ввод значения обязателен !"_cp, "Datk");
  if (szempty(fld_val(form, "Klus"))) return refuse(form, "Недействительный табельный номер !"_cp, "Tn");
  const std::string dn = stored_date(datn), dk = stored_date(datk);
  if (dk < dn) return refuse(form, "Неверно задан интервал дней !"_cp, "Datn");

  T_obl* const current = cur_area;
  std::string& sh = fld_val(form, "Sh");
  const AbsenceCode code = find_code(sh);
  Dbfselect_area(current);
  // An absence paid by average earnings lies in the month of processing.
  if (atoin(code.protp) == 3) {
    if (!in_month(dn)) return refuse(form, "Месяц начала должен быть текущим !"_cp, "Datn");
    if (!in_month(dk)) return refuse(form, "Месяц конца должен быть текущим !"_cp, "Datk");
  }
  upper(sh);
  builtin_set_value(form, fld_num(form, "Kod"), code.kod);
  builtin_set_value(form, fld_num(form, "Protp"), code.protp);
  if (!code.kod.empty()) builtin_set_value(form, fld_num(form, "BO1"), code.vos);

  const day_span span = absence_days(dn, dk);
  const int klch1 = fld_num(form, "Klch1");
  builtin_set_value(form, klch1, fld_val(form, "Chas"));
  if (szempty(fld_val(form, "Chas")) && atoin(code.protp) == 3) {
    std::string hours = timesheet_hours(form_number(form), span, atoin(code.kod));
    szfmt(hours, frm_num(form, SL_FL, klch1), frm_num(form, SL_FP, klch1), ".");
    builtin_set_value(form, klch1, hours);
  }
  Dbfselect_area(current);
  if (code.kod.empty()) return refuse(form, "Неверный шифр неявки !"_cp, "Sh");

  const std::int32_t editing = ed_mode == 0 ? 0 : Dbfrecno();
  const M_ARRAY codes = employee_codes(atoin(fld_val(form, "Tn")), editing, span, code.kod);
  otm_zam(form_number(form), codes);
  return 0;
}

int predel(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  if (stricmpb(builtin_word(words, 2), "boplat") != 0) return 0;
  const M_ARRAY codes = employee_codes(atoin(fld_val(form, "Tn")), Dbfrecno(), day_span{}, "");
  otm_zam(form_number(form), codes);
  return 0;
}

int otmwyx(const dstr& /*args*/) {
  if (!fexist(std::string(mes_dir) + "tabwyx.dbf")) {
    scrsave box = msg_lines("Не сформирован табель выходов!"_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(box);
    return 0;
  }
  const std::string boplat = std::string(mes_dir) + "boplat.dbf";
  if (!fexist(boplat)) {
    Dbfuse(std::string(shabl_dir) + "boplat_s", nullptr, nullptr, 0);
    cpstruct(boplat);
    Dbf_close(nullptr);
  }
  graf_lists_load();
  setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  const std::string cards = std::string(mes_dir) + "kart1";
  Dbfuse(cards, cards.c_str(), "Tab_n", 0);
  kart1_area = cards;
  wwdbf("B:" + boplat + ";F:boplat;NNEW;NK;KESC;", nullptr);
  graf_lists_free();
  Dbf_closeall();
  kart1_area.clear();
  return 0;
}
