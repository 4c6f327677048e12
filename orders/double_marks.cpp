// The report of days marked twice: every day on which an employee has hours
// in two or more rows of the month's group work orders.
//
// The order rows with hours go first into `dbotm` (working directory), one
// record per row; walked in personnel-number order, the rows of one employee
// that share a day with hours with an earlier row of his go to `dbotmi`, each
// showing only the shared days, the first row he has in them once ahead of
// the others. Both have the structure of the template `sh_otm`.
#include "orders/double_marks.h"

#include <array>
#include <string>

#include "base/cp866.h"
#include "base/fexist.h"
#include "base/money.h"
#include "base/report_file.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "orders/common/period.h"
#include "orders/common/records.h"
#include "orders/common/texts.h"
#include "orders/orders.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/wide_viewer.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

constexpr int kDays = 31;
constexpr int kReportWidth = 194;
using Days = std::array<std::string, kDays>;

// A mark of hours: its whole part from 1 to 49 (days off and absence codes
// are 50 and more).
bool hours(std::string_view mark) {
  const int m = mark_magnitude(mark);
  return m >= 1 && m <= 49;
}

// An empty table of the template's structure, made fresh and opened.
void fresh_from_template(const std::string& name) {
  Dbfuse(shabl_dir + "sh_otm", nullptr, nullptr, 0);
  cpstruct(name);
  Dbf_close(nullptr);
  Dbfuse(name, nullptr, nullptr, 0);
}

// The day fields of the current record, from the one named "1" on.
Days day_values() {
  Days days;
  const int first = Fldnum("1");
  for (int d = 0; d < kDays && first > 0; ++d) days[static_cast<std::size_t>(d)] = Getfld("", first + d);
  return days;
}

// Every order row with a personnel number and hours into dbotm.
void collect_rows(T_obl* dbotm) {
  Dbfuse(mes_dir + "fsprav", nullptr, nullptr, 0);
  T_obl* const list = cur_area;
  double step = 0;
  progbox("Формирование списка двойных отметок"_cp, step, 13, 6, "б/с+"_cp);
  int counter = 1;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1), ++counter) {
    if (trimlen(Getfld("Kodp", 0)) > 0) continue;
    const int uch = atoin(Getfld("Uch", 0));
    dstr brig = Getfld("Brig", 0);
    alltrim(brig);
    const dstr order = order_path(uch, atoin(brig));
    // A row whose order file was never made has nothing to report.
    if (fexist(order + ".dbf")) {
      const std::string nar = itosr(uch, 2, '0') + brig;
      Dbfuse(order, nullptr, nullptr, 0);
      std::array<int, kDays> day_field{};
      for (int d = 0; d < kDays; ++d) day_field[static_cast<std::size_t>(d)] = Fldnum("C" + std::to_string(d + 1));
      for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
        if (trimlen(Getfld("Tn", 0)) == 0 || szempty(Getfld("C102F", 0))) continue;
        M_ARRAY lead;
        Savflds(lead, {"Tn", "Fio", "Graf", "C102F"});
        Days days;
        for (int d = 0; d < kDays; ++d) {
          const int f = day_field[static_cast<std::size_t>(d)];
          if (f > 0) days[static_cast<std::size_t>(d)] = Getfld("", f);
        }
        T_obl* const from = cur_area;
        Dbfselect_area(dbotm);
        Dbfblank();
        Putflds(lead, {"Tn", "Fio", "Graf", "C102F"});
        const int first = Fldnum("1");
        for (int d = 0; d < kDays; ++d) Putfld("", first + d, days[static_cast<std::size_t>(d)]);
        Putfld("Nar", 0, nar);
        Dbfappend();
        Dbfselect_area(from);
      }
      Dbf_close(nullptr);
      Dbfselect_area(list);
    }
    setcolor("б/с+"_cp);
    says(14, 36, itosr(counter, 5, ' '), 5);
  }
}

// The current record's fields into dbotmi, the day fields only on the days
// where both it and the employee's earlier rows have hours.
void put_shared(T_obl* dbotmi, const M_ARRAY& rec, const Days& shown, const Days& own, const Days& earlier) {
  Dbfselect_area(dbotmi);
  Dbfblank();
  putrec(rec);
  const int first = Fldnum("1");
  for (int d = 0; d < kDays; ++d) {
    const std::size_t i = static_cast<std::size_t>(d);
    Putfld("", first + d, hours(own[i]) && hours(earlier[i]) ? shown[i] : std::string());
  }
}

// The walk of dbotm in Tn order.
void find_doubles(T_obl* dbotm, T_obl* dbotmi) {
  Dbfselect_area(dbotm);
  dstr tn;
  Days earlier;
  std::string nar, graf, c102f;
  bool first_written = false;
  bool any = false;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const dstr this_tn = Getfld("Tn", 0);
    const Days own = day_values();
    if (!any || this_tn != tn) {
      any = true;
      tn = this_tn;
      earlier = own;
      nar = Getfld("Nar", 0);
      graf = Getfld("Graf", 0);
      c102f = Getfld("C102F", 0);
      first_written = false;
      continue;
    }
    bool shared = false;
    for (int d = 0; d < kDays && !shared; ++d)
      shared = hours(own[static_cast<std::size_t>(d)]) && hours(earlier[static_cast<std::size_t>(d)]);
    if (shared) {
      M_ARRAY rec;
      getrec(rec);
      if (!first_written) {
        put_shared(dbotmi, rec, earlier, own, earlier);
        Putfld("Nar", 0, nar);
        Putfld("Graf", 0, graf);
        Putfld("C102F", 0, c102f);
        Dbfappend();
        first_written = true;
      }
      put_shared(dbotmi, rec, own, own, earlier);
      Dbfappend();
      Dbfselect_area(dbotm);
    }
    for (int d = 0; d < kDays; ++d)
      if (hours(own[static_cast<std::size_t>(d)])) earlier[static_cast<std::size_t>(d)] = own[static_cast<std::size_t>(d)];
  }
}

std::string report_text() {
  std::string text = "           Список двойных отметок по групповым нарядам"_cp;
  text += "\n" + replic(25, ' ') + "в "_cp + mesp(cur_mes) + " " + std::to_string(cur_god) + " г.\n"_cp;
  text += "\nТаб.N*    Ф.  И.  О.    *Гра*На-*Часы * Отметки по числам месяца ...-> "_cp;
  text += "\n     *                  *фик*ряд*факт.*"_cp + replic(155, '-');
  text += "\n     *                  *   *   *     *";
  for (int d = 1; d <= kDays; ++d) text += " " + itosr(d, 2, '0') + " *";
  Dbfuse("dbotmi", nullptr, nullptr, 0);
  dstr tn;
  bool any = false;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const dstr this_tn = Getfld("Tn", 0);
    if (!any || this_tn != tn) text += "\n\n" + this_tn + " " + std::string(Getfld("Fio", 0)) + " ";
    else text += "\n" + replic(25, ' ');
    any = true;
    tn = this_tn;
    text += std::string(Getfld("Graf", 0)) + " " + std::string(Getfld("Nar", 0)) + " " +
            std::string(Getfld("C102F", 0)) + " ";
    for (const std::string& mark : day_values()) text += dwot_cell(mark) + " ";
  }
  Dbf_close(nullptr);
  text += "\n" + replic(kReportWidth, '-') + "\n\n\n";
  return text;
}

}  // namespace

std::string dwot_cell(std::string mark) {
  alltrim(mark);
  if (!mark.empty() && mark[0] == '-') mark.erase(0, 1);
  if (szempty(mark)) return "    ";
  if (mark_magnitude(mark) >= 50) {
    dstr sh = snej_name(mark_magnitude(mark));
    return " " + PADR(sh, 2, ' ') + " ";
  }
  szround(mark, -1);
  dstr cell = mark;
  return STRNUM(cell, 4, 1);
}

int dwot_build() {
  set_period_texts();
  snej_load();
  fresh_from_template("dbotm");
  T_obl* dbotm = cur_area;
  collect_rows(dbotm);
  Dbf_closeall();

  fresh_from_template("dbotmi");
  T_obl* const dbotmi = cur_area;
  platform::delete_file("dbotm.ntx");
  Dbfuse("dbotm", "dbotm", "Tn", 0);
  dbotm = cur_area;
  msg_line("Минуточку..."_cp, 0, "Б/Ч+"_cp, 0, 1);
  find_doubles(dbotm, dbotmi);
  Dbf_closeall();
  msg_line("", 0, "", 0, 0);

  return report_write("dwotm.prn", report_text(), false);
}

int p_dwot(const dstr&) {
  dwot_build();
  ftxt_view("dwotm.prn", 200, 39, 7, 5, 5);
  return 0;
}
