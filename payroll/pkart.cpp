// The menu command of the personnel cards and the checks before a card is
// written: the unique number of a new card, the short name of kart2, and the
// page shown again from a card whose name or number changed.
#include <algorithm>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/wwdbf.h"
#include "payroll/browse_commands.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

dstr kart1_area;
dstr kart_top;
dstr kart_row = "1";
std::int32_t Dpri = 0;
std::int32_t Duvo = 0;

namespace {

// The open cards stand on the card of row kart_row of the page that begins
// with record kart_top (the last record when that lies past the end, as
// after a pack), so that the next form edits the card it shows in that row.
void place_on_page() {
  const std::int32_t top = std::min<std::int32_t>(atoin(kart_top), Dbflastrec());
  if (top <= 0) return;
  Dbfgoto(top);
  for (int r = 1; r < atoin(kart_row) && !Dbfeof(); ++r) Ntxskip(1);
  if (Dbfeof()) Ntxbottom();
}

}  // namespace

int pkart(const dstr& /*args*/) {
  const std::string path = std::string(mes_dir) + "kart1";
  Dbfuse(path, path.c_str(), "fio", 0);
  T_obl* cards = cur_area;
  kart_top.clear();
  kart_row = "1";
  static const char* const kSuffixes[] = {"", "1", "2", "3"};
  int form = 0;
  for (;;) {
    setcolor("б/ч"_cp);
    clrbox(0, 0, 24, 79);
    place_on_page();
    wwdbf("B:" + path + ";I:" + path + ";VI:fio;F:kart" + kSuffixes[form] + ";NK;NO;NCL;NOCUR;HC=Б/Ч+,Б/Ч;"_cp +
              "PZ=" + std::string(kart_top) + ";NB=" + std::string(kart_row) + ";",
          nullptr);
    if (iskey("ES") || iskey("EX")) break;
    form = (form + 1) % 4;
  }
  // The sorting key may have reopened the cards in another area.
  if (!Dbfselect_area(cards)) Dbfselect(path);
  Dbf_close(nullptr);
  return 0;
}

namespace {

// The items of a list of numbers separated by ",", empty ones dropped.
std::vector<std::string> list_items(std::string text) {
  alltrim(text);
  std::vector<std::string> items;
  std::string item;
  for (char c : text + ",") {
    if (c != ',') {
      item += c;
      continue;
    }
    alltrim(item);
    if (!item.empty()) items.push_back(item);
    item.clear();
  }
  return items;
}

// The width of the field that receives the number: the form field's data
// width, or the table field's.
int target_width(frm_rec* form, std::string_view field) {
  if (form != nullptr) {
    const int i = fld_num(form, field);
    return i > 0 ? frm_num(form, SL_FD, i) : 0;
  }
  return Fldnum(field) > 0 ? db_fwidth : 0;
}

}  // namespace

int unik_new(std::string_view counter, std::string_view list, frm_rec* form, std::string_view field) {
  T_obl* current = cur_area;
  const int width = target_width(form, field);

  // The first list of released numbers supplies one; it is taken out only
  // once the number is known to fit.
  std::string number;
  std::int32_t list_rec = 0;
  std::string rest;
  Dbfuse(list, nullptr, nullptr, 0);
  for (std::int32_t r = 1; r <= Dbflastrec(); ++r) {
    Dbfgoto(r);
    const std::vector<std::string> items = list_items(Getfld("", 1));
    if (items.empty()) continue;
    number = items[0];
    list_rec = r;
    for (std::size_t k = 1; k < items.size(); ++k) rest += items[k] + ",";
    break;
  }
  T_obl* list_area = cur_area;

  Dbfuse(counter, nullptr, nullptr, 0);
  if (Dbflastrec() == 0) {
    Dbfblank();
    Dbfappend();
  }
  Dbfgoto(1);
  std::string stored = Getfld("", 1);
  const int counter_width = static_cast<int>(stored.size());
  std::string next;
  if (number.empty()) {
    next = stored;
    szplus(next, "1");
    sznorm(next);
    alltrim(next);
    number = next;
  }
  const bool fits = static_cast<int>(number.size()) <= counter_width && static_cast<int>(number.size()) <= width;
  T_obl* counter_area = cur_area;
  if (fits) {
    if (list_rec == 0) {
      Putfld("", 1, std::string(static_cast<std::size_t>(counter_width) - next.size(), ' ') + next);
      Dbfwrite();
    } else {
      Dbfselect_area(list_area);
      Dbfgoto(list_rec);
      Putfld("", 1, rest);
      Dbfwrite();
      Dbfselect_area(counter_area);
    }
  }
  Dbf_close(nullptr);
  Dbfselect_area(list_area);
  Dbf_close(nullptr);
  Dbfselect_area(current);
  if (!fits) {
    builtin_message("Нет свободных уникальных номеров !"_cp);
    return -1;
  }
  const std::string value = std::string(static_cast<std::size_t>(counter_width) - number.size(), '0') + number;
  if (form != nullptr)
    builtin_set_value(form, fld_num(form, field), value);
  else
    Putfld(field, 0, value);
  return 0;
}

std::string short_name(std::string_view fam, std::string_view im, std::string_view otc, int width) {
  std::string f(fam), i(im), o(otc);
  alltrim(f);
  alltrim(i);
  alltrim(o);
  std::string s = f;
  if (!i.empty()) s += " " + i.substr(0, 1) + ".";
  if (!o.empty()) s += (i.empty() ? " " : "") + o.substr(0, 1) + ".";
  s.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
  return s;
}

namespace {

bool is_card_form(std::string_view name) {
  return stricmpb(name, "kart") == 0 || stricmpb(name, "kart1") == 0 || stricmpb(name, "kart2") == 0 ||
         stricmpb(name, "kart3") == 0;
}

// The card part of preins: the number of a new card (or of one that has
// none), kart2's short name, and the page shown again from a card whose
// name or number was changed.
void preins_card(frm_rec* form, std::string_view name, int& verdict) {
  verdict = 0;
  if (fld_num(form, "Unik_n") > 0 && (ed_mode == 0 || szempty(fld_val(form, "Unik_n")))) {
    if (unik_new("unik", "unik_u", form, "Unik_n") != 0) {
      verdict = -1;
      return;
    }
  }
  if (stricmpb(name, "kart2") == 0) {
    const int i = fld_num(form, "Fio");
    builtin_set_value(form, i, short_name(fld_val(form, "Fam"), fld_val(form, "Im"), fld_val(form, "Otc"),
                                          frm_num(form, SL_FL, i)));
  }
  if (ed_mode == 0 || cur_db == nullptr) return;
  std::string stored = Getfld("fio", 0);
  std::string shown = fld_val(form, "Fio");
  if (rtrim(stored) == rtrim(shown) && atoin(Getfld("Tab_n", 0)) == atoin(fld_val(form, "Tab_n"))) return;
  kart_row = "1";
  page_top = Dbfrecno();
  kart_top = itosr(page_top, 6, '0');
  frm_row = 1;
  frm_repaint = 1;
}

}  // namespace

int preins(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  if (is_card_form(name))
    preins_card(form, name, verdict);
  else if (stricmpb(name, "boplat") == 0)
    verdict = preins_boplat(form);
  else if (stricmpb(name, "doptab") == 0 || stricmpb(name, "doptabp") == 0)
    verdict = preins_doptab(form);
  return 0;
}
