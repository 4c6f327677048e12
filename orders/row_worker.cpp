// The worker of an order row: his card data after his number is typed or
// picked, the days of his schedule when it is given or changed, and his
// absences from the month's timesheet.
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_dirs.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/schedule_key.h"
#include "forms/trigger.h"
#include "orders/common/period.h"
#include "orders/row_hooks.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/tab_n_area.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_seek.h"

namespace {

// The last number looked up was not in the cards: the next call looks it
// up again even when the field is not changed.
bool rasfio_retry = false;
// The schedule field's value when it was entered.
std::string graf_before;

void say(std::string_view text) { msg_line(text, 1, "Б/Ч+"_cp, 0, 0); }

// The form's personnel number as its index holds it: right-aligned in the
// field's width, zero-filled; "" for a blank number.
std::string number_key(frm_rec* form) {
  std::string key = fld_val(form, "Tn");
  const std::size_t width = key.size();
  alltrim(key);
  if (key.empty()) return key;
  if (key.size() < width) key.insert(0, width - key.size(), '0');
  return key;
}

// A form value := text, when the form has the field (and, with only_blank,
// when its value is blank).
void set_if_there(frm_rec* form, std::string_view name, std::string_view text, bool only_blank = false) {
  const int i = fld_num(form, name);
  if (i < 1 || (only_blank && !szempty(frm_item(form, SL_VAL, i)))) return;
  builtin_set_value(form, i, text);
}

// The day values of the month's schedule `graf` from S1 on; empty when the
// month has no such schedule.
std::vector<std::string> schedule_days(std::string_view graf) {
  std::vector<std::string> days;
  T_obl* const before = cur_area;
  const dstr grafik = ref_prefix + "grafik";
  Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
  if (Ntxfind(graf_key(atoin(god_text), atoin(mes_text), graf), 1) == 1) {
    const int n = mdays(god_text, mes_text);
    for (int d = 1; d <= n; ++d) days.push_back(Getfld("S" + std::to_string(d), 0));
  }
  Dbf_close(nullptr);
  Dbfselect_area(before);
  return days;
}

// The row's day marks from C1 on := the days, and the row written.
void put_days(const std::vector<std::string>& days) {
  if (days.empty()) return;
  for (std::size_t d = 0; d < days.size(); ++d) put_amount("C" + std::to_string(d + 1), days[d]);
  Dbfwrite();
}

// What follows a found card in rasfio and savans: the schedule's days into
// the row, the absences unless the trigger gave an argument, C102F shown.
void after_card(frm_rec* form, const M_ARRAY& words) {
  if (fld_num(form, "Graf") > 0) put_days(schedule_days(fld_val(form, "Graf")));
  if (M_ALEN(words) < 2 && frm_modified) otm_get(form);
  showfld(form, {"C102F"});
}

// The field's value put back to the one remembered on entering it.
void restore_graf(frm_rec* form) {
  const int i = fld_num(form, "Graf");
  builtin_set_value(form, i, graf_before);
  showfld(form, {"Graf"});
}

}  // namespace

int rasfio(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  if (!fld_changed && !rasfio_retry) return 0;
  const std::string key = number_key(form);
  if (key.empty()) return 0;
  bool found = false;
  {
    const TabNArea cards("kart1", "kart1");
    found = Ntxfind(key, 1) == 1;
    if (found) {
      set_if_there(form, "Fio", Getfld("Fio", 0));
      set_if_there(form, "Prf", Getfld("Prof", 0), true);
      set_if_there(form, "Graf", Getfld("Ngraf", 0), true);
      set_if_there(form, "Okl", Getfld("Oklad", 0), true);
      set_if_there(form, "Klus", Getfld("Unik_n", 0));
    }
  }
  if (!found) {
    set_if_there(form, "Fio", "");
    showfld(form, {"Fio"});
    say("Нет табельного в списке!"_cp);
    if (iskey("ES")) {
      frm_modified = 0;
      rasfio_retry = false;
    } else {
      verdict = -1;
      rasfio_retry = true;
    }
    return 0;
  }
  rasfio_retry = false;
  showfld(form, {"Fio", "Prf", "Graf", "Okl", "Klus"});
  frm_modified = 1;
  after_card(form, words);
  return 0;
}

int savans(frm_rec* form, M_ARRAY& words, int& verdict) {
  if (!iskey("CS")) return 0;
  // The cards lie in the month directory, which "@" names for the lookup.
  const dstr kept_dir = at_dir;
  at_dir = mes_dir;
  const std::string lookup =
      "sprav @kart1*Kart1*Tab_n 5 0 22 38 Tab_n+Fio tn=tab_n "
      "tn=tab_n;fio=fio;klus=unik_n;graf=ngraf;okl=oklad;prf=prof 0 ' Списочный состав '"_cp;
  const std::uint8_t kept = frm_modified;
  frm_modified = 0;
  int io = 0;
  call_trg(form, lookup, io);
  const bool picked = frm_modified != 0;
  frm_modified = kept || picked ? 1 : 0;
  at_dir = kept_dir;
  verdict = io;
  last_key = 0;
  if (!picked) return 0;
  rasfio_retry = false;
  after_card(form, words);
  frm_modified = 1;
  return 0;
}

int izgraz(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  graf_before = fld_val(form, "Graf");
  return 0;
}

int izgraf(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  if (!fld_changed) return 0;
  const std::string kodp = fld_num(form, "Kodp") > 0 ? fld_val(form, "Kodp") : std::string(Getfld("Kodp", 0));
  if (atoin(kodp) != 0) return 0;
  if (confirm("Вы хотите действительно изменить график ?;; Нет ; Да ;"_cp, "", -1, -1) != 2) {
    restore_graf(form);
    return 0;
  }
  const std::vector<std::string> days = schedule_days(fld_val(form, "Graf"));
  if (days.empty()) {
    say("Нет такого графика!"_cp);
    inkey(0);
    restore_graf(form);
    return 0;
  }
  if (trimlen(fld_val(form, "Tn")) > 0) put_days(days);
  if (trimlen(Getfld("Tn", 0)) > 0) otm_get(form);
  frm_repaint = 1;
  last_key = static_cast<std::int16_t>(keycode("CS"));
  return 0;
}

void otm_get(frm_rec* form) {
  frm_modified = 1;
  if (frm_save(form) != 0) return;
  const std::string key = number_key(form);
  const int n = mdays(god_text, mes_text);
  std::vector<std::string> marks;
  T_obl* const order = cur_area;
  // A month whose timesheet was never built has none to look in.
  const bool sheet_there = Dbfselect(mes_dir + "tabwyx") != nullptr || fexist(mes_dir + "tabwyx.dbf");
  Dbfselect_area(order);
  if (!key.empty() && sheet_there) {
    // The payroll keeps tabwyx.ntx on Klus; the number's index is tabwyxt.
    const TabNArea sheet("tabwyx", "tabwyxt");
    if (Ntxfind(key, 1) == 1) {
      const int s01 = Fldnum("S01");
      for (int d = 1; d <= n && s01 > 0; ++d) marks.push_back(Getfld("", s01 + d - 1));
    }
  }
  if (marks.empty()) {
    say("Нет табельного в контрольке!"_cp);
    inkey(0);
    return;
  }
  // 50, the day off, is the schedule's: only absences are taken.
  for (std::size_t d = 0; d < marks.size(); ++d)
    if (mark_magnitude(marks[d]) > 50) put_amount("C" + std::to_string(d + 1), marks[d]);
  Dbfwrite();
  frm_modified = 0;
  frm_load(form, SL_VAL);
  const int no = graf_find(Getfld("Graf", 0));
  if (no > 0) {
    graf_set_current(no);
    gnarsum_t(form);
  }
  msg_line("", 1, "", 0, 1);
  frm_load(form, SL_VAL);
}
