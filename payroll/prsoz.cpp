// The ceiling report's passes: the month's results table walked employee by
// employee, the earlier months' results tables read for their old bases, and
// the two tables of the report written to prsoz.prn.
#include "payroll/prsoz.h"

#include <array>
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/print_viewer.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/report_file.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

constexpr std::string_view kFile = "prsoz.prn";
constexpr int kBaseKindsBelow = 699;

std::string two_digits(int v) { return itosr(v % 100, 2, '0'); }
// The year of an earlier month: a month after the month of processing lies
// in the year before.
int year_of(int month) { return month > cur_mes ? cur_god - 1 : cur_god; }

// What one employee's entries name of an earlier month.
struct earlier_month {
  bool flagged = false;
  prsoz_sums E;          // the entries by category
  std::string new_part;  // the entries of base kinds
};

struct pass_state {
  int pass = 0;
  std::array<bool, kBaseKindsBelow> base{};  // base kinds of the pass
  std::string sumsoz_read;                   // Sumsoz as read, for the heading
  std::string ceiling;                       // Sumsoz as an amount
  prsoz_columns T, D;
  T_obl* list = nullptr;                     // the month's results table
  // The earlier months' results tables, opened when first needed: 1 open,
  // -1 missing, 0 not looked for yet.
  std::array<int, 13> month_list{};
  std::array<T_obl*, 13> month_area{};
};

bool is_base(const pass_state& s, int kind) {
  return kind >= 1 && kind < kBaseKindsBelow && s.base[static_cast<std::size_t>(kind)];
}

// The base kinds of the pass from the month's s_nvo, and its Sumsoz.
void read_references(pass_state& s) {
  open_plain(std::string(sprmes_dir) + "s_nvo");
  for (; !Dbfeof(); Ntxskip(1)) {
    const int vo = fld_int("Vo");
    if (vo < 1 || vo >= kBaseKindsBelow) continue;
    s.base[static_cast<std::size_t>(vo)] =
        s.pass == 0 ? fld_int("P23") == 1 || fld_int("P26") == 1 : fld_int("P27") != 1;
  }
  Dbf_close(nullptr);
  open_plain(std::string(sprmes_dir) + "s_iud");
  s.sumsoz_read = Getfld("Sumsoz", 0);
  s.ceiling = fld_text("Sumsoz");
  Dbf_close(nullptr);
}

// Makes the results table of earlier month m current; false, with the
// message once per run, when that month has none.
bool select_month_list(pass_state& s, int m) {
  const auto i = static_cast<std::size_t>(m);
  if (s.month_list[i] == 0) {
    const std::string name = two_digits(m) + two_digits(year_of(m)) + "\\list";
    if (fexist(name + ".dbf")) {
      Dbfuse(name, name.c_str(), "Klus", 0);
      s.month_list[i] = 1;
      s.month_area[i] = cur_area;
    } else {
      s.month_list[i] = -1;
    }
  }
  if (s.month_list[i] < 0) {
    no_month_data(m, year_of(m));
    return false;
  }
  Dbfselect_area(s.month_area[i]);
  return true;
}

// The employee's old base of month m: the base kinds of that month's results
// table. False when the month has no results table.
bool old_base(pass_state& s, int m, const std::string& klus, std::string& base) {
  base.clear();
  const bool found = select_month_list(s, m);
  if (found) {
    for (Ntxseek(klus.c_str(), nullptr); !Dbfeof(); Ntxskip(1))
      if (is_base(s, fld_int("Bo"))) szplus(base, Getfld("Sum", 0));
    Ntxscope("");
  }
  Dbfselect_area(s.list);
  return found;
}

// The change of month m's excess, on month m's own ceiling (its tables read
// when the ceiling is not known yet). A month without its tables changes
// nothing.
void prsoz_mes(prsoz_columns& D, const std::string& old_b, const std::string& new_b, const prsoz_sums& E,
               int m) {
  if (month_values(m).Sumsoz.empty() && spr_mes_once(m, year_of(m)) != 0) return;
  prsoz_change(D, old_b, new_b, E, month_values(m).Sumsoz);
}

// One employee's entries, gathered from the walk.
struct employee {
  std::string klus;
  prsoz_sums K;
  std::array<earlier_month, 13> months;
};

void close_employee(pass_state& s, const employee& e) {
  prsoz_split(s.T, e.K, s.ceiling);
  for (int m = 1; m <= 12; ++m) {
    const earlier_month& em = e.months[static_cast<std::size_t>(m)];
    if (!em.flagged) continue;
    std::string old_b;
    if (!old_base(s, m, e.klus, old_b)) continue;
    std::string new_b = em.new_part;
    szplus(new_b, old_b);
    prsoz_mes(s.D, old_b, new_b, em.E, m);
  }
}

// One entry of the current record into the employee's sums. An empty slot,
// and a month outside 0-12, count nowhere.
void add_entry(const pass_state& s, employee& e) {
  const int kind = fld_int("Bo");
  if (kind == 0) return;
  int m = fld_int("Zmes");
  if (m == 0) m = cur_mes;
  if (m < 1 || m > 12) return;
  const bool base = is_base(s, kind);
  const int c = prsoz_category(kind, base);
  const std::string sum = Getfld("Sum", 0);
  if (m == cur_mes) {
    if (c != 0) szplus(e.K[static_cast<std::size_t>(c)], sum);
    return;
  }
  earlier_month& em = e.months[static_cast<std::size_t>(m)];
  em.flagged = true;
  if (base) szplus(em.new_part, sum);
  if (c != 0) szplus(em.E[static_cast<std::size_t>(c)], sum);
}

void walk(pass_state& s) {
  sheet_list_open();
  s.list = cur_area;
  employee e;
  bool open = false;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const std::string klus = Getfld("Klus", 0);
    if (open && klus != e.klus) {
      close_employee(s, e);
      open = false;
    }
    if (!open) {
      e = employee{};
      e.klus = klus;
      open = true;
    }
    add_entry(s, e);
  }
  if (open) close_employee(s, e);
  for (std::size_t m = 1; m <= 12; ++m) {
    if (s.month_list[m] != 1) continue;
    Dbfselect_area(s.month_area[m]);
    Dbf_close(nullptr);
  }
  Dbfselect_area(s.list);
  Dbf_close(nullptr);
}

const std::string kRule = "\n---------- ---------- ---------- ---------- ---------- -------------";

// The six columns: five of 10 characters and a blank, the last of 12; cut
// to 2 decimals, a blank amount as "0".
std::string columns(const prsoz_columns& v) {
  std::string out;
  for (std::size_t c = 1; c <= 6; ++c) {
    std::string a = v[c];
    out += sznum(a, c < 6 ? 10 : 12, 2);
    if (c < 6) out += " ";
  }
  return out;
}

std::string report(const pass_state& s) {
  std::string out = "\nСуммы превышения облагаемого дохода (свыше "_cp + s.sumsoz_read + " грн.)"_cp;
  if (s.pass == 1) out += "\n(для валовых расходов)"_cp;
  out += "\n       за "_cp + std::string(monname(cur_mes)) + " " + itostr(cur_god);
  out += kRule;
  out += "\n  Общее       ФОТ        б/л      б/л 617    530 в/оп  116-118 в/оп"_cp;
  out += kRule + "\n";
  out += columns(s.T);
  out += kRule + "\n";
  out += "\n   (доплаты-переплаты) "_cp;
  out += kRule + "\n";
  out += columns(s.D);
  out += kRule + "\n";
  out += s.pass == 0 ? "\n\n\n" : "\f";
  return out;
}

}  // namespace

void prsoz_prn(int pass) {
  setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  pass_state s;
  s.pass = pass;
  read_references(s);
  walk(s);
  if (report_write(kFile, report(s), pass == 1) == 0 && pass == 1) FTXT_EDIT(kFile, 256, 1, 0, 0, 22, 79, "", 0);
}

int prsoz(const dstr& /*args*/) {
  calc_init();
  prsoz_prn(0);
  prsoz_prn(1);
  tabfree();
  return 0;
}
