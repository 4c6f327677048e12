// The hooks of the two schedule forms: the calendar of the day fields, the
// day values shown, one day entered, a new schedule's number, the month
// filled by the schedule's kind.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "payroll/schedules.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"

std::uint8_t graf_saved = 0;
std::int16_t graf_lastday = 1;

namespace {

const std::string kHidden = "******";

// Argument n of the hook's words (2 is the first argument); "" when missing.
std::string arg(const M_ARRAY& words, int n) { return n <= M_ALEN(words) ? std::string(words[n]) : std::string(); }

// A hook's refusal: the message on the message row in "Б/Ч+" with a beep,
// and the field to be mended made the current field.
void refuse(frm_rec* form, std::string_view field, std::string_view text, int& verdict) {
  msg_line(text, 1, "Б/Ч+"_cp, 0, 0);
  const int i = fld_num(form, field);
  if (i > 0) cur_fld = static_cast<std::int16_t>(i);
  verdict = -1;
}

int month_days() { return mdays(god_text, mes_text); }

// A value that reads as zero: blank, zero, or the "******" of a day off.
bool reads_zero(std::string_view v) { return szsravn(v, "0") == 0; }

// The colour of a day field by its holiday mark.
void day_colour(const frm_rec* form, int i) { setcolor(frm_flag(form, SL_FM, i) ? "К/Ч+,К/Ч+"_cp : "Ч/Б,Ч/Б"_cp); }

// The stored value of day d of group g written into the table and, as it
// is shown, into the form field, which is redrawn.
void set_day(frm_rec* form, char g, int d, std::string_view stored, std::string_view shown) {
  const std::string name = std::string(1, g) + std::to_string(d);
  Putfld(name, 0, stored);
  std::string& value = fld_val(form, name);
  std::string text(shown);
  text.resize(value.size(), ' ');
  value = text;
  showfld(form, {name});
}

}  // namespace

int key_st(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const int mode = atoin(arg(words, 2));
  const std::string group = arg(words, 3);
  const char g = group.empty() ? 'S' : upch(group[0]);
  const dstr colour = setcolor("");
  if (g == 'S') {
    setcolor("Ч/Б"_cp);
    says(19, 55, "  часы"_cp, 4096);
    says(20, 55, kHidden, 4096);
    setcolor("К/Ч+"_cp);
    says(21, 55, kHidden, 4096);
  }
  setcolor("К/Ч"_cp);
  const int wd = graf_weekday(1, cur_mes, cur_god);
  int row = wd == 0 ? 17 : 11 + wd - 1;
  int col = 7;
  const std::string trigger = "fldgr " + group;
  const int first = fld_num(form, group + "1");
  for (int k = 0; first > 0 && k < 31; ++k) {
    if (std::string* ff = frm_item_ref(form, SL_FF, first + k)) *ff = trigger;
    if (std::string* fo = frm_item_ref(form, SL_FO, first + k)) *fo = trigger;
  }
  const int last = month_days();
  for (int d = 1; d <= 31; ++d) {
    if (d <= last) says(row, col, itosr(d, 2, '0'), 4096);
    const std::string name = group + std::to_string(d);
    const int i = fld_num(form, name);
    if (i > 0) {
      frm_set_num(form, SL_FS, i, row);
      frm_set_num(form, SL_F2, i, row);
      frm_set_num(form, SL_FC, i, col + 3);
      if (d > last) {
        frm_set_flag(form, SL_FE, i, false);
        frm_set_flag(form, SL_FW, i, false);
      }
      if (mode == 0 && Fldnum(name) > 0) {
        const std::string stored = Getfld(name, 0);
        frm_set_flag(form, SL_FM, i, szsravn(stored, "0") < 0 || szsravn(stored, "51") == 0);
      }
    }
    if (++row > 17) {
      row = 11;
      col += 12;
    }
  }
  setcolor(colour);
  return 0;
}

int pregraf(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  if (in_paint || atoin(arg(words, 2)) != 0) return 0;
  const std::string name = arg(words, 3);
  const int field = Fldnum(name);
  const int i = fld_num(form, name);
  if (field <= 0 || i <= 0) return 0;
  const int last = month_days();
  for (int k = 0; k < last; ++k) {
    std::string* value = frm_item_ref(form, SL_VAL, i + k);
    if (value == nullptr) break;
    std::string shown = Getfld("", field + k);
    if (atoin(shown) > 49) {
      shown = kHidden;
    } else {
      for (char& c : shown)
        if (c == '-') c = ' ';
    }
    shown.resize(value->size(), ' ');
    *value = shown;
  }
  return 0;
}

int fldgr(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string group = arg(words, 2);
  const char g = group.empty() ? 'S' : upch(group[0]);
  const int i = cur_fld;
  const std::string& name = frm_item(form, SL_FN, i);
  if (name.empty() || upch(name[0]) != g) {
    setcolor("Ч/Б,Ч/Б"_cp);
    return 0;
  }
  if (in_ff) {
    day_colour(form, i);
    return 0;
  }
  if (iskey("AC") && g == 'S') {
    frm_set_flag(form, SL_FM, i, !frm_flag(form, SL_FM, i));
    fld_changed = 1;
    last_key = 0;
  }
  std::string* value = frm_item_ref(form, SL_VAL, i);
  if (value == nullptr) return 0;
  const bool holiday = frm_flag(form, SL_FM, i);
  if (fld_changed) {
    if (reads_zero(*value)) {
      const std::size_t width = value->size();
      value->assign(width, ' ');
      Putfld(name, 0, "      ");
      if (g == 'S') {
        Putfld(name, 0, holiday ? kHolidayOff : kDayOff);
        *value = kHidden;
        value->resize(width, ' ');
      }
    } else {
      std::string stored = *value;
      const std::size_t at = stored.size() > 1 && stored[1] == ' ' ? 1 : 0;
      if (!stored.empty()) stored[at] = holiday ? '-' : ' ';
      Putfld(name, 0, stored);
    }
    // The day is written at once, with whatever else was typed into the
    // record, so that nothing typed before it is lost.
    frm_modified = 1;
    frm_save(form);
    frm_modified = 0;
  }
  grafsum(form);
  day_colour(form, i);
  const bool hours = !reads_zero(*value) && atoin(*value) < 50;
  draw_value(hours || g != 'S' ? std::string_view(*value) : std::string_view(kHidden), current_place(form, i));
  if (g == 'S') graf_lastday = static_cast<std::int16_t>(i);
  return 0;
}

int kngr(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  if (in_ff || graf_saved) return 0;
  if (iskey("ES")) {
    frm_modified = 0;
    return 0;
  }
  const std::string ngraf = fld_val(form, "Ngraf");
  if (szempty(ngraf)) {
    refuse(form, "Ngraf", "Введите номер графика !"_cp, verdict);
    return 0;
  }
  if (Ntxfind(graf_key(cur_god, cur_mes, ngraf), 1)) {
    refuse(form, "Ngraf", "Уже есть такой график !!!"_cp, verdict);
    return 0;
  }
  std::string& god = fld_val(form, "God");
  god = std::string(god_text).substr(0, god.size());
  std::string& mes = fld_val(form, "Mes");
  mes = std::string(mes_text).substr(0, mes.size());
  frm_modified = 1;
  // A refused write stores nothing: the number stays to be mended.
  if (frm_save(form) != 0) {
    verdict = -1;
    return 0;
  }
  graf_saved = 1;
  ed_mode = 1;
  return 0;
}

int sngr(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  if (!szempty(fld_val(form, "S1"))) return 0;
  std::string tarif = fld_val(form, "Tarif");
  if (szempty(tarif)) {
    refuse(form, "Tarif", "Введите часы по дневному тарифу !"_cp, verdict);
    return 0;
  }
  alltrim(tarif);
  const std::string t = std::string(tarif.size() < 6 ? 6 - tarif.size() : 0, ' ') + tarif;
  int n = atoin(fld_val(form, "Nsm"));
  int k = atoin(fld_val(form, "Kdsm"));
  const int typ = atoin(fld_val(form, "Typ"));
  const int block = typ == 4 ? 2 : 4;
  const int last = month_days();
  for (int d = 1; d <= last; ++d) {
    if (typ < 3) {
      const int wd = graf_weekday(d, cur_mes, cur_god);
      if (wd == 0 || wd == 6)
        set_day(form, 'S', d, kDayOff, kHidden);
      else
        set_day(form, 'S', d, t, t);
      continue;
    }
    if (k < block) {
      set_day(form, 'S', d, t, t);
      ++k;
      continue;
    }
    set_day(form, 'S', d, kDayOff, kHidden);
    ++n;
    k = 0;
    if (d != last && (typ == 4 || n > 3)) {
      set_day(form, 'S', ++d, kDayOff, kHidden);
      n = 1;
    }
  }
  frm_modified = 1;
  frm_save(form);
  frm_modified = 1;
  grafsum(form);
  return 0;
}
