// The rows of the key hook that fill a form from another table: an employee
// picked from the month's cards, the refund of a service by the month's
// mapping of deductions, the timesheet row of a picked card and its schedule,
// and the calendar of a timesheet row.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/pick_list.h"
#include "forms/schedule_key.h"
#include "forms/wwdbf.h"
#include "payroll/cards.h"
#include "payroll/key_rows.h"
#include "payroll/period.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

namespace {

// Opens the month's cards in an area of their own, on the index expression
// given or in natural order (expr null). When another area has the cards
// open already, the index is kept in a file of its own, so that the index
// of that area is not rebuilt under it.
void open_cards(const char* expr, const char* own_file) {
  const std::string path = std::string(mes_dir) + "kart1";
  T_obl* const current = cur_area;
  const bool open_elsewhere = Dbfselect("kart1") != nullptr;
  Dbfselect_area(current);
  if (expr == nullptr) {
    Dbfuse(path, nullptr, nullptr, 0);
    return;
  }
  const std::string index = open_elsewhere ? path + own_file : path;
  Dbfuse(path, index.c_str(), expr, 0);
}

}  // namespace

void card_pick_fill(frm_rec* form, int&) {
  T_obl* const own = cur_area;
  open_cards("Zex+Tab_n", "z");
  if (picklist(5, 4, 22, 39, "Zex+Tab_n+Fio", "", 0, 1, {}) == 1) {
    set_if_there(form, "Klus", Getfld("Unik_n", 0));
    set_if_there(form, fld_num(form, "Tab_n") > 0 ? "Tab_n" : "Tn", Getfld("Tab_n", 0));
    set_if_there(form, "Zex", Getfld("Zex", 0));
    set_if_there(form, "Fio", Getfld("Fio", 0));
    frm_modified = 1;
  }
  Dbf_close(nullptr);
  Dbfselect_area(own);
  setcolor(clr_cur);
  last_key = 0;
}

void services_mapping(frm_rec* form, int& verdict) {
  if (iskey("ES")) {
    frm_modified = 0;
    return;
  }
  const int vud = atoin(fld_val(form, "Vud"));
  T_obl* const own = cur_area;
  const std::string path = std::string(sprmes_dir) + "masbo895";
  Dbfuse(path, nullptr, nullptr, 0);
  bool found = false;
  std::string vop, kof;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (atoin(Getfld("Vud", 0)) != vud) continue;
    found = true;
    vop = Getfld("Vop", 0);
    kof = Getfld("kof", 0);
    break;
  }
  Dbf_close(nullptr);
  Dbfselect_area(own);
  if (!found || trimlen(vop) == 0) {
    msg_line("Не задействованный вид удержаний !"_cp, 1, "Б/Ч+"_cp, 0, 0);
    verdict = -1;
    return;
  }
  set_if_there(form, "vnac", vop);
  const int k = fld_num(form, "koeff");
  if (k > 0) {
    std::string share = kof;
    szfmt(share, frm_num(form, SL_FD, k), frm_num(form, SL_FP, k), ".");
    builtin_set_value(form, k, share);
  }
  std::string sum;
  szmul(fld_val(form, "sumu"), kof, sum);
  szround(sum, -2);
  const int i = fld_num(form, "sumn");
  szfmt(sum, frm_num(form, SL_FL, i), frm_num(form, SL_FP, i), ".");
  builtin_set_value(form, i, sum);
  showfld(form, {"vnac", "sumn"});
}

void timesheet_row_from_card(frm_rec* form, int&) {
  T_obl* const own = cur_area;
  open_cards(nullptr, nullptr);
  bool chosen = false;
  int g = 1;
  std::string klus, zex, tab_n;
  if (picklist(5, 4, 22, 35, "Tab_n+Fio", "", 0, 1, {}) == 1) {
    chosen = true;
    klus = Getfld("Unik_n", 0);
    zex = Getfld("Zex", 0);
    tab_n = Getfld("Tab_n", 0);
    set_if_there(form, "Klus", klus);
    set_if_there(form, "Tab_n", tab_n);
    set_if_there(form, "Fio", Getfld("Fio", 0));
    set_if_there(form, "Zex", zex);
    frm_modified = 1;
    g = atoin(Getfld("Ngraf", 0));
    if (g == 0) g = 1;
  }
  Dbf_close(nullptr);
  Dbfselect_area(own);
  if (!chosen) {
    last_key = 0;
    return;
  }
  frm_save(form);
  // The record belongs to the card picked, whether or not the form shows
  // its unique number and shop, and to the schedule its days come from.
  const std::string gt = itosr(g, 2, '0');
  Putfld("Klus", 0, klus);
  Putfld("Zex", 0, zex);

  const std::string path = std::string(sprav_dir) + "grafik";
  Dbfuse(path, path.c_str(), "God+Mes+Ngraf", 0);
  const bool found = Ntxfind(graf_key(atoin(form_god), atoin(form_mes), gt), 1) == 1;
  std::string dni, sasy, days[32];
  if (found) {
    dni = Getfld("Dni", 0);
    sasy = Getfld("Sasy", 0);
    const int s1 = Fldnum("S1");
    for (int d = 1; d <= 31; ++d) days[d] = Getfld("", s1 + d - 1);
  }
  Dbf_close(nullptr);
  Dbfselect_area(own);

  if (found) timesheet_put_schedule(gt, sasy, dni, days);
  Dbfwrite();
  if (!found) msg_line("Нет графика "_cp + gt + " по табельному "_cp + alltrim(tab_n) + " !", 1, "Б/Ч+"_cp, 0, 0);
  frm_repaint = 1;
  last_key = 0;
}

void timesheet_calendar(frm_rec* form, int&) {
  frm_save(form);
  if (wwdbf("B:grnar;F:cfaktb;ONE;NK;NC;WC=Ж/Ч+;"_cp, nullptr) != 0) {
    // The form takes the days the calendar wrote before the totals are
    // saved with it, so that its old days do not overwrite them.
    Dbfread();
    frm_modified = 0;
    frm_load(form, SL_VAL);
    tabsum(form);
  }
  frm_repaint = 1;
  last_key = 0;
}
