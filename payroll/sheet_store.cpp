// Loading one employee's sheet from the results table `list` and storing it
// back, and the release of all calculation state.
#include <set>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"

dstr Tab_n;
dstr Zex;
std::int16_t Lgota = 0;
std::int32_t Unik_n = 0;
dstr Klus;
dstr Fio;
T_obl* card_area = nullptr;

namespace {

// While the batch run fills the emptied results table: the table is open
// without its index, and the keys of the employees stored so far.
bool g_filling = false;
std::set<std::string> g_filled;

// One record of `list` as the writer fills it.
struct list_row {
  std::string kind, sum, quantity, month, recalc;
};

int month_number(std::string_view entry) { return atoin(entry_field(entry, 4)); }

// The accruals merged by kind and month (as numbers, an absent month 0):
// sums and quantities of equal rows added up.
std::vector<list_row> merged_accruals() {
  std::vector<list_row> rows;
  std::vector<int> kinds, months;
  for (int i = 1; i <= M_ALEN(nachisl); ++i) {
    const std::string& e = nachisl[i];
    const int kind = entry_kind(e), month = month_number(e);
    std::size_t r = 0;
    while (r < rows.size() && (kinds[r] != kind || months[r] != month)) ++r;
    if (r == rows.size()) {
      rows.push_back({entry_field(e, 1), entry_field(e, 2), entry_field(e, 3), entry_field(e, 4), ""});
      kinds.push_back(kind);
      months.push_back(month);
      continue;
    }
    szplus(rows[r].sum, entry_field(e, 2));
    if (entry_fields(e) >= 3) szplus(rows[r].quantity, entry_field(e, 3));
  }
  return rows;
}

// The amount formatted to the field's width and decimals with ".".
void put_amount(std::string_view field, std::string value) {
  Getfld(field, 0);
  const int width = db_fwidth, dec = db_fdec;
  Putfld(field, 0, szfmt(value, width, dec, "."));
}

void put_row(const list_row& row) {
  put_amount("Bo", row.kind);
  put_amount("Sum", row.sum);
  put_amount("Sasy", row.quantity);
  put_amount("Zmes", row.month);
  Putfld("Prdop", 0, row.recalc);
}

// Walks the employee's records of `list` while rows are written: each row
// rewrites the next record of the employee, or is appended when there is
// none left.
class employee_records {
 public:
  // fresh: the employee has no records yet, every row is appended.
  explicit employee_records(bool fresh) {
    if (fresh) return;
    Ntxseek(Klus.c_str(), nullptr);
    at_end_ = db_eof;
  }
  void write(const list_row& row) {
    if (at_end_) {
      Dbfblank();
      Putfld("Klus", 0, Klus);
      put_row(row);
      Dbfappend();
      return;
    }
    put_row(row);
    Dbfwrite();
    next();
  }
  // Every record left over: blanked, Klus given back, rewritten.
  void blank_rest() {
    while (!at_end_) {
      Dbfblank();
      Putfld("Klus", 0, Klus);
      Dbfwrite();
      next();
    }
    Ntxscope("");
  }

 private:
  void next() {
    Ntxskip(1);
    at_end_ = db_eof;
  }
  bool at_end_ = true;
};

}  // namespace

dstr sheet_list_name() { return mes_dir + "list"; }
dstr sheet_tabwyx_name() { return mes_dir + "tabwyx"; }

void sheet_list_open() {
  const dstr name = sheet_list_name();
  Dbfuse(name, name.c_str(), "Klus", 0);
}

void sheet_list_fill_start() {
  const dstr name = sheet_list_name();
  if (Dbfselect(name)) Dbf_close(nullptr);
  Dbfuse(name, nullptr, nullptr, 0);
  g_filling = true;
  g_filled.clear();
}

void sheet_list_fill_end() {
  if (!g_filling) return;
  g_filling = false;
  g_filled.clear();
  T_obl* const before = cur_area;
  if (!Dbfselect(sheet_list_name())) return;
  // The records were appended without index upkeep: the index is built
  // anew from them and opened in the table's area.
  const dstr name = sheet_list_name();
  Ntxbuild("Klus", name.c_str(), 100, -1);
  Ntxuse(name, "Klus");
  Dbfselect_area(before);
}

void tab_load(int timesheet) {
  const current_table_kept kept;
  card_area = cur_area;
  Tab_n = fld_text("Tab_n");
  if (Fldnum("Zex") != 0) Zex = fld_text("Zex");
  Lgota = static_cast<std::int16_t>(fld_int("Lgota"));
  Unik_n = static_cast<std::int32_t>(fld_long("Unik_n"));
  const int width = db_fwidth;
  STRLONG(static_cast<std::uint32_t>(Unik_n), Klus, width, '0');
  Fio = fld_text("Fio");
  vo_fixed = {};

  if (timesheet == 1) {
    Dbfselect(sheet_tabwyx_name());
    if (!Ntxfind(Klus, 1)) {
      scrsave under = msg_box("Не сформирован табель выходов !"_cp, "Б/С+,Ж/С+"_cp);
      anykey(23);
      rests(under);
    }
  }

  M_AFREES(nachisl, uderzh);
  M_ASIZE(nachisl, 0);
  M_ASIZE(uderzh, 0);
  // A second card of an employee already stored in this fill reads his
  // records through the index, which is built for it.
  if (g_filling && g_filled.count(Klus) != 0) sheet_list_fill_end();
  Dbfselect(sheet_list_name());
  // Filling the emptied table, an employee not yet stored has no records.
  if (!g_filling)
    for (Ntxseek(Klus.c_str(), nullptr); !db_eof; Ntxskip(1)) {
      const int kind = fld_int("Bo");
      // An empty slot, and a record without an amount: a sheet entry always
      // has one, and adding an empty sum would remove another entry instead.
      if (kind == 0 || szempty(Getfld("Sum", 0))) continue;
      const int recalc = fld_int("Prdop") != 0 ? 1 : 0;
      M_ARRAY& target = kind_class(kind) == 1 && recalc == 0 ? nachisl : uderzh;
      tab_add(Getfld("Bo", 0), Getfld("Sasy", 0), target, kind, Getfld("Sum", 0), Getfld("Zmes", 0), recalc);
    }
  Ntxscope("");
}

void tab_save() {
  if (Klus.empty()) return;  // no employee loaded
  const current_table_kept kept;
  Dbfselect(sheet_list_name());
  employee_records records(g_filling);
  if (g_filling) g_filled.insert(Klus);
  for (const list_row& row : merged_accruals()) records.write(row);
  for (int i = 1; i <= M_ALEN(uderzh); ++i) {
    const std::string& e = uderzh[i];
    records.write({entry_field(e, 1), entry_field(e, 2), entry_field(e, 3), entry_field(e, 4),
                   entry_fields(e) >= 5 ? "1" : ""});
  }
  records.blank_rest();
}

void tabfree() {
  M_AFREES(nachisl, uderzh);
  STRFREES(Tab_n, Zex, Klus, Fio);
  card_area = nullptr;
  Lgota = 0;
  Unik_n = 0;
  vo_fixed = {};
  calc_free();
}
