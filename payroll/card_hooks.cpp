// The form hooks that fill card and employee fields: the employee's card
// values after a personnel number, the picks of an employee, a profession and
// a schedule, and the sex of an employee.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/builtins.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/lookup_list.h"
#include "forms/message_box.h"
#include "forms/pick_list.h"
#include "forms/trigger.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_seek.h"

namespace {

std::string cards_path() { return std::string(mes_dir) + "kart1"; }

// 1 when the current area's index orders by the personnel number alone.
bool on_tab_n() {
  if (cur_area == nullptr || cur_area->cur_index == nullptr) return false;
  const std::vector<std::string>& parts = cur_area->cur_index->parts;
  return parts.size() == 1 && stricmpb(parts[0], "Tab_n") == 0;
}

// The value of the last personnel-number lookup that found no card: the
// next call looks it up again even when the field is not changed.
bool rasfio_failed = false;

}  // namespace

void set_if_there(frm_rec* form, std::string_view name, std::string_view text) {
  const int i = fld_num(form, name);
  if (i > 0) builtin_set_value(form, i, text);
}

int rasfio(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  if (!fld_changed && !rasfio_failed) return 0;
  std::string key = fld_val(form, "Tn");
  const std::size_t width = key.size();
  alltrim(key);
  if (key.size() < width) key.insert(0, width - key.size(), '0');

  const DB* current = cur_area != nullptr ? cur_area->db.get() : nullptr;
  T_obl* opened = nullptr;
  // The lookup needs an index on the number alone; an area the command keeps
  // on another key (after the pick of savans) is left as it is, and the
  // cards are opened beside it on an index file of their own.
  T_obl* area = kart1_area.empty() ? nullptr : Dbfselect(kart1_area);
  if (area == nullptr || !on_tab_n()) {
    const std::string path = cards_path();
    const std::string index = area == nullptr ? path : path + "t";
    Dbfuse(path, index.c_str(), "Tab_n", 0);
    opened = cur_area;
  }
  const bool found = Ntxfind(key, 1) == 1;
  if (found) {
    set_if_there(form, "Fio", Getfld("Fio", 0));
    set_if_there(form, "Klus", Getfld("Unik_n", 0));
    set_if_there(form, "Oklad", Getfld("Oklad", 0));
    set_if_there(form, "Setka", Getfld("Setka", 0));
    set_if_there(form, "Rz", Getfld("Rz", 0));
    set_if_there(form, "Graf", Getfld("Ngraf", 0));
    frm_modified = 1;
    rasfio_failed = false;
  } else {
    set_if_there(form, "Fio", "");
    msg_line("Нет табельного в списке!"_cp, 1, "Б/Ч+"_cp, 0, 0);
    if (iskey("ES")) {
      frm_modified = 0;
      rasfio_failed = false;
    } else {
      verdict = -1;
      rasfio_failed = true;
    }
  }
  showfld(form, {"Fio", "Oklad", "Setka", "Rz", "Graf"});
  if (opened != nullptr) {
    Dbfselect_area(opened);
    Dbf_close(nullptr);
  }
  Dbfselect_db(current);
  return 0;
}

namespace {

// The pick of an employee from the cards through the lookup list: the
// engine's reference directory out of the way (the cards lie in the month
// directory) and "#" as the table word's separator, as the path may hold "*".
void pick_card(frm_rec* form, std::string_view assigns, bool reopen) {
  const dstr keep_ref = ref_dir;
  ref_dir.clear();
  const DB* current = cur_area != nullptr ? cur_area->db.get() : nullptr;
  const dstr name = kart1_area;
  if (reopen && !name.empty() && Dbfselect(name) != nullptr) Dbf_close(nullptr);
  Dbfselect_db(current);
  const dstr keep_sep = spr_sep;
  spr_sep = "#";
  const std::string statement = "sprav " + cards_path() + " 5 0 22 32 Zex+Tab_n+Fio tab_n=tn " + std::string(assigns) +
                                " 0 ' Картотека '"_cp;
  int io = 0;
  call_trg(form, statement, io);
  spr_sep = keep_sep;
  ref_dir = keep_ref;
  if (reopen && !name.empty()) {
    Dbfuse(name, std::string(name).c_str(), "Zex+Tab_n", 0);
    kart1_area = name;
    Dbfselect_db(current);
  }
  frm_modified = 1;
}

}  // namespace

int savans(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  if (!iskey("CS")) return 0;
  pick_card(form, "zex=zex;tn=tab_n;fio=fio;klus=unik_n", true);
  return 0;
}

int savanst(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  if (!iskey("CS")) return 0;
  pick_card(form, "tn=tab_n", false);
  return 0;
}

int grafsprav(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  const int i = builtin_current_field();
  std::string* value = frm_item_ref(form, SL_VAL, i);
  if (value == nullptr || (!iskey("CS") && !szempty(*value))) return 0;
  T_obl* current = cur_area;
  const std::string table = std::string(ref_dir) + "grafik";
  Dbfuse(table, table.c_str(), "God+Mes+Ngraf", 0);
  graf_scope_month(cur_god, cur_mes);
  if (!szempty(*value)) Ntxfind(graf_key(cur_god, cur_mes, *value), 1);
  if (spr_list(5, 5, 22, 69, "Ngraf+Naim", "", 1, "", " Графики работы "_cp, 0) == 1) {
    builtin_set_value(form, i, Getfld("Ngraf", 0));
    builtin_draw_field(form, i, clr_cur, field_draw::display);
    frm_modified = 1;
  }
  Dbf_close(nullptr);
  Dbfselect_area(current);
  last_key = 0;
  verdict = -1;
  return 0;
}

int zpol(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  const int i = builtin_current_field();
  std::string* value = frm_item_ref(form, SL_VAL, i);
  if (value == nullptr) return 0;
  const bool f3 = iskey("CS");
  if (!f3 && (ed_mode == 2 || !szempty(*value))) return 0;
  const field_place at = current_place(form, i);
  M_ARRAY items;
  M_AADD(items, "Мужской"_cp);
  M_AADD(items, "Женский"_cp);
  int chosen = strpick(at.row, at.col - 5, 22, at.col + 2, items, 1, 1, 0, 0, {}, 1);
  if (chosen == 0) {
    last_key = 0;
    chosen = 1;
  }
  builtin_set_value(form, i, chosen == 2 ? "2" : "1");
  showfld(form, {frm_item(form, SL_FN, i)});
  frm_modified = 1;
  if (in_ff) verdict = 1;
  return 0;
}
