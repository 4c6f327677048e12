// The calculation of one employee: the bases of the sheet, the
// contributions, the income tax, the trade-union dues, the medical
// insurance, the earlier months, alimony and the whole-pay transfer.
#include "payroll/tab_calc.h"

#include <string>
#include <string_view>

#include "base/dstr.h"
#include "base/money.h"
#include "payroll/alimony.h"
#include "payroll/calc_params.h"
#include "payroll/month_table.h"
#include "payroll/period.h"
#include "payroll/recalc.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "payroll/tab_calc_steps.h"
#include "payroll/tax.h"
#include "table/dbf.h"

namespace {

// The working values of one calculation.
struct calc_bases {
  class_bases cls;
  std::string trade_union, alimony, alimony_pension, pension, insurance;
};

// The card values the calculation reads.
struct card_values {
  int ppen = 0, alkon = 0;
  bool member = true;
};

card_values read_card() {
  card_values c;
  c.ppen = fld_int("Ppen");
  c.alkon = fld_int("Alkon");
  const std::string cprof = Getfld("Cprof", 0);
  c.member = cprof.empty() || (cprof[0] != '-' && cprof[0] != '0');
  return c;
}

bool sick_kind(int kind) { return kind == 601 || kind == 605 || kind == 606 || kind == 607 || kind == 617; }

// An entry of the month of processing: no month, month 0 or the month
// itself; a quarterly bonus (kind 400) always.
bool current_month(std::string_view entry) {
  const int m = atoin(entry_field(entry, 4));
  return m == 0 || m == cur_mes || entry_kind(entry) == 400;
}

bool recalc_entry(std::string_view entry) { return entry_fields(entry) >= 5; }

// The savings-bank transfers: 1 when the whole pay goes to the bank.
bool savings_bank() {
  bool whole_pay = false;
  for (month_table t("sberkas", "Klus", Klus); !t.at_end(); t.next()) {
    if (!szempty(Getfld("Zrpl100", 0))) {
      whole_pay = true;
      continue;
    }
    const std::string sum = fld_text("Sum");
    if (!szempty(sum)) tab_put(kind_text(814), "", uderzh, 814, sum, "", 0);
  }
  return whole_pay;
}

calc_bases sum_bases() {
  const int m = cur_mes;
  calc_bases b;
  for (int i = 1; i <= M_ALEN(nachisl); ++i) {
    const std::string& e = nachisl[i];
    const std::string s = entry_field(e, 2);
    if (szempty(s)) continue;
    const int k = entry_kind(e);
    const bool p13 = kind_flag(vo_p13, k) != 0;
    if (kind_month_flag(vo_p10, m, k)) szplus(b.trade_union, s);
    if (p13) szplus(b.alimony, s);
    if (!current_month(e)) continue;
    const int c = kind_month_flag(vo_p23, m, k);
    const bool p26 = kind_month_flag(vo_p26, m, k) != 0;
    if (c >= 1 && c <= 9) {
      szplus(b.cls[static_cast<std::size_t>(c)], s);
      if (p13) {
        if (c == 1 || c == 6) szplus(b.cls[5], s);
        else if (c == 2) szplus(b.cls[8], s);
        else if (c == 3) szplus(b.cls[9], s);
        if (p26 || c == 1) szplus(b.alimony_pension, s);
      }
    }
    if (p26 || c == 1) szplus(b.pension, s);
    if (sick_kind(k)) szplus(b.cls[7], s);
  }
  return b;
}

// The first entry of the kind that belongs to the month of processing and is
// not a recalculation entry is removed.
void remove_current(M_ARRAY& list, int kind) {
  for (int i = 1; i <= M_ALEN(list); ++i)
    if (entry_kind(list[i]) == kind && current_month(list[i]) && !recalc_entry(list[i])) {
      M_ADEL(list, i);
      return;
    }
}

// A computed amount of the kind replaces the kind's entry; no amount removes
// the kind's current entry, so that an earlier calculation's stays nowhere.
void put_computed(M_ARRAY& list, int kind, const std::string& amount) {
  if (kind < 1 || kind > kKinds) return;
  if (szempty(amount)) remove_current(list, kind);
  else tab_put(kind_text(kind), "", list, kind, amount, "", 0);
}

void drop_computed(M_ARRAY& list, int kind) {
  if (kind >= 1 && kind <= kKinds) remove_current(list, kind);
}

std::string one_rate(std::string_view base, int record) {
  const month_params& mp = month_values(cur_mes);
  const ppen_scale& r = mp.ppen[static_cast<std::size_t>(record)];
  std::string result;
  soc_1st(base, result, mp.Sumsoz, r.Porog, r.Proc2, r.Proc1);
  return result;
}

// Contributions and income tax, steps of the month of processing.
void contributions_and_tax(calc_bases& b, const card_values& card) {
  std::string total;
  if (!kind_fixed(iud.Ibezr)) {
    if (card.ppen == 0) {
      const std::string r = one_rate(b.insurance, 2);
      put_computed(uderzh, iud.Ibezr, r);
      total = r;
    } else {
      drop_computed(uderzh, iud.Ibezr);
    }
  }
  if (!kind_fixed(iud.Ipens)) {
    const std::string r = one_rate(b.pension, 1);
    put_computed(uderzh, iud.Ipens, r);
    szplus(total, r);
  }
  if (!kind_fixed(iud.Istrax)) {
    const std::string r = one_rate(b.insurance, 4);
    put_computed(uderzh, iud.Istrax, r);
    szplus(total, r);
  }
  if (!kind_fixed(iud.Ipn)) {
    std::string tax;
    podnal(b.cls, total, tax, cur_mes);
    put_computed(uderzh, iud.Ipn, tax);
  }
}

// Trade-union dues of a member; a negative amount is refunded as an accrual
// of the kind less 100.
void trade_union_dues(const calc_bases& b, const card_values& card) {
  const int kind = iud.Iprf, refund = iud.Iprf - 100;
  if (kind_fixed(kind)) return;
  std::string dues;
  if (card.member) {
    const ppen_scale& r = month_values(cur_mes).ppen[3];
    dues = money_product(b.trade_union, szsravn(b.trade_union, r.Porog) > 0 ? r.Proc2 : r.Proc1);
    percent_of(dues);
  }
  const int sign = szempty(dues) ? 0 : szsravn(dues, "");
  if (sign > 0) {
    put_computed(uderzh, kind, dues);
    drop_computed(nachisl, refund);
  } else if (sign < 0) {
    std::string back;
    szminus(back, dues);
    put_computed(nachisl, refund, back);
    drop_computed(uderzh, kind);
  } else {
    drop_computed(uderzh, kind);
    drop_computed(nachisl, refund);
  }
}

void medical_insurance(const card_values& card) {
  const std::string amount =
      card.alkon >= 1 && card.alkon <= 5 ? med_sum[static_cast<std::size_t>(card.alkon)] : std::string();
  if (!szempty(amount)) put_computed(uderzh, iud.Imed, amount);
  else if (!kind_fixed(iud.Imed)) drop_computed(uderzh, iud.Imed);
}

// Alimony, when the month's orders have one of the employee.
void alimony(calc_bases& b, const card_values& card, T_obl* card_table) {
  month_table orders("alim", "Klus", Klus);
  if (orders.at_end()) return;
  perer_al(b.alimony);
  b.cls[1] = b.cls[5];
  b.cls[2] = b.cls[8];
  b.cls[3] = b.cls[9];
  Dbfselect_area(card_table);
  alim_calc(b.alimony, b.alimony_pension, b.cls, card.ppen);
}

std::string list_total(const M_ARRAY& list) {
  std::string total;
  for (int i = 1; i <= M_ALEN(list); ++i) szplus(total, entry_field(list[i], 2));
  return total;
}

// The whole net pay goes to the savings bank; a debt stays a debt.
void whole_pay_transfer() {
  tab_add(kind_text(814), "", uderzh, 814, "", "", 0);
  std::string net = list_total(nachisl);
  szminus(net, list_total(uderzh));
  if (szsravn(net, "") > 0) tab_add(kind_text(814), "", uderzh, 814, net, "", 0);
}

}  // namespace

void tab_calc(int flag) {
  T_obl* const card_table = cur_area;
  const card_values card = read_card();
  if (flag == 1) tab_collect();

  const bool whole_pay = savings_bank();
  calc_bases b = sum_bases();
  SMmm.clear();
  b.insurance = b.cls[1];
  szplus(b.cls[1], b.cls[6]);
  lgota_god(cur_mes, Lgota, b.cls, SMmm);

  contributions_and_tax(b, card);
  trade_union_dues(b, card);
  medical_insurance(card);

  perer_ud();
  alimony(b, card, card_table);
  if (whole_pay) whole_pay_transfer();
  if (card_table) Dbfselect_area(card_table);
}
