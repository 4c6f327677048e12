// Collecting one employee's amounts of the month into the payroll sheet:
// the card's advance and rounding remainder, then the month tables.
#include <string>
#include <string_view>

#include "base/dstr.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "payroll/month_table.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "payroll/tab_calc_steps.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

// An amount of the kind into the list, added beside what is there; an empty
// or zero amount, or a kind outside 1-999, puts and removes nothing.
void add_amount(M_ARRAY& list, int kind, std::string_view sum, std::string_view quantity = "",
                std::string_view month = "", int recalc = 0) {
  if (kind < 1 || kind > kKinds || szempty(sum)) return;
  tab_add(kind_text(kind), quantity, list, kind, sum, month, recalc);
}

// As add_amount, replacing the first entry of the kind.
void put_amount(M_ARRAY& list, int kind, std::string_view sum, std::string_view quantity = "") {
  if (kind < 1 || kind > kKinds || szempty(sum)) return;
  tab_put(kind_text(kind), quantity, list, kind, sum, "", 0);
}

// A card amount of the kind, unless the kind was edited: an empty amount
// removes the first entry of the kind, any other is added with quantity 1.
void card_amount(M_ARRAY& list, int kind, std::string_view field) {
  if (kind_fixed(kind) || kind < 1 || kind > kKinds) return;
  const std::string sum = fld_text(field);
  if (szempty(sum)) tab_add(kind_text(kind), "", list, kind, "", "", 0);
  else tab_add(kind_text(kind), "1", list, kind, sum, "", 0);
}

// Absences: the sums of average and vacation pay of the first month, and the
// pay of the absence kinds Bo3 and Bo4.
void collect_absences() {
  for (month_table t("boplat", "Klus", Klus); !t.at_end(); t.next()) {
    put_amount(nachisl, fld_int("Bo3"), fld_text("Sump"));
    put_amount(nachisl, fld_int("Bo4"), fld_text("Sumk"), fld_text("Kldk"));
    const std::string first_days = fld_text("Kld1");
    add_amount(nachisl, fld_int("Bo1"), fld_text("Sum1"), fld_int("Protp") == 3 ? fld_text("Klch1") : first_days);
    add_amount(nachisl, fld_int("Bo2"), fld_text("Sum1d"), first_days);
  }
}

// Sick leaves: six slots of six fields from Mes1 (month, kind, hours, days,
// sum, fixed flag); every slot with a sum is paid.
void collect_sick_leaves() {
  for (month_table t("rboln", "Klus", Klus); !t.at_end(); t.next()) {
    const int first = Fldnum("Mes1");
    for (int slot = 0; slot < 6; ++slot) {
      const int f = first + 6 * slot;
      auto text = [](int n) {
        std::string v = Getfld("", n);
        return alltrim(v);
      };
      const std::string month = text(f), kind = text(f + 1), hours = text(f + 2), sum = text(f + 4);
      add_amount(nachisl, atoin(kind), sum, hours, month);
    }
  }
}

// Additional payments and recalculations: an accrual kind paid in the month
// goes into the accruals, everything else into the deductions, a
// recalculation with its flag.
void collect_additional() {
  for (month_table t("doptab", "Klus", Klus); !t.at_end(); t.next()) {
    const int kind = fld_int("Vo"), pper = fld_int("Pper");
    const std::string sum = fld_text("Sum"), hours = fld_text("Hours"), month = fld_text("Mes");
    if (kind < 800 && pper == 0) add_amount(nachisl, kind, sum, hours, month);
    else add_amount(uderzh, kind, sum, hours, month, pper != 0 ? 1 : 0);
  }
}

// Deductions of a kind from a table of instalments: every record whose last
// month (Pmes of Pgod) has not passed, or that has no last month.
void collect_instalments(std::string_view table, int kind) {
  for (month_table t(table, "Klus", Klus); !t.at_end(); t.next()) {
    const int pmes = fld_int("Pmes"), pgod = fld_int("Pgod");
    if (pmes == 0 || pgod > cur_god || (pgod == cur_god && pmes >= cur_mes)) add_amount(uderzh, kind, fld_text("Sum"));
  }
}

// Services: the accrual and the deduction of every record.
void collect_services() {
  for (month_table t("uslugs", "Klus", Klus); !t.at_end(); t.next()) {
    const std::string month = fld_text("Mes");
    add_amount(nachisl, fld_int("vnac"), fld_text("sumn"), "", month);
    add_amount(uderzh, fld_int("vud"), fld_text("sumu"), "", month);
  }
}

// Work-order pay of the personnel number.
void collect_work_orders() {
  for (month_table t("itnac", "Tn", Tab_n); !t.at_end(); t.next())
    add_amount(nachisl, fld_int("BO"), fld_text("Sum"), fld_text("Ch"));
}

void collect_timesheet_row() { add_amount(nachisl, iud.Iper, fld_text("S224"), fld_text("Per")); }

// The overtime pay of the timesheet, open on Klus (opened here when the
// caller has not).
void collect_timesheet() {
  const current_table_kept kept;
  if (Klus.empty()) return;
  if (Dbfselect(sheet_tabwyx_name())) {
    for (Ntxseek(Klus.c_str(), nullptr); !db_eof; Ntxskip(1)) collect_timesheet_row();
    Ntxscope("");
    return;
  }
  for (month_table t("tabwyx", "Klus", Klus); !t.at_end(); t.next()) collect_timesheet_row();
}

}  // namespace

std::string kind_text(int kind) { return itosr(kind, 3, '0'); }

void tab_collect() {
  card_amount(uderzh, iud.Iab, "Savans");
  card_amount(nachisl, iud.Ikop, "Kop");
  collect_absences();
  collect_sick_leaves();
  collect_additional();
  collect_instalments("kredit", 815);
  collect_instalments("kart859", 859);
  collect_services();
  collect_work_orders();
  collect_timesheet();
}
