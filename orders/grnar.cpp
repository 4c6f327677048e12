// The month list of `grnar` and the page loop of an open order.
#include "orders/grnar.h"

#include <string>

#include "base/cp866.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "orders/common/period.h"
#include "orders/common/texts.h"
#include "orders/orders.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "table/dbf.h"

// The open order's state, which the pages share with the loop in grnar_ed: the loop reads end_key,
// page, page_top and start_row between two page runs. grnar_ed assigns a fresh order_sheet before
// it fills the fields and again after closing the tables, so that no value of one order is carried
// into the next.
order_sheet sheet;

namespace {

constexpr int kTaken = 10;
constexpr std::int16_t kCtrlF1 = 1094;
constexpr std::int16_t kCtrlF5 = 1098;
// Fields are shown by number, so these five must stay the first ones of the form, in this order.
constexpr int kOrderFields = 5;  // Nameu, Uch, Brig, Tnar, Ffzp

// The list's positions: the record to start on, the page top, the row.
std::string list_start = "1", list_top = "1", list_row = "1";
// Enter chose the order on the current row.
bool list_chosen = false;

const char* const kNoOrder = "Нет базы группового наряда!;Выполните режим \"Формирование списка нарядов\"."_cp;

void no_order_box() {
  scrsave box = msg_lines(kNoOrder, "Б/С+,Ж/С+"_cp, 0, -1, -1);
  anykey(23);
  rests(box);
}

bool heading_record() { return atoin(Getfld("Kodp", 0)) != 0; }

// The month list has a row of an order (a blank `Kodp`).
bool list_has_order() {
  // The table is opened here only for the test and closed again, as the list form opens it by
  // itself. Deleted rows do not count, so a list of headings and deleted orders is treated as
  // empty.
  const dstr path = mes_dir + "fsprav";
  if (!fexist(path + ".dbf")) return false;
  Dbfuse(path, nullptr, nullptr, 0);
  bool found = false;
  for (std::int32_t n = 1; n <= Dbflastrec() && !found; ++n) {
    Dbfgo(n);
    found = !cur_db->deleted && trimlen(Getfld("Kodp", 0)) == 0;
  }
  Dbf_close(nullptr);
  return found;
}

// Padded with zeros on the left: record 37 becomes "000037".
std::string six_digits(std::int32_t n) { return itosr(n, 6, '0'); }

// Works in two situations. While the page is painted it handles paint_row and returns before it
// touches the current field, its colour or the last key; when a row becomes current it handles
// frm_row and sets these too.
void scuch_prerecg(frm_rec* form, int& verdict) {
  const int row = in_paint ? paint_row : frm_row;
  const int nameu = fld_num(form, "Nameu");
  setcolor("Б/Ч"_cp);
  clrline(frm_num(form, SL_FS, nameu) + (row - 1) * pg_step);
  const bool heading = heading_record();
  const int nzag = fld_num(form, "Nzag");
  for (int i = 1; i <= frm_nfields(form); ++i) {
    const bool on = heading ? i == nzag : i <= kOrderFields;
    frm_set_flag(form, SL_FW, i, on);
    frm_set_flag(form, SL_FE, i, on && !heading);
    // The list is read only: an order row's fields are shown, not typed.
    frm_set_flag(form, SL_FJ, i, true);
  }
  if (heading) {
    clr_rows = "Ж/Ч+"_cp;
    if (in_paint) return;
    // A heading is never current: the move goes on in its direction.
    clr_cur = "Ж/Ч+"_cp;
    // Up stays Up and any other key becomes Down, so a heading reached by some other key is left
    // downwards.
    if (!iskey("MU")) last_key = static_cast<std::int16_t>(keycode("MD"));
    verdict = -1;
    return;
  }
  clr_rows = "Б/Ч"_cp;
  if (in_paint) return;
  clr_cur = "К/Б,Ч/Б"_cp;
  // The cursor stands on Ffzp in every order row, whatever field was current before.
  cur_fld = static_cast<std::int16_t>(fld_num(form, "Ffzp"));
}

// The ends of the table are tested first, because the plain moves below return with the verdict
// untouched. Whatever falls through to the end is marked as taken, which keeps the list read only
// for keys not named here.
void scuch_key(frm_rec* form, int& verdict) {
  if (bounce_at_ends()) {
    verdict = kTaken;
    return;
  }
  if (iskey("MU") || iskey("MD") || iskey("ES")) return;
  if (iskey("NS") || iskey("PS")) {
    setcolor("Б/Ч"_cp);
    const int top = frm_num(form, SL_FS, fld_num(form, "Nameu"));
    // Nineteen lines over the full width, from the first list row to top + 18.
    clrbox(top, 0, top + 18, 79);
    return;
  }
  if (iskey("NF")) {
    // The position is kept before the run ends, since grnar builds the next list run from it and
    // so returns to the same row after the order is closed. list_chosen is what tells this ending
    // from Esc.
    list_top = six_digits(page_top);
    list_start = six_digits(Dbfrecno());
    list_row = std::to_string(frm_row);
    frm_modified = 0;
    msg_line("Ждите..."_cp, 1, "Б/Ч+"_cp, 0, 1);
    list_chosen = true;
    verdict = -1;
    return;
  }
  verdict = kTaken;
}

// The page forms: the first four for every order, the fifth for the types
// that have one.
bool has_fifth_page(int type) { return type == 1 || type == 5 || type == 6 || type == 7; }

}  // namespace

// In a table of one record both tests would hold, but the function returns after the first turn,
// so Up becomes Down and is not turned back.
bool bounce_at_ends() {
  if (iskey("MU") && Dbfrecno() <= 1) {
    last_key = static_cast<std::int16_t>(keycode("MD"));
    return true;
  }
  if (iskey("MD") && Dbfrecno() >= Dbflastrec()) {
    last_key = static_cast<std::int16_t>(keycode("MU"));
    return true;
  }
  return false;
}

// For a foreign word the verdict is left as it was, so the caller can offer the word to another
// group of hooks.
bool list_prerecg(frm_rec* form, const std::string& word, int& verdict) {
  if (stricmpb(word, "scuch") != 0) return false;
  scuch_prerecg(form, verdict);
  return true;
}

bool order_mf_key(frm_rec* form, const std::string& word, int& verdict) {
  if (stricmpb(word, "scuch") != 0) return false;
  scuch_key(form, verdict);
  return true;
}

int grnar(const dstr&) {
  set_period_texts();
  if (!list_has_order()) {
    no_order_box();
    return 0;
  }
  // These positions outlive the command, so each new start puts them back to the first record.
  list_start = list_top = list_row = "1";
  for (;;) {
    setcolor("б/ч"_cp);
    list_chosen = false;
    wwdbf("B:" + mes_dir + "fsprav.dbf;F:scanuchb;NK;NCL;NNEW;NWR;NS0;FZ=" + list_start + ";PZ=" + list_top +
              ";NB=" + list_row + ";",
          nullptr);
    // grnar_ed reads the order from the current record of the current table, so fsprav has to be
    // selected before the call.
    T_obl* const list = Dbfselect(mes_dir + "fsprav");
    if (list_chosen && list != nullptr) grnar_ed();
    // Closed on every turn, whether an order was opened or not, because the next turn opens the
    // table anew.
    if (Dbfselect(mes_dir + "fsprav") != nullptr) Dbf_close(nullptr);
    if (!list_chosen) break;
  }
  return 0;
}

namespace {

// Only the first record counts. Without the table, or with an empty one, both bounds stay empty;
// the area that was current is selected again only if the table was opened.
void load_kty() {
  sheet.kty1.clear();
  sheet.kty2.clear();
  const dstr path = ref_prefix + "s_kty";
  if (!fexist(path + ".dbf")) return;
  T_obl* const before = cur_area;
  Dbfuse(path, nullptr, nullptr, 0);
  if (Dbflastrec() > 0) {
    Dbfgo(1);
    sheet.kty1 = Getfld("Kty1", 0);
    sheet.kty2 = Getfld("Kty2", 0);
    alltrim(sheet.kty1);
    alltrim(sheet.kty2);
  }
  Dbf_close(nullptr);
  Dbfselect_area(before);
}


}  // namespace

// Expects fsprav to be current on an order row and leaves it current. The row's fields are read
// first, before other tables become current.
void grnar_ed() {
  T_obl* const list = cur_area;
  const int uch = atoin(Getfld("Uch", 0));
  const int brig = atoin(Getfld("Brig", 0));
  sheet = order_sheet{};
  sheet.type = atoin(Getfld("Tnar", 0));
  sheet.ffzp = Getfld("Ffzp", 0);
  sheet.sgr = Getfld("Sgr", 0);
  sheet.ngraf = Getfld("NGraf", 0);
  sheet.ffzp.resize(32, ' ');
  sheet.sgr.resize(32, ' ');
  set_period_texts();
  sheet.path = order_path(uch, brig);
  // This way out comes before the schedule and the day codes are loaded and before any table is
  // opened, so there is nothing to release.
  if (!fexist(sheet.path + ".dbf")) {
    no_order_box();
    return;
  }
  nar_from_list_row();
  grafnar(atoin(sheet.ngraf), sheet.path);
  Dbfselect_area(list);
  snej_load();
  load_kty();
  day_skip = 0;

  // The month's timesheet, when it was built, and cards on the number.
  T_obl* tabwyx = nullptr;
  if (fexist(mes_dir + "tabwyx.dbf")) {
    // The pointer stays null when the file is missing, and the closing steps below rely on that.
    Dbfuse(mes_dir + "tabwyx", (mes_dir + "tabwyxt").c_str(), "Tab_n", 0);
    tabwyx = cur_area;
  }
  T_obl* kart1 = nullptr;
  if (fexist(mes_dir + "kart1.dbf")) {
    Dbfuse(mes_dir + "kart1", (mes_dir + "kart1").c_str(), "Tab_n", 0);
    kart1 = cur_area;
  }
  Dbfuse(sheet.path, nullptr, nullptr, 0);
  T_obl* const order = cur_area;

  sheet.page = "1";
  sheet.page_top.clear();
  sheet.start_row = "1";
  for (;;) {
    // A page's hooks may leave another table current, so the order is selected again before each
    // run.
    Dbfselect_area(order);
    // A page that ends otherwise than by its keys ends the order.
    sheet.end_key = static_cast<std::int16_t>(keycode("ES"));
    // The form name comes from type and page: type 5 on page "2" runs "gbot5_2".
    wwdbf("B:" + sheet.path + ";I:" + sheet.path + "**;VI:tn**;F:gbot" + itosr(sheet.type, 1, '0') + "_" + sheet.page +
              ";NNEW;NK;NO;NCL;NOCUR;NS0;HC=Б/Ч+,Б/Ч;NPACK;PZ="_cp + sheet.page_top + ";NB=" + sheet.start_row +
              ";NSS=22;",
          nullptr);
    const int key = sheet.end_key;
    if (key == keycode("ES")) break;
    // The four codes are consecutive: 1096 gives 1096 - 1094 + 1, page "3". The fifth key changes
    // the page only for types 1, 5, 6 and 7; for the others, as for any other key but Esc, the
    // same page runs again.
    if (key >= kCtrlF1 && key < kCtrlF5) sheet.page = std::to_string(key - kCtrlF1 + 1);
    else if (key == kCtrlF5 && has_fifth_page(sheet.type)) sheet.page = "5";
  }
  Dbfselect_area(order);
  // Packing renumbers the records, so it waits until no page is running, and it needs the order
  // table current.
  if (sheet.deleted) Dbfpack();
  Dbf_close(nullptr);
  if (kart1 != nullptr) {
    Dbfselect_area(kart1);
    Dbf_close(nullptr);
  }
  if (tabwyx != nullptr) {
    Dbfselect_area(tabwyx);
    Dbf_close(nullptr);
  }
  Dbfselect_area(list);
  grafnar_free();
  snej_free();
  sheet = order_sheet{};
}
