// The keys of an order's pages and of its heading rows' form.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "orders/common/period.h"
#include "orders/common/records.h"
#include "orders/grnar.h"
#include "orders/orders.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

// The verdict a key hook gives for a key it has dealt with itself, so that the form does not act
// on it again.
constexpr int kTaken = 10;
constexpr std::int16_t kCtrlF1 = 1094;
constexpr std::int16_t kCtrlF5 = 1098;

// Takes the codes 1094 to 1098 as one unbroken range, both ends included.
bool page_switch_key() { return last_key >= kCtrlF1 && last_key <= kCtrlF5; }

// The modified flag goes down only when frm_save returns 0, so a row that was not saved still
// counts as modified.
void save_when_modified(frm_rec* form) {
  if (frm_modified && frm_save(form) == 0) frm_modified = 0;
}

// The page ends: its position kept for the next page, the row saved.
void leave_page(frm_rec* form, int& verdict) {
  // The top record is kept as six digits, so 12 becomes "000012"; the row is kept as plain decimal
  // text.
  sheet.page_top = itosr(page_top, 6, '0');
  sheet.start_row = std::to_string(frm_row);
  save_when_modified(form);
  // The deletion is handed to the sheet before the form's own flag is cleared. It is only ever
  // raised here, so a later page without deletions does not wipe it out.
  if (frm_deleted) sheet.deleted = true;
  frm_deleted = 0;
  sheet.end_key = last_key;
  verdict = -10;
}

// F4 and Shift+F4 of a first page: a worker row with the current row's
// profession, grade, grid, schedule and rate and the order schedule's days.
void insert_worker(frm_rec* form, bool after) {
  // The order matters here: the current row is saved and its five fields are set aside before
  // Dbfblank empties the buffer they are read from.
  save_when_modified(form);
  M_ARRAY kept;
  Savflds(kept, {"Prf", "RZ", "Setka", "Graf", "Tar"});
  Dbfblank();
  const int no = graf_find(sheet.ngraf);
  const int days = mdays(god_text, mes_text);
  // C1 takes schedule item kGrafFirstDay, C5 the item four further on. Days past the month's end
  // stay blank, and so does every day when the order's schedule is not found.
  for (int d = 1; d <= days && no > 0; ++d)
    put_amount("C" + std::to_string(d), graf_item(graf_days, no, kGrafFirstDay + d - 1));
  put_amount("KTU", "1.00");
  put_amount("KTB", "1.00");
  Putflds(kept, {"Prf", "RZ", "Setka", "Graf", "Tar"});
  put_new_record(after);
  cur_fld = 1;
  frm_repaint = 1;
  frm_modified = 0;
  day_skip = 1;
  last_key = 0;
}

// Switching the skip on moves the cursor to KTU, or to TN in a form without KTU. Switching it off
// leaves the cursor where it stands.
void toggle_skip(frm_rec* form) {
  save_when_modified(form);
  day_skip = day_skip ? 0 : 1;
  if (!day_skip) return;
  const int ktu = fld_num(form, "KTU");
  cur_fld = static_cast<std::int16_t>(ktu > 0 ? ktu : fld_num(form, "TN"));
}

// Joins the three index paths with "*". With mes_dir "0324\" the list is
// "0324\itnaci*0324\itnacp*0324\itnac".
std::string itnac_indexes() {
  return std::string(mes_dir) + "itnaci*" + std::string(mes_dir) + "itnacp*" + std::string(mes_dir) + "itnac";
}

// F8: the worker's rows of the month's work-order pay, with their total.
void worker_itnac(frm_rec* form) {
  if (!fexist(mes_dir + "itnac.dbf")) {
    scrsave box = msg_lines("Выполните сначала расчет по наряду !"_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(box);
    return;
  }
  T_obl* const order = cur_area;
  std::string tn = fld_val(form, "tn");
  alltrim(tn);
  const std::size_t width = fld_val(form, "tn").size();
  // The number is padded with zeros to the field's full width, measured before trimming: in a
  // field of five, "123" becomes "00123". The scope and the browse below both use this form.
  sheet.tn = tn.size() < width ? std::string(width - tn.size(), '0') + tn : tn;
  const std::string names = itnac_indexes();
  Dbfuse(mes_dir + "itnac", names.c_str(), "Ign*Porz*Tn", 0);
  Ntxselect(std::string(mes_dir) + "itnac");
  Ntxscope(("itnac=" + sheet.tn).c_str());
  // The total is summed over the scoped rows before the browse opens, because itnar_row and
  // itnac_row only display the ready sum.
  sheet.itnac_total.clear();
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) szplus(sheet.itnac_total, Getfld("Sum", 0));
  Dbf_close(nullptr);
  Dbfselect_area(order);
  wwdbf("B:" + mes_dir + "itnac.dbf;I:" + names + ";VI:ign*porz*tn;F:itnar;NK;SKI:tn=" + sheet.tn + ";NC;", nullptr);
  Dbfselect_area(order);
}

// The field of the first day: the form field named "1", else C1.
int first_day_field(frm_rec* form) {
  const int one = fld_num(form, "1");
  return one > 0 ? one : fld_num(form, "C1");
}

// F7 of a page with the days: the calendar of the row's day marks.
void calendar(frm_rec* form) {
  T_obl* const order = cur_area;
  // The cursor's day is passed on only while the day skip is off. With the first day at field 12
  // and the cursor at field 16, cal_start is 5.
  if (!day_skip) {
    const int first = first_day_field(form);
    if (first > 0 && cur_fld >= first && cur_fld < first + 31) {
      sheet.cal_start = cur_fld - first + 1;
      sheet.cal_pending = true;
    }
  }
  // F10 ends the calendar with 5, Esc with 0; 1 more when it wrote.
  const int result = wwdbf("B:grnar;F:cfakt;ONE;NK;NC;WC=Ж/Ч+;"_cp, nullptr);
  // cfakt_cells lowers this flag when it uses the day; it is lowered here as well, so that an
  // unused request cannot move the cursor in a later calendar.
  sheet.cal_pending = false;
  Dbfselect_area(order);
  Dbfread();
  // Both ways of closing are brought to one scale: 6 gives 1 and 5 gives 0, while 1 and 0 stay.
  // Above zero the calendar has written, so the form is loaded afresh from the record and its sums
  // are made again.
  if ((result >= 5 ? result - 5 : result) > 0) {
    frm_modified = 0;
    frm_load(form, SL_VAL);
    gnarsum(form);
  }
  frm_repaint = 1;
}

// F7 of a type 2 order's first page: the brigade's fund and second amount.
void fund_dialog() {
  T_obl* const order = cur_area;
  frm_rec* form = nullptr;
  init_frm(form, 2, 25);
  (*frm_list(form, SL_VAL))[1] = sheet.ffzp;
  (*frm_list(form, SL_VAL))[2] = sheet.sgr;
  T_obl* const list = Dbfselect(mes_dir + "fsprav");
  const int written = list != nullptr ? wwdbf("B:fsprav;F:sumgr2;NO;NCL;NK;NC;NOCLEAR;", &form) : 0;
  // The lowest bit of the result tells that values were written. They go back padded to 32
  // characters for the dialog's next use, while nar.ffzp gets a trimmed copy.
  if ((written & 1) && form != nullptr) {
    sheet.ffzp = fld_val(form, "FFzp");
    sheet.sgr = fld_val(form, "Sgr");
    sheet.ffzp.resize(32, ' ');
    sheet.sgr.resize(32, ' ');
    nar.ffzp = sheet.ffzp;
    alltrim(nar.ffzp);
  }
  frm_free(form);
  Dbfselect_area(order);
  frm_repaint = 1;
}

}  // namespace

// The second word is the page type t. The tests run in order, and the first that fits decides; the
// outcome is in verdict, and the return value is 0 throughout.
int key_gr2(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const int t = atoin(builtin_word(words, 2));
  // Type 77 is the calendar. AC writes and ends it, ES drops the typed marks and leaves the key to
  // the form, and other keys are swallowed.
  if (t == 77) {
    if (iskey("AC")) {
      // The marks typed are written before the calendar closes.
      if (frm_modified) frm_save(form);
      frm_modified = 0;
      verdict = -5;
    } else if (iskey("ES")) {
      frm_modified = 0;
    } else {
      verdict = kTaken;
    }
    return 0;
  }
  if (bounce_at_ends()) {
    verdict = kTaken;
    return 0;
  }
  if (iskey("NS") || iskey("PS")) {
    setcolor("Б/Ч"_cp);
    const int top = frm_num(form, SL_FS, fld_num(form, "Tn"));
    clrbox(top, 0, top + 14, 79);
    frm_repaint = 1;
    return 0;
  }
  if (iskey("ES") || (t > 10 && page_switch_key())) {
    leave_page(form, verdict);
    return 0;
  }
  if (iskey("OF") || iskey("IB")) {
    // Only page types 11 and 21 insert a row; on the others the key is taken without effect.
    if (t == 11 || t == 21) insert_worker(form, iskey("IB") != 0);
    verdict = kTaken;
  } else if (iskey("DZ")) {
    toggle_skip(form);
    verdict = kTaken;
  } else if (iskey("CR")) {
    int result = 0;
    rasnar(form, t, result);
    last_key = 0;
    frm_modified = 0;
    frm_repaint = 1;
    verdict = kTaken;
  } else if (iskey("EQ")) {
    if (t > 10) worker_itnac(form);
    last_key = 0;
    frm_repaint = 1;
    verdict = kTaken;
  } else if (iskey("PR")) {
    if (t == 21) fund_dialog();
    else if (t == 1 || t == 2 || t == 14 || t == 24 || t == 94) calendar(form);
    last_key = 0;
    verdict = kTaken;
  } else if (iskey("CT") || iskey("AC")) {
    verdict = kTaken;
  }
  return 0;
}

int key_fgr(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  if (iskey("EQ")) {
    verdict = kTaken;
  } else if (iskey("AC")) {
    std::string& kodp = fld_val(form, "Kodp");
    // The mark turns over: a nonzero Kodp becomes a blank, a blank or zero one becomes "1".
    const bool heading = atoin(kodp) != 0;
    kodp = heading ? " " : "1";
    kodp.resize(1, ' ');
    frm_modified = 1;
    frm_save(form);
    frm_modified = 0;
    last_key = static_cast<std::int16_t>(keycode("RD"));
  } else if (iskey("OF") || iskey("IB")) {
    if (frm_modified) frm_save(form);
    frm_modified = 0;
    Dbfblank();
    put_new_record(iskey("IB") != 0);
    const std::int32_t pos = Dbfrecno();
    // The nearest heading above gives the new row its values.
    M_ARRAY kept;
    bool found = false;
    // The search goes upward record by record: for a new row 7 with headings at 2 and 5 it stops
    // at 5. With no heading above, nothing is copied.
    for (std::int32_t n = pos - 1; n >= 1 && !found; --n) {
      Dbfgo(n);
      if (atoin(Getfld("Kodp", 0)) == 0) continue;
      Savflds(kept, {"Prf", "Rz", "Setka", "Ktb", "c250", "zak", "graf"});
      found = true;
    }
    // The search has moved the current record, so the new row must be current again before the
    // fields are put, or they would land in another row.
    Dbfgo(pos);
    if (found) Putflds(kept, {"Prf", "Rz", "Setka", "Ktb", "c250", "zak", "graf"});
    put_amount("KTU", "1.00");
    Dbfwrite();
    msg_line("", 1, "", 0, 1);
    cur_fld = 1;
    frm_repaint = 1;
    last_key = 0;
    verdict = kTaken;
  }
  return 0;
}
