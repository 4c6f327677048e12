/*
 * Calculates all orders of the month in one run and builds the timesheet from them. paket leads
 * through three phases whose order is fixed: the orders are calculated first, then their day marks
 * are gathered into tabwyx, and the overtime is worked out from the hours written there. The first
 * two walk the month list through each_order_row. All three write to one protocol file, and
 * err_count decides at the end whether it is shown.
 */
#include "orders/paket.h"

#include <array>
#include <string>
#include <unordered_map>

#include "base/cp866.h"
#include "base/fexist.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "forms/print_viewer.h"
#include "forms/schedule_key.h"
#include "orders/common/period.h"
#include "orders/orders.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/tab_n_area.h"
#include "orders/wage_calc.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

namespace {

constexpr const char* kProtocol = "paket.prn";

// An order row of the month list, as the phases need it.
struct list_row {
  int uch = 0, brig = 0, tnar = 0, ngraf = 0;
  dstr path;
};

list_row read_list_row() {
  list_row r;
  r.uch = atoin(Getfld("Uch", 0));
  r.brig = atoin(Getfld("Brig", 0));
  r.tnar = atoin(Getfld("Tnar", 0));
  r.ngraf = atoin(Getfld("NGraf", 0));
  r.path = order_path(r.uch, r.brig);
  return r;
}

// Calls visit for every order row of the open month list `list` in record
// order, the list current at that row.
template <typename Visit>
void each_order_row(T_obl* list, Visit visit) {
  Dbfselect_area(list);
  const std::int32_t last = Dbflastrec();
  for (std::int32_t n = 1; n <= last; ++n) {
    // The visitor opens and closes other tables, so the list is made current again before each
    // step. Deleted rows and headings are passed over.
    Dbfselect_area(list);
    Dbfgo(n);
    if (cur_db->deleted || atoin(Getfld("Kodp", 0)) != 0) continue;
    visit(read_list_row());
  }
  Dbfselect_area(list);
}

// false, with the protocol line, when the order file of the current list
// row is missing.
bool order_file_there(const list_row& r, int protocol) {
  if (fexist(r.path + ".dbf")) return true;
  // The line names the order from the current list row, so the list must be the current area here.
  protocol_line(protocol, "\n" + list_row_ign() + " Нет базы группового наряда!"_cp);
  return false;
}

// One employee's timesheet while it is gathered from the orders.
struct sheet_days {
  std::array<std::string, 31> days;
  std::string night, holiday;
};

// The mark of one order day into the day text: hours add up, an absence
// code replaces hours, and a code once there stays.
void merge_mark(std::string& day, std::string mark) {
  // A leading minus is dropped, so "-4" counts as 4 hours. From "8", a mark "4" gives 12, then
  // "54" replaces the sum, and a following "8" or other code changes nothing.
  alltrim(mark);
  if (!mark.empty() && mark[0] == '-') mark.erase(0, 1);
  if (atoin(day) >= 50) return;
  if (atoin(mark) >= 50) {
    day = mark;
  } else {
    szplus(day, mark);
  }
}

// The worker rows of the current order into the employees' timesheets.
void gather_order(std::unordered_map<int, sheet_days>& sheets) {
  const std::int32_t last = Dbflastrec();
  for (std::int32_t n = 1; n <= last; ++n) {
    Dbfgo(n);
    if (cur_db->deleted || atoin(Getfld("Kodp", 0)) != 0) continue;
    const int tn = atoin(Getfld("Tn", 0));
    if (tn == 0) continue;
    // The entry is made at the first meeting with the number, so the rows of an employee who works
    // in several orders come together in one timesheet.
    sheet_days& s = sheets[tn];
    for (int d = 1; d <= 31; ++d) merge_mark(s.days[static_cast<std::size_t>(d - 1)], Getfld("C" + std::to_string(d), 0));
    szplus(s.night, field_value("C282"));
    szplus(s.holiday, field_value("C228"));
  }
}

}  // namespace

void paket_orders(int iper, int protocol) {
  const TabNArea sheet("tabwyx", "tabwyxt");
  const TabNArea cards("kart1", "kart1");
  Dbfuse(mes_dir + "fsprav", nullptr, nullptr, 0);
  T_obl* const list = cur_area;
  each_order_row(list, [&](const list_row& r) {
    // Orders of type 0 are not calculated; paket_timesheet still gathers their days.
    if (r.tnar == 0) return;
    if (!order_file_there(r, protocol)) return;
    set_period_texts();
    nar_from_list_row();
    // Type 2 runs in mode 1 with page type 2, types 3 and 4 in mode 3 with page type 91, and other
    // types in mode 3 with their own number.
    int mode = 3, page_type = r.tnar;
    if (r.tnar == 3 || r.tnar == 4) page_type = 91;
    if (r.tnar == 2) mode = 1;
    // The list row is read and its schedules are prepared before the order file is opened, because
    // Dbfuse makes the order the current area.
    grafnar(r.ngraf, r.path);
    Dbfuse(r.path, nullptr, nullptr, 0);
    T_obl* const order = cur_area;
    says(14, 35, itosr(r.uch, 2, '0'), 4096);
    says(14, 39, std::to_string(r.brig), 4096);
    rasgnar(mode, page_type, iper, protocol);
    // Dbf_close(nullptr) closes the current table, so the order is selected again first, whatever
    // area the calculation has left.
    Dbfselect_area(order);
    Dbf_close(nullptr);
  });
  Dbfselect_area(list);
  Dbf_close(nullptr);
}

void paket_timesheet(int protocol) {
  std::unordered_map<int, sheet_days> sheets;
  Dbfuse(mes_dir + "fsprav", nullptr, nullptr, 0);
  T_obl* const list = cur_area;
  each_order_row(list, [&](const list_row& r) {
    // The calculation has reported the missing files of the types it
    // calculates.
    if (!fexist(r.path + ".dbf")) {
      if (r.tnar == 0) order_file_there(r, protocol);
      return;
    }
    Dbfuse(r.path, nullptr, nullptr, 0);
    gather_order(sheets);
    Dbf_close(nullptr);
  });
  Dbfselect_area(list);
  Dbf_close(nullptr);

  Dbfuse(mes_dir + "tabwyx", nullptr, nullptr, 0);
  const sheet_days none;
  const std::int32_t last = Dbflastrec();
  for (std::int32_t n = 1; n <= last; ++n) {
    Dbfgo(n);
    const std::string tab_n = field_value("Tab_n");
    says(14, 35, tab_n + "     ", 4096);
    // Both sides are compared as numbers, so "00123" in the timesheet finds employee 123 of the
    // orders.
    const auto found = sheets.find(atoin(tab_n));
    // An employee without any order row gets the empty sheet, and this overwrites the values of an
    // earlier run.
    const sheet_days& s = found == sheets.end() ? none : found->second;
    std::string worked;
    for (int d = 1; d <= 31; ++d) {
      const std::string& day = s.days[static_cast<std::size_t>(d - 1)];
      put_amount("S" + itosr(d, 2, '0'), day);
      // Only marks below 50 are hours. Days of 8, 8 and 54 give 16 worked hours.
      if (atoin(day) < 50) szplus(worked, day);
    }
    put_amount("Fch", worked);
    put_amount("Noch", s.night);
    put_amount("Praz", s.holiday);
    Dbfwrite();
  }
  Dbf_close(nullptr);
}

void paket_overtime(int protocol) {
  std::string norm;
  {
    const dstr grafik = ref_prefix + "grafik";
    Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
    // The norm is the field Sasy of schedule 11 for the current month. When it is not found the
    // norm stays empty: no overtime is worked out, but the old amounts are still cleared below.
    if (Ntxfind(graf_key(cur_god, cur_mes, "11"), 1) == 1) norm = field_value("Sasy");
    Dbf_close(nullptr);
  }
  // A norm of no hours would make every hour overtime: no norm either.
  if (szempty(norm)) protocol_line(protocol, "\nНе введен месячный график 011 !"_cp);

  const dstr sprtar_path = ref_prefix + "sprtar";
  Dbfuse(sprtar_path, sprtar_path.c_str(), "Chifr", 0);
  T_obl* const sprtar = cur_area;
  {
  const TabNArea cards("kart1", "kart1");
  T_obl* const card_area = cards.area();
  Dbfuse(mes_dir + "tabwyx", nullptr, nullptr, 0);
  const std::int32_t last = Dbflastrec();
  for (std::int32_t n = 1; n <= last; ++n) {
    Dbfgo(n);
    // Both fields are cleared for every employee first, so a repeated run leaves no overtime that
    // no longer applies.
    put_amount("Per", "");
    put_amount("S224", "");
    const std::string fch = field_value("Fch");
    // Only hours above the norm count. With a norm of 160, 172.5 hours give 12.5 of overtime, and
    // exactly 160 give none.
    if (!szempty(norm) && szsravn(fch, norm) > 0) {
      T_obl* const sheet = cur_area;
      const std::string tab_n = field_value("Tab_n");
      std::string rate;
      Dbfselect_area(card_area);
      if (Ntxfind(itosr(atoin(tab_n), 5, '0'), 1) == 1) {
        // The rate is found in two steps: the card gives grade and grid, and the grid's record in
        // sprtar holds a field for each grade, T5 for grade 5. A grade of 0 counts as 1.
        int grade = atoin(field_value("Rz"));
        if (grade == 0) grade = 1;
        const std::string grid = itosr(atoin(field_value("Setka")), 4, '0');
        Dbfselect_area(sprtar);
        if (Ntxfind(grid, 1) == 1) rate = field_value("T" + std::to_string(grade));
      }
      // The lookups have changed the area, so the timesheet must be current again before the hours
      // are written to it.
      Dbfselect_area(sheet);
      std::string over = fch;
      szminus(over, norm);
      put_amount("Per", over);
      // Without a rate the overtime hours stay recorded, the pay stays empty and the protocol
      // names the employee.
      if (szempty(rate)) {
        protocol_line(protocol, "\n" + tab_n + " Нет тарифа для сверхурочных"_cp);
      } else {
        std::string pay;
        szmul(over, rate, pay);
        szround(pay, -2);
        put_amount("S224", pay);
      }
    }
    Dbfwrite();
  }
  Dbf_close(nullptr);
  }
  Dbfselect_area(sprtar);
  Dbf_close(nullptr);
}

int paket(const dstr&) {
  setcolor("б/ч"_cp);
  clrbox(5, 0, 22, 78);
  // The second answer, "Да", starts the run; anything else leaves with nothing changed in the
  // tables.
  if (confirm("Выполнить пакетный режим расчета ?;; Нет ; Да ;"_cp, "", -1, -1) != 2) return 0;
  T_obl* const before = cur_area;
  scrsave work = msg_lines("Подождите...Идет работа..."_cp, "б/с+"_cp, 0, 13, 6);
  T_obl* const start = cur_area;
  const int iper = read_iper();
  Dbfselect_area(start);
  int file = -1;
  // Without a protocol file nothing is calculated.
  if (platform::create_file(kProtocol, file) != 0) {
    rests(work);
    return 0;
  }
  err_count = 0;
  paket_orders(iper, file);
  scrsave sheet = msg_lines("Формирование табеля выходов..."_cp, "б/с+"_cp, 0, 13, 6);
  paket_timesheet(file);
  paket_overtime(file);
  grafnar_free();
  platform::write_text(file, "\n- - - - - - - - - - - - - - - - -");
  // The file is closed before the viewer opens it, and it is deleted once it has been viewed.
  platform::close_file(file);
  if (err_count != 0) {
    FTXT_EDIT(kProtocol, 256, 1, 5, 25, 20, 55, " Протокол ошибок "_cp, 3);
  } else {
    scrsave box = msg_lines("Расчет завершен успешно !"_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(box);
  }
  platform::delete_file(kProtocol);
  // The boxes come off in reverse order, because the later one has saved a screen that already
  // showed the earlier one.
  rests(sheet);
  rests(work);
  Dbfselect_area(before);
  return 0;
}
