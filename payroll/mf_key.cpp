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
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "payroll/advances.h"
#include "payroll/average_pay.h"
#include "payroll/bases.h"
#include "payroll/cards.h"
#include "payroll/key_rows.h"
#include "payroll/record_protocol.h"
#include "payroll/sick_pay.h"
#include "payroll/vacation_pay.h"
#include "table/dbf.h"

namespace {

using key_handler = void (*)(frm_rec* form, int& verdict);

// Which calls of the hook a row serves: the form's key trigger and the
// after-field triggers alike, or only the key trigger. A key that a field's
// trigger passes on leaves the field loop and comes back as the key trigger.
enum class called { any, as_key };

struct key_row {
  const char* form;
  const char* key;  // the key's action name; "" for any key
  key_handler fn;
  called when = called::any;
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

// Down and Up in the six slots of a sick leave (six fields each, Mes1 to
// Fiks6): Down in slots 1-5 goes to the same field of the next slot, Up in
// slots 2-6 to that of the one before. The key is taken, so that the
// engine does not move on from there, except where nothing moved at Mes1
// or before it: Up in Mes1 leaves the grid as the engine moves.
void rboln_slots(frm_rec* form, bool down) {
  const int mes1 = fld_num(form, "Mes1"), mes6 = fld_num(form, "Mes6");
  const int fiks1 = fld_num(form, "Fiks1"), fiks6 = fld_num(form, "Fiks6");
  if (mes1 < 1 || mes6 < 1 || fiks1 < 1 || fiks6 < 1) return;
  const int from = cur_fld;
  if (down && cur_fld >= mes1 && cur_fld < mes6) cur_fld = static_cast<std::int16_t>(cur_fld + 6);
  if (!down && cur_fld > fiks1 && cur_fld <= fiks6) cur_fld = static_cast<std::int16_t>(cur_fld - 6);
  if (cur_fld != from || cur_fld > mes1) last_key = 0;
}
void rboln_down(frm_rec* form, int&) { rboln_slots(form, true); }
void rboln_up(frm_rec* form, int&) { rboln_slots(form, false); }

// F2: the sick leave saved, computed and its protocol shown.
void rboln_protocol(frm_rec* form, int& verdict) { save_and_show_protocol(form, verdict, "rasboln.prn", boln_prot); }

// F2 in the absences paid by average earnings: the absence saved, its pay
// computed and the protocol shown.
void sredni_protocol(frm_rec* form, int& verdict) {
  save_and_show_protocol(form, verdict, "rassred.prn", sred_prot, &sred_first);
}

// F5 in the absences paid by average earnings: the employee's base.
void sredni_base(frm_rec* form, int& verdict) { base_view(form, "bsred1", "bazsred", verdict); }

// F2 in the vacations: the vacation saved, computed and its protocol shown.
void uotp_protocol(frm_rec* form, int& verdict) {
  save_and_show_protocol(form, verdict, "rasotp.prn", otpprot, &otp_first);
}

// F5 in the vacations: the employee's year base.
void uotp_base(frm_rec* form, int& verdict) { base_view(form, "botp1", "bazaotp", verdict); }

// F6 in the timesheet is taken (no new rows), except in a query's result.
void tabwyx_new(frm_rec*, int& verdict) {
  if (ed_mode != 3) verdict = 10;
}

// Enter ends the run with the exit code 1.
void end_with_one(frm_rec*, int& verdict) { verdict = -1; }

// F4 in the year's grid: the record picked by the employee's name; Esc
// goes back to the record shown.
void bngod_pick(frm_rec*, int& verdict) { form_record_pick(29, "Fio", verdict); }

// Down and Up in the year's grid, seven fields a row: Down from fields 6
// to 89, Up from fields 12 to 97; the key is taken either way.
void bngod_down(frm_rec*, int&) {
  if (cur_fld >= 6 && cur_fld <= 89) cur_fld = static_cast<std::int16_t>(cur_fld + 7);
  last_key = 0;
}
void bngod_up(frm_rec*, int&) {
  if (cur_fld >= 12 && cur_fld <= 97) cur_fld = static_cast<std::int16_t>(cur_fld - 7);
  last_key = 0;
}

// The after-field trigger of every field from S1 to LD12 becomes "sgod".
void bngod_st(frm_rec* form, int&) {
  const int first = fld_num(form, "S1"), last = fld_num(form, "LD12");
  if (first < 1 || last < 1) return;
  for (int i = first; i <= last; ++i)
    if (std::string* fo = frm_item_ref(form, SL_FO, i)) *fo = "sgod";
}

void botp_down(frm_rec* form, int&) { botp_row_move(form, 3); }
void botp_up(frm_rec* form, int&) { botp_row_move(form, -3); }

const key_row kKeyRows[] = {
    {"kart", "AC", take_key},  {"kart", "OF", take_key},   {"kart", "MU", kart_up},
    {"kart", "PR", kart_next}, {"kart", "DZ", kart_sort},
    {"ravans", "OF", take_key}, {"ravans", "CR", take_key}, {"ravans", "EQ", take_key},
    {"ravans", "DR", take_key}, {"ravans", "DZ", ravans_recalc},
    {"rboln", "MD", rboln_down}, {"rboln", "MU", rboln_up}, {"rboln", "CT", rboln_protocol, called::as_key},

    {"sredni", "DR", take_key}, {"sredni", "OF", take_key}, {"sredni", "EQ", take_key},
    {"sredni", "CR", take_key}, {"sredni", "DZ", sredni_base}, {"sredni", "CT", sredni_protocol, called::as_key},

    {"uotp", "DR", take_key},   {"uotp", "OF", take_key},   {"uotp", "EQ", take_key},
    {"uotp", "DZ", uotp_base},  {"uotp", "CT", uotp_protocol, called::as_key},

    {"botp", "CS", botp_pick},  {"botp", "MD", botp_down},  {"botp", "MU", botp_up},

    {"ngraf", "CS", ngraf_views},

    {"doplt", "CS", card_pick_fill}, {"uslugs", "CS", card_pick_fill}, {"ruslugs", "", services_mapping},

    {"tabwyx", "CR", tabwyx_new}, {"tabwyx", "PR", timesheet_calendar, called::as_key},
    {"tabwyx", "CS", timesheet_row_from_card, called::as_key},

    {"zgod", "NF", end_with_one},
    {"bngod", "OF", bngod_pick}, {"bngod", "MD", bngod_down}, {"bngod", "MU", bngod_up},
    {"bngod_st", "", bngod_st},

    {"wyxfio", "CS", signature_list_edit, called::as_key},
    {"wyxfio", "CR", take_key}, {"wyxfio", "DR", take_key}, {"wyxfio", "EQ", take_key},
    {"wyxfio", "OF", take_key},
};

}  // namespace

int mf_key(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  for (const key_row& row : kKeyRows) {
    if (stricmpb(row.form, name) != 0) continue;
    if (row.key[0] != '\0' && !iskey(row.key)) continue;
    if (row.when == called::as_key && in_fo) break;
    row.fn(form, verdict);
    break;
  }
  return 0;
}
