// The payroll sheet screen: one employee's sheet shown, corrected by hand,
// recalculated after each change and stored when the employee is left.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"
#include "forms/pick_list.h"
#include "payroll/calc_params.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/recalc.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "payroll/tab_calc.h"
#include "payroll/tabel.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

constexpr int kListTop = 5;    // the first row of the two lists
constexpr int kListRows = 13;  // rows 5 to 17
constexpr int kEntryRow = 22;

void put(int row, int col, std::string_view spec, std::string_view text) {
  setcolor(spec);
  says(row, col, text, 4096);
}

std::string formatted(std::string value, int width, int dec) { return szfmt(value, width, dec, "."); }

// The entry line: kind, quantity, sum and month, each edited as a number.
struct entry_field_place {
  int col, width, dec;
};
constexpr entry_field_place kEntry[4] = {{23, 3, 0}, {28, 5, 1}, {34, 10, 2}, {47, 2, 0}};

struct entry_line {
  std::string text[4];
  void blank() {
    for (int f = 0; f < 4; ++f) text[f].assign(static_cast<std::size_t>(kEntry[f].width), ' ');
  }
  std::string value(int f) const {
    std::string v = text[f];
    return alltrim(v);
  }
  void show() const {
    setcolor("Ч/Б,К/Б"_cp);
    for (int f = 0; f < 4; ++f) says(kEntryRow, kEntry[f].col, text[f], 4096);
  }
};

// How the entry line was left.
enum class leave { accepted, scroll_up, scroll_down, next, previous, pick, exit, quit };

struct sheet_screen {
  T_obl* cards = nullptr;
  int acc_first = 1, ded_first = 1;  // the first entry shown of each list
  bool modified = false;
  std::string sm_shown;  // the card's allowance part when the employee was shown
  entry_line entry;
};

std::string sm_field() { return "SM" + itosr(cur_mes, 2, '0'); }

void show_titles() {
  const std::string t1 = "*****        З а р п л а т а           *****"_cp;
  const std::string t2 = "*****  Ввод/просмотр расчетного листа  *****"_cp;
  put(0, (80 - static_cast<int>(t1.size())) / 2, "З/Ч"_cp, t1);
  put(1, (80 - static_cast<int>(t2.size())) / 2, "З/Ч"_cp, t2);
}

// Step 3: the employee's sheet and heading.
void show_employee(sheet_screen& s) {
  tab_load(1);
  setcolor("б/ч"_cp);
  clrbox(2, 0, 20, 79);
  put(3, 11, "Б/Ч+"_cp, " Н а ч и с л е н о :"_cp);
  put(3, 51, "Б/Ч+"_cp, " У д е р ж а н о :"_cp);
  put(2, 0, "Ж/Ч+"_cp, monname(cur_mes));
  says(2, wcol() + 2, itosr(cur_god, 4, '0'), 4096);
  says(2, wcol() + 4, std::string(Zex), 4096);
  says(2, wcol() + 2, std::string(Tab_n), 4096);
  says(2, wcol() + 2, std::string(Fio), 4096);
  s.modified = false;
  s.acc_first = 1;
  s.ded_first = 1;
  s.sm_shown = Getfld(sm_field(), 0);
}

// The shown entries of a list from its first shown one.
int shown_count(const M_ARRAY& list, int first) {
  return std::clamp(M_ALEN(list) - first + 1, 0, kListRows);
}

void show_list(const M_ARRAY& list, int first, bool accruals) {
  for (int r = 0; r < shown_count(list, first); ++r) {
    const std::string& e = list[first + r];
    const int row = kListTop + r, kind = entry_kind(e), month = atoin(entry_field(e, 4));
    const std::string name = kind_name(kind);
    if (month != 0) put(row, accruals ? 0 : 45, "Б/Ч"_cp, itosr(month, 2, '0'));
    if (accruals) {
      put(row, 3, "Б/Ч"_cp, itosr(kind, 3, '0'));
      says(row, 7, name.substr(0, 18), 4096);
      put(row, 26, "Ж/Ч+"_cp, formatted(entry_field(e, 3), 7, 1));
      says(row, 34, formatted(entry_field(e, 2), 10, 2), 4096);
    } else {
      put(row, 48, "Б/Ч"_cp, itosr(kind, 3, '0'));
      says(row, 52, name.substr(0, 17), 4096);
      put(row, 70, "Ж/Ч+"_cp, formatted(entry_field(e, 2), 10, 2));
    }
  }
  const int col = accruals ? 3 : 78;
  if (M_ALEN(list) - first + 1 > kListRows) put(kListTop + kListRows, col, "Ж/Ч+"_cp, "\x19\x19");
  if (first > 1) put(kListTop - 1, col, "Ж/Ч+"_cp, "\x18\x18");
}

std::string list_total(const M_ARRAY& list) {
  std::string total;
  for (int i = 1; i <= M_ALEN(list); ++i) szplus(total, entry_field(list[i], 2));
  return total;
}

// Steps 4 to 7: the lists, the scroll marks, the totals, the blank entry
// line and the four beeps.
void show_sheet(sheet_screen& s) {
  setcolor("б/ч"_cp);
  clrbox(4, 0, 20, 79);
  show_list(nachisl, s.acc_first, true);
  show_list(uderzh, s.ded_first, false);
  const int row = kListTop + std::max(shown_count(nachisl, s.acc_first), shown_count(uderzh, s.ded_first));
  const std::string accrued = list_total(nachisl), deducted = list_total(uderzh);
  std::string net = accrued;
  szminus(net, deducted);
  put(row, 14, "Б/Ч+"_cp, "Итого начисленo :"_cp);
  put(row, wcol() + 2, "Ж/Ч+"_cp, formatted(accrued, 11, 2));
  put(row, 51, "Б/Ч+"_cp, "Итого удержано :"_cp);
  put(row, wcol() + 2, "Ж/Ч+"_cp, formatted(deducted, 11, 2));
  put(row + 1, 14, "Б/Ч+"_cp, "На руки         :"_cp);
  put(row + 1, wcol() + 2, "Ж/Ч+"_cp, formatted(net, 11, 2));
  s.entry.blank();
  s.entry.show();
  for (int freq : {100, 300, 100, 300}) beep(freq, 50);
}

void message(std::string_view text) { msg_line(text, 1, "Б/Ч+"_cp, 0, 0); }

// The kind test of leaving the kind field: a kind other than 0 must be
// listed, a month typed must be 1 to 12 (or 0).
bool kind_field_ok(const entry_line& e) {
  const int kind = atoin(e.value(0));
  if (kind == 0) return true;
  if (kind_class(kind) == 0) {
    message(" Неверный вид оплат !!!"_cp);
    return false;
  }
  const std::string month = e.value(3);
  if (!month.empty() && (atoin(month) < 0 || atoin(month) > 12)) {
    message(" Неверное значение месяца доплат/переплат !!!"_cp);
    return false;
  }
  return true;
}

// The line as accepted: nothing to add (an empty kind and sum), a valid
// entry, or a refusal with its message.
enum class verdict { nothing, entry, refused };
verdict accepted_line(const entry_line& e) {
  const std::string kind_text = e.value(0);
  const int kind = atoin(kind_text);
  if (kind == 0 && szempty(e.value(2))) return verdict::nothing;
  if (kind < 1 || kind > kKinds || kind_class(kind) == 0) {
    message(" Неверный вид оплат !!!"_cp);
    return verdict::refused;
  }
  const std::string month = e.value(3);
  if (!month.empty() && (atoin(month) < 0 || atoin(month) > 12)) {
    message(" Неверное значение месяца доплат/переплат !!!"_cp);
    return verdict::refused;
  }
  return verdict::entry;
}

// Step 10: the typed entry into the sheet, its kind marked as edited.
void add_typed_entry(sheet_screen& s) {
  const entry_line& e = s.entry;
  const int kind = atoin(e.value(0));
  M_ARRAY& list = kind_class(kind) == 1 ? nachisl : uderzh;
  tab_add(e.value(0), e.value(1), list, kind, e.value(2), e.value(3), 0);
  vo_fixed[static_cast<std::size_t>(kind)] = 1;
  s.modified = true;
}

// The line accepted (Enter on the month or F2): false when it is refused,
// the cursor then going back to the kind; else its entry, when it has one,
// added to the sheet.
bool take_line(sheet_screen& s) {
  const verdict v = accepted_line(s.entry);
  if (v == verdict::refused) return false;
  if (v == verdict::entry) add_typed_entry(s);
  return true;
}

// F3: the kind picker; the chosen line's first three characters become the
// kind.
void pick_kind(entry_line& e) {
  const int chosen = strpick(5, 22, 20, 50, vo_pick, 1, 0, 0, 0, {}, 1);
  if (chosen <= 0) return;
  std::string kind = vo_pick[chosen].substr(0, 3);
  kind.resize(3, ' ');
  e.text[0] = kind;
}

// Steps 8 and 9: the entry line edited until a key leaves it.
leave edit_entry(sheet_screen& s) {
  entry_line& e = s.entry;
  int f = 0;
  for (;;) {
    setcolor("Ч/Б,К/Б"_cp);
    edfld(e.text[f], kEntryRow, kEntry[f].col, 0, 0, 'N', kEntry[f].dec);
    msg_line("", 0, "", 0, 0);
    setcolor("Ч/Б"_cp);
    says(kEntryRow, kEntry[f].col, e.text[f], 4096);
    if (iskey("NF") || iskey("PF")) {
      if (f == 0 && !kind_field_ok(e)) continue;
      if (iskey("NF") && f == 3) {
        if (take_line(s)) return leave::accepted;
        f = 0;
        continue;
      }
      f = iskey("NF") ? f + 1 : (f + 3) % 4;
      continue;
    }
    if (iskey("CS")) {
      pick_kind(e);
      e.show();
      continue;
    }
    if (iskey("S1")) {
      dat_priuv();
      continue;
    }
    if (iskey("CT")) {
      if (take_line(s)) return leave::accepted;
      f = 0;
      continue;
    }
    if (iskey("MU")) return leave::scroll_up;
    if (iskey("MD")) return leave::scroll_down;
    if (iskey("NS")) return leave::next;
    if (iskey("PS")) return leave::previous;
    if (iskey("OF")) return leave::pick;
    if (iskey("EX")) return leave::exit;
    if (iskey("WE")) return leave::quit;
  }
}

// Step 12: the sheet recalculated, the allowance part written to the card.
void recalculate(const sheet_screen& s) {
  Dbfselect_area(s.cards);
  tab_calc(0);
  put_money(sm_field(), SMmm);
  Dbfwrite();
}

// Step 14: the next or previous card, or the card picked.
void move_card(leave how) {
  if (how == leave::pick) {
    const std::int32_t shown = Dbfrecno();
    if (picklist_fio(5, 4, 22, 36, "Zex+Tab_n+Fio") != 1) Dbfgoto(shown);
    return;
  }
  if (how == leave::next) {
    Ntxskip(1);
    if (Dbfeof()) message("Это последняя запись  !"_cp);
    return;
  }
  Ntxskip(-1);
  if (Dbfbof()) message("Это первая запись  !"_cp);
}

void scroll(sheet_screen& s, int step) {
  if (step > 0) {
    if (M_ALEN(nachisl) - s.acc_first + 1 > kListRows) ++s.acc_first;
    if (M_ALEN(uderzh) - s.ded_first + 1 > kListRows) ++s.ded_first;
    return;
  }
  if (s.acc_first > 1) --s.acc_first;
  if (s.ded_first > 1) --s.ded_first;
}

}  // namespace

int tabel(const dstr& /*args*/) {
  setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  calc_init();
  show_titles();

  sheet_list_open();
  T_obl* const list_area = cur_area;
  const std::string timesheet = sheet_tabwyx_name();
  Dbfuse(timesheet, timesheet.c_str(), "Klus", 0);
  T_obl* const timesheet_area = cur_area;
  const std::string cards = mes_dir + "kart1";
  Dbfuse(cards, cards.c_str(), "Tab_n", 0);
  sheet_screen s;
  s.cards = cur_area;
  Ntxtop();
  put(21, 21, "Б/Ч"_cp, "* Вид * Дни *  Сумма   * Месяц *"_cp);
  hint_line(" F3-справочник видов ; F4-список ; PG_DOWN/PG_UP-след./пред. ; SHIFT+F10-выход "_cp, 24, 1);

  bool employee = Dbflastrec() > 0 && !Dbfeof();
  while (employee) {
    show_employee(s);
    for (;;) {
      show_sheet(s);
      const leave how = edit_entry(s);
      if (how == leave::scroll_up || how == leave::scroll_down) {
        scroll(s, how == leave::scroll_down ? 1 : -1);
        continue;
      }
      Dbfselect_area(s.cards);
      if (how == leave::quit) {
        // Leaving without storing: the card's allowance part as it was.
        Putfld(sm_field(), 0, s.sm_shown);
        Dbfwrite();
        employee = false;
        break;
      }
      recalculate(s);
      if (how == leave::accepted) continue;
      if (s.modified) tab_save();
      if (how == leave::exit) employee = false;
      else move_card(how);
      break;
    }
  }

  for (T_obl* area : {s.cards, timesheet_area, list_area})
    if (Dbfselect_area(area)) Dbf_close(nullptr);
  tabfree();
  return 0;
}
