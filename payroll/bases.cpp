// The browse commands of the two bases, the view of an employee's base from
// the absence forms and the keys of the vacation base's grid.
#include "payroll/bases.h"

#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/pick_list.h"
#include "forms/wwdbf.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"

namespace {

// Opens the vacation and average-earnings bases in forms, from the menu or for one employee from
// an absence form. The menu commands differ only in table and form name, two of them sharing a
// table. The employee view seeks the key first, then passes it to wwdbf in the options and the
// shared Tab_n, Fio and Klus. The grid helpers move the current field or record, and the pick list
// answers through verdict.
int browse_base(const char* table, const char* form) {
  wwdbf("B:" + mes_dir + table + ";F:" + form + ";NK;NUD;WC:Ж/Ч+,Ж/Ч+;"_cp, nullptr);
  return 0;
}

}  // namespace

int botp(const dstr&) { return browse_base("botp1", "botp"); }
int bsred(const dstr&) { return browse_base("bsred1", "bsred"); }
int bboln(const dstr&) { return browse_base("bsred1", "bboln"); }

void base_view(frm_rec* form, std::string_view table, std::string_view view_form, int& verdict) {
  frm_save(form);
  T_obl* const own = cur_area;
  // Read while the absence table is still current; Dbfuse below changes the current table.
  const std::string tn = fld_text("Tn"), fio = fld_text("Fio");
  std::string key = fld_text("Klus");

  const std::string path = mes_dir + std::string(table);
  Dbfuse(path, path.c_str(), "Klus", 0);
  // Called for the field width it leaves in db_fwidth: with width 6, "123" is sought as "000123",
  // and a longer key stays as it is.
  Getfld("Klus", 0);
  if (key.size() < static_cast<std::size_t>(db_fwidth)) key.insert(0, db_fwidth - key.size(), '0');
  const bool found = Ntxfind(key, 1) == 1;
  Dbf_close(nullptr);
  Dbfselect_area(own);

  Klus = key;
  if (found) {
    Tab_n = tn;
    Fio = fio;
    wwdbf("B:" + path + ";I:" + path + ";VI:KLUS;F:" + std::string(view_form) + ";NK;SKI:KLUS=" + Klus +
              ";NC;ACEX;NUD;WC:Ж/Ч+"_cp,
          nullptr);
    Dbfselect_area(own);
  } else {
    msg_line("Нет расчетной базы по табельному!"_cp, 1, "Б/Ч+"_cp, 0, 0);
  }
  ed_mode = 1;
  verdict = 10;
  frm_repaint = 1;
  Tab_n.clear();
  Fio.clear();
  Klus.clear();
}

void botp_row_move(frm_rec* form, int step) {
  const int to = cur_fld + step;
  // Counting Pisk1 as field 1, S12D is 36: from Pisk12 at 34 a step of 3 gives 37, so it beeps and
  // stays.
  if (to > fld_num(form, "S12D") || to < fld_num(form, "Pisk1")) beep(700, 25);
  else cur_fld = static_cast<std::int16_t>(to);
  last_key = 0;
}

void form_record_pick(int right, std::string_view fields, int& verdict) {
  const std::int32_t shown = Dbfrecno();
  if (picklist(5, 4, 22, right, fields, "", 0, 1, {}) == 1) {
    verdict = 1;
  } else {
    // The list may have moved the table, so the shown record is found again by number and reread.
    Dbfgoto(shown);
    Dbfread();
  }
  last_key = 0;
}

void botp_pick(frm_rec*, int& verdict) {
  form_record_pick(39, "Zex+Tn+Fio", verdict);
  frm_repaint = 1;
}
