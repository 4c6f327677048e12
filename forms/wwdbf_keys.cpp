// The record-level keys of a browse/edit run, tried in a fixed order: the
// write, the keys that leave a changed record, the end, the moves by record
// and by page, the deletion, the query and the new record.
//
// Moves in query-result mode pass over the records that do not satisfy the
// query; the end of the table is never a matching record. A changed record
// is never carried into another record: it is written, or its changes are
// dropped, or the cursor stays in it.
#include <cstdint>
#include <string>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/form_place.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/trigger.h"
#include "forms/wwdbf_run.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

bool key(const char* act) { return iskey(act) != 0; }

void set_key(const char* act) { last_key = static_cast<std::int16_t>(keycode(act)); }

bool one_row() { return pg_rows <= 1; }

bool browsing() { return ed_mode == 1 || ed_mode == 3; }

// The record the table stands on satisfies the query (and is not the end).
bool matching(const WwdbfRun& run) { return !Dbfeof() && frm_match(run.form) == 1; }

// Steps to the next (dir 1) or previous (dir -1) matching record; false at
// the end (the beginning), the table then standing anywhere.
bool step_matching(WwdbfRun& run, int dir) {
  for (;;) {
    Ntxskip(dir);
    if (dir > 0 ? Dbfeof() : Dbfbof()) return false;
    if (frm_match(run.form) == 1) return true;
  }
}

void to_start_field(const WwdbfRun& run) {
  cur_fld = static_cast<std::int16_t>(run.opt.start_field);
  frm_col = pg_left;
}

// A new record is opened on the next page row, the page scrolling by one
// when it passes the last row.
void next_row_for_new(const WwdbfRun&) {
  ++frm_row;
  if (frm_row > pg_rows) {
    frm_row = pg_rows;
    if (L_ALEN(page_recs) >= pg_rows) L_ADEL(page_recs, 1);
    page_top = L_ALEN(page_recs) >= 1 ? page_recs[1] : 0;
  }
}

// The last record is shown in the row the cursor goes back to: the page
// starts that many rows earlier in the order of the index, or on the first
// record (the row moving up) when there are fewer records before it. The
// page the new record was opened from may have begun on any record.
void page_above(WwdbfRun& run) {
  int row = 1;
  while (row < frm_row) {
    Ntxskip(-1);
    if (Dbfbof()) break;
    ++row;
  }
  page_top = Dbfrecno();  // at the beginning the first record stays current
  frm_row = static_cast<std::int16_t>(row);
  Dbfgoto(run.start_rec);
}

// A new record has records to go back to: those of its page, or in a page
// of one row (whose only entry the new record scrolled away) any visible
// record of the table.
bool has_records_above(const WwdbfRun&) {
  if (L_ALEN(page_recs) > 0) return true;
  if (!one_row()) return false;
  Ntxbottom();
  return !Dbfeof();
}

// Rule 1: F2 writes a changed record. Returns true when the handling goes
// on (with the key turned into Down in a new record), false when it stops.
bool write_key(WwdbfRun& run) {
  if (!key("CT") || !frm_modified || opt_zap || ed_mode == 2) return true;
  if (frm_save(run.form) != 0) {
    stay_in_record(run);
    return false;
  }
  frm_modified = 0;
  run.saved_new = true;
  run.start_rec = Dbfrecno();
  wwdbf_message("Записано !"_cp);
  if (ed_mode != 0 || !run.has_table()) return false;
  set_key("MD");
  to_start_field(run);
  run.back_to_new = true;
  return true;
}

enum class Leave { go_on, stay };

// Rule 3: a changed record is left. Under NK it is written; otherwise the
// user is asked (not for Esc and Shift+F10 unless KESC).
Leave leave_changed(WwdbfRun& run) {
  if (!frm_modified || ed_mode == 2) return Leave::go_on;
  const bool ending = key("ES") || key("EX");
  const bool cr_or_end = ending || key("CR");
  const int saved_key = last_key;
  int answer = -1;  // not asked
  if (!run.opt.nk && (!ending || opt_kesc)) answer = confirm("", "", -1, -1);
  last_key = static_cast<std::int16_t>(saved_key);

  if (run.opt.nk || answer == 1) {
    if (frm_save(run.form) != 0) {
      if (!cr_or_end) {
        stay_in_record(run);
        return Leave::stay;
      }
      if (opt_kesc) {
        const int again = confirm("???;; Продолжить ; Выход без записи ;"_cp, "", -1, -1);
        last_key = static_cast<std::int16_t>(saved_key);
        if (again == 1) {
          stay_in_record(run);
          return Leave::stay;
        }
      }
      // Going on without writing: what was typed is dropped, so that it is
      // never shown or written in the record the key moves to.
      frm_modified = 0;
      frm_repaint = 1;
    } else if (ed_mode == 0 && !opt_one && !cr_or_end) {
      set_key("MD");
      int f = 1;
      while (f <= frm_nfields(run.form) && frm_flag(run.form, SL_FK, f)) ++f;
      cur_fld = static_cast<std::int16_t>(f <= frm_nfields(run.form) ? f : run.opt.start_field);
      frm_col = static_cast<std::int16_t>(grid_column(run.form, cur_fld));
      run.back_to_new = true;
      run.saved_new = true;
    }
  } else if (answer == 2) {
    frm_repaint = 1;
    frm_modified = 0;
  } else if (answer == 0 && !ending) {
    // Esc in the question: the record is not left, its changes stay on screen.
    return Leave::stay;
  }
  run.start_rec = Dbfrecno();
  return Leave::go_on;
}

// Rule 7: the next record (Down, or PgDn in a one-row page).
void next_record(WwdbfRun& run) {
  if (ed_mode == 0) {
    if (!run.saved_new) return;
    run.saved_new = false;
  } else {
    run.start_rec = Dbfrecno();
    if (ed_mode == 3) wwdbf_message("Ждите..."_cp);
    const bool found = step_matching(run, 1);
    if (ed_mode == 3) msg_line("", 0, "", 0, 0);
    if (!found) {
      wwdbf_message("Это последняя запись !!!"_cp);
      Dbfgoto(run.start_rec);
      if (!opt_autonew) return;
      ed_mode = 0;
      to_start_field(run);
      frm_repaint = 1;
      run.redisplay = true;
      next_row_for_new(run);
      return;
    }
  }
  run.start_rec = Dbfrecno();
  if (one_row()) {
    page_top = run.start_rec;
    return;
  }
  ++frm_row;
  if (ed_mode == 0) L_AADD(page_recs, Dbflastrec());
  if (frm_row > pg_rows) {
    frm_row = pg_rows;
    if (ed_mode != 0) {
      if (L_ALEN(page_recs) >= 2) page_top = page_recs[2];
    } else {
      if (L_ALEN(page_recs) >= pg_rows) L_ADEL(page_recs, 1);
      page_top = L_ALEN(page_recs) >= 1 ? page_recs[1] : 0;
    }
  }
}

// Rule 8: the next page; its first row is the last row of this one.
void next_page(WwdbfRun& run) {
  Dbfgoto(page_top);
  for (int n = 0; n < pg_rows - 1; ++n) {
    if (!step_matching(run, 1)) {
      wwdbf_message("Это последний блок записей !!!"_cp);
      Dbfgoto(run.start_rec);
      return;
    }
  }
  run.start_rec = page_top = Dbfrecno();
  frm_row = 1;
}

// Rule 10: the previous record.
void previous_record(WwdbfRun& run) {
  run.start_rec = Dbfrecno();
  if (!step_matching(run, -1)) {
    wwdbf_message("Это первая запись !!!"_cp);
    Dbfgoto(run.start_rec);
    return;
  }
  run.start_rec = Dbfrecno();
  if (one_row()) {
    page_top = run.start_rec;
  } else if (--frm_row <= 0) {
    frm_row = 1;
    page_top = run.start_rec;
  }
}

// Rule 11: the previous page.
void previous_page(WwdbfRun& run) {
  Dbfgoto(page_top);
  std::int32_t earliest = page_top;
  for (int n = 0; n < pg_rows - 1; ++n) {
    if (!step_matching(run, -1)) {
      wwdbf_message("Это первый блок записей !!!"_cp);
      break;
    }
    earliest = Dbfrecno();
  }
  Dbfgoto(earliest);
  run.start_rec = page_top = earliest;
  frm_row = 1;
}

// Rule 12: the deletion of the record on screen.
void delete_record(WwdbfRun& run) {
  if (opt_askdel && confirm("-", "", -1, -1) != 2) return;
  if (!frm_name.empty()) {
    int verdict = 0;
    form_event(run.form, "predel", frm_name, verdict);
    if (verdict != 0) return;
  }
  const std::int32_t deleted = Dbfrecno();
  Dbfdel();
  frm_deleted = 1;
  frm_repaint = 1;
  if (!step_matching(run, 1)) {
    if (frm_row > 1) --frm_row;
    Dbfgoto(deleted);
    if (!step_matching(run, -1)) {
      ed_mode = 0;
      to_start_field(run);
      L_ASIZE(page_recs, 0);
      frm_row = 1;
      run.redisplay = true;
    }
  }
  if (frm_row == 1) page_top = Dbfrecno();
  run.start_rec = Dbfrecno();
}

// Rule 14: F8 enters the query (modes 1 and 3) or runs it (mode 2).
void query_key(WwdbfRun& run) {
  if (ed_mode == 2) {
    ed_mode = 3;
    wwdbf_message("Ждите..."_cp);
    Ntxtop();
    for (int i = 1; i <= frm_nfields(run.form); ++i) {
      std::string* q = frm_item_ref(run.form, SL_QRY, i);
      if (!q) continue;
      dstr v = frm_item(run.form, SL_VAL, i);
      *q = rtrim(v);
    }
    frm_show(run.form);
    if (!matching(run) && !step_matching(run, 1)) {
      wwdbf_message("Нет записей по запросу !!!"_cp);
      ed_mode = 2;
      Dbfgoto(run.start_rec);
    } else {
      msg_line("", 0, "", 0, 0);
      run.redisplay = true;
      run.start_rec = page_top = Dbfrecno();
    }
  } else {
    const int n = frm_nfields(run.form);
    int f = cur_fld;
    if (n < 1) return;
    if (!frm_flag(run.form, SL_FA, f)) {
      int k = 0;
      do {
        f = f % n + 1;
      } while (++k <= n && !frm_flag(run.form, SL_FA, f));
      if (k > n) {
        wwdbf_message("Нет полей запроса !"_cp);
        return;
      }
    }
    cur_fld = static_cast<std::int16_t>(f);
    if (frm_columnar) frm_col = static_cast<std::int16_t>(grid_column(run.form, f));
    ed_mode = 2;
    run.redisplay = true;
    run.start_rec = Dbfrecno();
  }
  frm_row = 1;
  frm_repaint = 1;
}

// Rule 15: F6 opens a new record (mode 1) or goes back to the records (mode 0).
void new_record_key(WwdbfRun& run) {
  if (ed_mode == 1) {
    Ntxbottom();
    L_ASIZE(page_recs, 0);
    if (!Dbfeof()) L_AADD(page_recs, Dbfrecno());
    ed_mode = 0;
    to_start_field(run);
  } else if (run.start_rec > 0) {
    Dbfgoto(run.start_rec);
    if (Dbfvisible() && !Dbfeof()) ed_mode = 1;
  }
  run.redisplay = true;
  frm_repaint = 1;
  frm_row = 1;
  page_top = run.start_rec;
}

}  // namespace

KeyOutcome record_key(WwdbfRun& run) {
  const WwdbfOptions& o = run.opt;
  if (!write_key(run)) return KeyOutcome::next;
  static const char* const kRecordKeys[] = {"ES", "EX", "CR", "EQ", "DR", "MU", "MD",
                                            "NS", "PS", "SD", "SU", "NF", "PF"};
  bool known = false;
  for (const char* k : kRecordKeys) known = known || key(k);
  if (!known) return KeyOutcome::next;
  if (leave_changed(run) == Leave::stay) return KeyOutcome::next;
  if (key("ES") || key("EX")) return KeyOutcome::end;
  if (o.acex) {
    beep(700, 25);
    return KeyOutcome::next;
  }
  const bool table = run.has_table() && !opt_one;
  if ((key("SD") || key("SU")) && table && !o.ncud && browsing()) {
    if (key("SD")) Ntxbottom();
    else Ntxtop();
    run.start_rec = page_top = Dbfrecno();
    frm_row = 1;
  } else if ((key("MD") || (key("NS") && one_row())) && table && ed_mode != 2) {
    next_record(run);
  } else if (key("NS") && !one_row() && table && browsing()) {
    next_page(run);
  } else if ((key("MU") || (key("PS") && one_row())) && table && ed_mode == 0) {
    if (opt_autonew && has_records_above(run)) {
      ed_mode = 1;
      to_start_field(run);
      if (frm_row > 1) --frm_row;
      frm_repaint = 1;
      run.redisplay = true;
      Ntxbottom();
      run.start_rec = Dbfrecno();
      page_above(run);
    }
  } else if ((key("MU") || (key("PS") && one_row())) && table && browsing()) {
    previous_record(run);
  } else if (key("PS") && !one_row() && table && browsing()) {
    previous_page(run);
  } else if (key("DR") && table && !opt_zap && browsing()) {
    delete_record(run);
  } else if (key("CR") && (ed_mode == 2 || ed_mode == 3) && !opt_one) {
    Dbfgoto(run.start_rec);
    page_top = run.start_rec;
    ed_mode = 1;
    run.redisplay = true;
    frm_row = 1;
    frm_repaint = 1;
  } else if (key("EQ") && table && ed_mode != 0) {
    query_key(run);
  } else if (key("CR") && (ed_mode == 0 || ed_mode == 1) && !opt_one && !opt_zap) {
    new_record_key(run);
  }
  return KeyOutcome::next;
}
