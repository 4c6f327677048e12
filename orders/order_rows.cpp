// The rows of an order's pages: which fields a row shows and takes, the
// display totals, the calendar's day cells and layout, the worker's itnac
// rows, the headings' values passed to their workers, and the field hooks
// of the pages (KTU bounds, column filling, lookups).
#include <map>
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/fexist.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/day_columns.h"
#include "forms/form_dirs.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/trigger.h"
#include "orders/common/period.h"
#include "orders/common/texts.h"
#include "orders/grnar.h"
#include "orders/row_hooks.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_seek.h"

namespace {

// An empty text counts as blank too.
bool blank(std::string_view v) { return v.find_first_not_of(' ') == std::string_view::npos; }

// A field of the form when it has one, else of the current record.
std::string form_or_record(frm_rec* form, std::string_view name) {
  const int i = fld_num(form, name);
  return i > 0 ? frm_item(form, SL_VAL, i) : std::string(Fldnum(name) > 0 ? Getfld(name, 0) : "");
}

// A table without the field Kodp has no heading rows, so the answer is false there.
bool record_is_heading() { return Fldnum("Kodp") > 0 && atoin(Getfld("Kodp", 0)) != 0; }

// A display field := text; a numeric one formatted to its width and
// decimals. Nothing when the form has no such field.
void put_display(frm_rec* form, std::string_view name, std::string text) {
  const int i = fld_num(form, name);
  if (i < 1) return;
  if (field_type(form, i) == 'N') {
    alltrim(text);
    szfmt(text, frm_num(form, SL_FD, i), frm_num(form, SL_FP, i), ".");
  }
  builtin_set_value(form, i, text);
}

// The colour of the current row is left alone while the page is being painted, since the row
// painted then need not be the current one.
void row_colours() {
  clr_rows = "Б/Ч"_cp;
  if (!in_paint) clr_cur = "К/Б,Ч/Б"_cp;
}

void set_field(frm_rec* form, int i, bool shown, bool entered) {
  frm_set_flag(form, SL_FW, i, shown);
  frm_set_flag(form, SL_FE, i, entered);
}

// "fgr": the number and name of a heading row are neither shown nor typed.
void fgr_row(frm_rec* form) {
  const bool heading = record_is_heading();
  for (const char* name : {"tn", "Fio"}) {
    const int i = fld_num(form, name);
    if (i > 0) set_field(form, i, !heading, !heading);
  }
  if (heading) {
    clr_rows = "Ж/Ч+"_cp;
    if (!in_paint) clr_cur = "Ж/Ч+"_cp;
  } else {
    row_colours();
  }
}

// The heading's line: its text, then its profession, grade, staff and order.
void heading_line(frm_rec* form, int row) {
  // The caller makes sure that the form has Nzag. The details start 34 columns right of that
  // field, and a heading without text gets none of them.
  const int nzag = fld_num(form, "Nzag");
  if (blank(Getfld("Nzag", 0))) return;
  int col = frm_num(form, SL_FC, nzag) + 34;
  std::string rz = Getfld("RZ", 0);
  if (blank(rz)) rz = "0";
  const std::string parts[] = {"Проф"_cp, Getfld("Prf", 0), "Разряд "_cp, rz, "штат "_cp, Getfld("Stat", 0),
                               "заказ "_cp, Getfld("Zak", 0)};
  for (const std::string& p : parts) {
    says(row, col, p, static_cast<int>(p.size()));
    // A cp866 text takes one byte for a character, so its size is also its width on the screen.
    // "Проф" moves the column by five, one of them the gap.
    col += static_cast<int>(p.size()) + 1;
  }
}

// A heading row of a page: shown, never current.
void grbot_heading(frm_rec* form, int row, int& verdict) {
  const int nzag = fld_num(form, "Nzag");
  // Of all the fields only Nzag stays visible, and none can be entered.
  for (int i = 1; i <= frm_nfields(form); ++i) set_field(form, i, i == nzag, false);
  setcolor("Ж/Ч+"_cp);
  clr_rows = "Ж/Ч+"_cp;
  heading_line(form, row);
  if (in_paint) return;
  clr_cur = "Ж/Ч+"_cp;
  // A cursor that lands on a heading is sent on in the direction it came from: up after MU,
  // otherwise down. At the first or last record there is nothing further that way, so the
  // direction is turned round with a beep.
  if (iskey("MU")) {
    if (Dbfrecno() <= 1) {
      last_key = static_cast<std::int16_t>(keycode("MD"));
      beep(700, 25);
    }
  } else if (Dbfrecno() >= Dbflastrec()) {
    last_key = static_cast<std::int16_t>(keycode("MU"));
    beep(700, 25);
  } else {
    last_key = static_cast<std::int16_t>(keycode("MD"));
  }
  verdict = -1;
}

// Shows and opens the fields by their position in the form, with Kodp, Sumbr or ss1, and C280 as
// the borders, then fills the display totals for page kinds below 2. A border field the form lacks
// sets no limit, so the order of fields in the form matters to this code.
void grbot_worker(frm_rec* form, int p, int flag) {
  const int n = frm_nfields(form);
  const int kodp = fld_num(form, "Kodp");
  const int sumbr = fld_num(form, "Sumbr");
  const int enter_end = sumbr > 0 ? sumbr : fld_num(form, "ss1");
  const int c280 = fld_num(form, "C280");
  const int graf = fld_num(form, "Graf");
  const int ss1 = fld_num(form, "ss1");
  for (int i = 1; i <= n; ++i) {
    // With p 0, Kodp at 20 and Sumbr at 15, fields 1 to 14 are entered, 15 to 19 are only shown
    // and the rest are hidden.
    bool shown = kodp < 1 || i < kodp;
    bool entered = enter_end < 1 || i < enter_end;
    // Kinds 2 and 3 open every field before Kodp. Above 3 the border is C280 for showing and
    // entering alike, and kind 1 hides the stretch from Graf up to Kodp and the field ss1.
    if (p == 2 || p == 3) entered = kodp < 1 || i < kodp;
    if (p > 3 && c280 > 0) shown = entered = i < c280;
    if (p == 1 && ((graf > 0 && kodp > 0 && i >= graf && i < kodp) || i == ss1)) shown = false;
    // A hidden field is never left open for entry, whatever the rules above gave.
    set_field(form, i, shown, shown && entered);
  }
  row_colours();
  const int no = graf_find(Getfld("Graf", 0));
  // The row's own schedule becomes the current one. An unknown number falls back to the first
  // loaded schedule, and 0 is set when none is loaded.
  graf_set_current(no > 0 ? no : (M_ALEN(graf_days) > 0 ? 1 : 0));
  if (p == 4) prerecg_d(form);
  // Kinds 2 and above end here, without the totals.
  if (p >= 2) return;
  std::string total;
  // The row's total is added up from the stored amounts each time and only displayed. S131 counts
  // in it only when flag is set.
  for (const char* s : {"S102", "S250", "S280", "S282", "S228", "S103", "S496", "S224", "Dsum1", "Dsum2", "Dsum3", "S235"})
    szplus(total, Getfld(s, 0));
  if (flag != 0) szplus(total, Getfld("S131", 0));
  put_display(form, "Sitog", total);
  // The sums of the whole order are put only for the current row, not for each painted one.
  if (in_paint) return;
  put_display(form, "Sit", tot_sit);
  put_display(form, "Sit102", tot_sit102);
  put_display(form, "Koeff", tot_koeff);
  if (flag != 0) return;
  // On this page Sumbr and Sasb show the order's fund and second amount from the sheet, not values
  // of the record.
  put_display(form, "Sumbr", sheet.ffzp);
  put_display(form, "Sasb", sheet.sgr);
  put_display(form, "Cit102", tot_cit102);
  put_display(form, "Srez", tot_srez);
  put_display(form, "Reg", tot_rg);
}

// Prepares one row of a page, the painted one or the current one, and passes it on as a heading or
// as a worker row.
void grbot_row(frm_rec* form, int p, int flag, int& verdict) {
  const int row = in_paint ? paint_row : frm_row;
  const int nzag = fld_num(form, "Nzag");
  const int first = nzag > 0 ? nzag : fld_num(form, "Tn");
  const int line = frm_num(form, SL_FS, first > 0 ? first : 1) + (row - 1) * pg_step;
  setcolor("Б/Ч"_cp);
  // heading_line writes straight to the screen, so its text would stay behind when a worker row
  // comes to this line.
  clrline(line);
  // The rows past the last record show nothing.
  if (Dbfeof()) {
    for (int i = 1; i <= frm_nfields(form); ++i) set_field(form, i, false, false);
    return;
  }
  if (nzag > 0 && record_is_heading()) grbot_heading(form, line, verdict);
  else grbot_worker(form, p, flag);
}

// Folds the large marks into two codes that have a name to show: 100 and above become 58, 81 to 99
// become 59. So 85 gives 59, while 54 stays 54.
int display_code(int m) {
  if (m >= 100) return 58;
  if (m >= 81) return 59;
  return m;
}

// "cfakt": the days of an absence show its short name and are kept.
void cfakt_cells(frm_rec* form) {
  const int c1 = fld_num(form, "C1");
  if (c1 < 1) return;
  // The calendar opens on the day the page's cursor stood on.
  if (!in_paint && sheet.cal_pending && sheet.cal_start >= 1) {
    cur_fld = static_cast<std::int16_t>(c1 + sheet.cal_start - 1);
    sheet.cal_pending = false;
  }
  // A form with fewer than 31 day fields ends the loop early.
  for (int d = 1; d <= 31 && c1 + d - 1 <= frm_nfields(form); ++d) {
    const int m = mark_magnitude(Getfld("C" + std::to_string(d), 0));
    // Marks below 50 are hours and stay open for typing.
    if (m < 50) continue;
    const int i = c1 + d - 1;
    std::string cell = snej_name(display_code(m));
    // The name is padded or cut to the field's width, but to no less than two characters.
    cell.resize(static_cast<std::size_t>(std::max(frm_num(form, SL_FD, i), 2)), ' ');
    builtin_set_value(form, i, cell);
    frm_set_flag(form, SL_FM, i, true);
    frm_set_flag(form, SL_FB, i, false);
    frm_set_flag(form, SL_FE, i, false);
  }
}

// "st_cfakt": the days in columns of seven rows, Monday on top; the day of
// the page's field current when the calendar was asked for there.
void cfakt_layout(frm_rec* form) {
  const int c1 = fld_num(form, "C1");
  if (c1 < 1) return;
  // The request is left standing here; cfakt_cells or the end of calendar() takes it down.
  if (sheet.cal_pending && sheet.cal_start >= 1) cur_fld = static_cast<std::int16_t>(c1 + sheet.cal_start - 1);
  lay_out_days(form, fld_num(form, "Tn"), c1, god_text, mes_text);
}

// The worker number comes from the sheet, where worker_itnac has put it together with the total,
// so both must be set before this form opens.
void itnar_row(frm_rec* form) {
  if (in_paint) return;
  if (ed_mode == 0) {
    put_display(form, "Tn", sheet.tn);
    put_display(form, "Ign", "Pучв"_cp);  // the first letter is the Latin P
  }
  put_display(form, "Isum", sheet.itnac_total);
}

// The names of the kinds of payment of the month, by kind.
const std::map<int, std::string>& kind_names() {
  static std::map<int, std::string> names;
  static std::string loaded_for;
  // The names are read once for each month directory. The directory is noted before the file is
  // looked for, so a missing table gives an empty map and is not tried again until the month
  // changes.
  if (loaded_for == std::string(mes_dir)) return names;
  names.clear();
  loaded_for = mes_dir;
  const dstr path = ref_prefix + mes_dir + "s_nvo";
  if (!fexist(path + ".dbf")) return names;
  T_obl* const before = cur_area;
  Dbfuse(path, nullptr, nullptr, 0);
  for (std::int32_t n = 1; n <= Dbflastrec(); ++n) {
    Dbfgo(n);
    std::string name = Getfld("Name", 0);
    alltrim(name);
    // When a kind occurs twice, the later record's name stays.
    names[atoin(Getfld("Vo", 0))] = name;
  }
  Dbf_close(nullptr);
  Dbfselect_area(before);
  return names;
}

void itnac_row(frm_rec* form) {
  if (ed_mode == 2) return;
  const auto& names = kind_names();
  const auto it = names.find(atoin(form_or_record(form, "Bo")));
  // A kind without a name in the table clears the field, so that the previous row's name does not
  // remain.
  put_display(form, "Nbo", it != names.end() ? it->second : std::string());
  if (in_paint) return;
  T_obl* const before = cur_area;
  std::string key = form_or_record(form, "Tn");
  alltrim(key);
  // The card index is searched by a number of five digits: "123" becomes "00123".
  if (key.size() < 5) key.insert(0, 5 - key.size(), '0');
  if (Dbfselect(mes_dir + "kart1") != nullptr)
    put_display(form, "Fio", Ntxfind(key, 1) == 1 ? std::string(Getfld("Fio", 0)) : std::string());
  // The card table may have become the current area, so the area is set back before anything else
  // reads the row.
  Dbfselect_area(before);
  put_display(form, "Sitog", sheet.itnac_total);
}

}  // namespace

// Picks the row hook by its word, the general list hooks first. False means that the word belongs
// to none of them, and verdict is then left as the caller set it.
bool order_prerecg(frm_rec* form, const std::string& word, M_ARRAY& words, int& verdict) {
  if (list_prerecg(form, word, verdict)) return true;
  if (stricmpb(word, "fgr") == 0) {
    fgr_row(form);
  } else if (stricmpb(word, "grbot") == 0) {
    grbot_row(form, atoin(builtin_word(words, 3)), atoin(builtin_word(words, 4)), verdict);
  } else if (stricmpb(word, "cfakt") == 0) {
    cfakt_cells(form);
  } else if (stricmpb(word, "st_cfakt") == 0) {
    cfakt_layout(form);
  } else if (stricmpb(word, "itnar") == 0) {
    itnar_row(form);
  } else if (stricmpb(word, "itnac") == 0) {
    itnac_row(form);
  } else {
    return false;
  }
  return true;
}

bool order_preins(frm_rec* form, const std::string& word, int& verdict) {
  if (stricmpb(word, "fgbot") != 0) return false;
  verdict = 0;
  const std::string kodp = form_or_record(form, "Kodp");
  // True also for a row that is no heading: the word was known, there is just nothing to pass on.
  if (blank(kodp) || atoin(kodp) == 0) return true;
  msg_line("Ждите..."_cp, 1, "Б/Ч+"_cp, 0, 1);
  // The heading's profession, grid, grade, percent, order and schedule go
  // to every worker row below it up to the next heading.
  const char* const names[] = {"Prf", "Setka", "RZ", "c250", "Zak", "graf"};
  std::string taken[6];
  // All six values are taken before the first Dbfgo, because form_or_record reads the current
  // record where the form lacks a field.
  for (int k = 0; k < 6; ++k) taken[k] = form_or_record(form, names[k]);
  const std::int32_t start = Dbfrecno();
  const std::int32_t last = Dbflastrec();
  std::int32_t n = start + 1;
  // Headings that follow directly are stepped over. With headings at 3 and 4, workers at 5 to 8
  // and a heading at 9, a change in row 3 still reaches rows 5 to 8.
  for (; n <= last; ++n) {
    Dbfgo(n);
    if (atoin(Getfld("Kodp", 0)) == 0) break;
  }
  for (; n <= last; ++n) {
    Dbfgo(n);
    if (atoin(Getfld("Kodp", 0)) != 0) break;
    // A blank value of the heading is not passed on, so the workers keep their own there.
    for (int k = 0; k < 6; ++k)
      if (!blank(taken[k])) Putfld(names[k], 0, taken[k]);
    Dbfwrite();
  }
  if (start >= 1 && start <= last) Dbfgoto(start);
  msg_line("", 1, "", 0, 1);
  frm_repaint = 1;
  return true;
}

// Both bounds are allowed values: between 0.50 and 1.50, 1.50 passes and 1.51 is refused with
// verdict -1. If either bound is empty, nothing is checked.
int kontktu(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  if (sheet.kty1.empty() || sheet.kty2.empty()) return 0;
  std::string ktu = fld_val(form, "Ktu");
  alltrim(ktu);
  if (szsravn(ktu, sheet.kty1) >= 0 && szsravn(ktu, sheet.kty2) <= 0) return 0;
  // Esc leaves the field even with a wrong value, and the modified flag goes down so that the
  // value is not saved.
  if (iskey("ES")) {
    frm_modified = 0;
    return 0;
  }
  const std::string keep = setcolor("Б/Ч+"_cp);
  const std::string text = "  Неверное значение КТУ, введите от "_cp + sheet.kty1 + " до "_cp + sheet.kty2 + "  ";
  says(22, 20, text, static_cast<int>(text.size()));
  setcolor(keep);
  beep(700, 25);
  verdict = -1;
  return 0;
}

int inits(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 10;
  const int i = cur_fld;
  if (i < 1 || i > frm_nfields(form)) return 0;
  msg_line("Инициализация столбца : Введите значение -> F5-выполнить ESC-выход "_cp, 1, "Б/Ч+"_cp, 0, 1);
  const field_place at = current_place(form, i);
  std::string value(static_cast<std::size_t>(std::max(frm_num(form, SL_FD, i), 1)), ' ');
  const char type = field_type(form, i);
  // Other keys that end the entry only start it again; Esc gives up, and DZ fills the column.
  for (;;) {
    edfld(value, at.row, at.col, at.row, at.col + std::max(at.width, 1) - 1, type == ' ' ? 'C' : type,
          frm_num(form, SL_FP, i));
    if (iskey("ES") || iskey("DZ")) break;
  }
  if (iskey("DZ")) {
    msg_line("Минуточку..."_cp, 1, "Б/Ч+"_cp, 0, 1);
    const std::string name = frm_item(form, SL_FN, i);
    const std::int32_t keep = Dbfrecno();
    // The value goes into every record from first to last, heading rows included, and replaces
    // what was there.
    for (std::int32_t n = 1; n <= Dbflastrec(); ++n) {
      Dbfgo(n);
      if (type == 'N') put_amount(name, value);
      else Putfld(name, 0, value);
      Dbfwrite();
    }
    // The loop ends on the last record, so the row the user stood on is made current again.
    if (keep >= 1 && keep <= Dbflastrec()) Dbfgoto(keep);
    // The form still holds the row's old values; with the flag down they are not saved over the
    // filled column.
    frm_modified = 0;
    frm_repaint = 1;
  }
  last_key = 1;
  msg_line("", 1, "", 0, 1);
  return 0;
}

int savanst(frm_rec* form, M_ARRAY&, int& verdict) {
  if (!iskey("CS")) return 0;
  const dstr kept = ref_dir;
  // The card table is named with its month directory, so ref_dir is emptied for this one lookup
  // and set back for the later ones.
  ref_dir = "";
  int io = 0;
  call_trg(form, "sprav " + mes_dir + "kart1 5 0 22 32 Zex+Tab_n+Fio tab_n=tn tn=tab_n 0 ' Картотека '"_cp, io);
  ref_dir = kept;
  verdict = io;
  return 0;
}

int sprproff(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  if (!iskey("CS")) return 0;
  const int answer = confirm("???;;Рабочие;  ИТР  ;"_cp, "", -1, -1);
  // Only the first answer opens spraw39; any other, also a dialog left without a choice, opens
  // spraw38.
  const char* const table = answer == 1 ? "spraw39" : "spraw38";
  // The question has used up the key, so CS is put back before the lookup starts.
  last_key = static_cast<std::int16_t>(keycode("CS"));
  int io = 0;
  call_trg(form,
           std::string("sprav  ") + table + "*" + table +
               "*Kod  9 2 22 78 Kod+Text kod=prf prf=kod;nzag=text 0 ' Справочник профессий '"_cp,
           io);
  frm_modified = 1;
  return 0;
}

int sprgraf(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  if (!iskey("CS")) return 0;
  std::string field = frm_item(form, SL_FN, cur_fld);
  alltrim(field);
  lower(field);
  int io = 0;
  // The text ends with the start of the index key: for March 2024 it is "202403", which fits the
  // order God+Mes+Ngraf. The current field's name stands on both sides of the pairing, so one hook
  // serves schedule fields of different names.
  call_trg(form,
           "sprav grafik*grafik*God+Mes+Ngraf " + builtin_word(words, 2) + " 10 22 75 ngraf+naim ngraf=" + field + " " +
               field + "=ngraf 0 'Графики работы на текущий месяц ' 0 "_cp + itosr(atoin(god_text), 4, '0') +
               itosr(atoin(mes_text), 2, '0'),
           io);
  frm_modified = 1;
  return 0;
}
