// The key hook of the main program's forms: one table of rows (form, key,
// handler); the first row of the form and the key pressed handles it.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "payroll/advances.h"
#include "payroll/cards.h"
#include "table/dbf.h"

namespace {

using key_handler = void (*)(frm_rec* form, int& verdict);

struct key_row {
  const char* form;
  const char* key;  // the key's action name; "" for any key
  key_handler fn;
};

// The key is taken and nothing more happens.
void take_key(frm_rec*, int& verdict) { verdict = 10; }

// Up in a changed new card saves it first.
void kart_up(frm_rec*, int&) {
  if (ed_mode == 0 && frm_modified) last_key = static_cast<std::int16_t>(keycode("CT"));
}

// F7: the card saved and the run ended, so that the next card form opens at
// the same page and row. A write that is refused keeps the card on screen.
void kart_next(frm_rec* form, int& verdict) {
  if (ed_mode == 0) return;
  kart_top = itosr(page_top, 6, '0');
  kart_row = std::to_string(frm_row);
  if (frm_modified && frm_save(form) != 0) {
    verdict = 10;
    return;
  }
  verdict = -10;
}

// F5: the cards sorted by name or by number, the page shown from the
// current card.
void kart_sort(frm_rec*, int& verdict) {
  if (ed_mode == 0) return;
  const int answer = confirm("Сортировать;; Ф И О ; Таб.N ;"_cp, "", -1, -1);
  last_key = 0;
  const std::string name = Dbfname();
  const std::int32_t rec = Dbfrecno();
  Dbf_close(nullptr);
  Dbfuse(name, name.c_str(), answer == 2 ? "Tab_n" : "Fio", 0);
  Dbfgoto(rec);
  page_top = Dbfrecno();
  kart_top = itosr(page_top, 6, '0');
  frm_row = 1;
  frm_repaint = 1;
  verdict = 0;
}

// F5 of the advances form: every card's advance computed again, the page
// shown again from the same card.
void ravans_recalc(frm_rec*, int& verdict) {
  avans_recalc();
  frm_repaint = 1;
  verdict = 10;
}

const key_row kKeyRows[] = {
    {"kart", "AC", take_key},  {"kart", "OF", take_key},   {"kart", "MU", kart_up},
    {"kart", "PR", kart_next}, {"kart", "DZ", kart_sort},
    {"ravans", "OF", take_key}, {"ravans", "CR", take_key}, {"ravans", "EQ", take_key},
    {"ravans", "DR", take_key}, {"ravans", "DZ", ravans_recalc},
};

}  // namespace

int mf_key(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  for (const key_row& row : kKeyRows) {
    if (stricmpb(row.form, name) != 0) continue;
    if (row.key[0] != '\0' && !iskey(row.key)) continue;
    row.fn(form, verdict);
    break;
  }
  return 0;
}
