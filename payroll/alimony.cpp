// Alimony of the month of processing: the net base, each order's share with
// its partial month and minimum, the transfer fee and the tax on it.
#include "payroll/alimony.h"

#include <array>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

std::string times(std::string_view a, std::string_view b) { return money_product(a, b); }

std::string rounded(std::string x) {
  round_money(x);
  return x;
}

// a / b to 5 decimals.
std::string per_day(std::string_view amount, int days) {
  std::string out;
  return szdiv(amount, std::to_string(days), out, 5);
}

// The minimum per child of the month of processing: 0.3 of its amount.
std::string child_minimum(const std::string& amount) { return times(amount, "0.3"); }

// One child's date of the order: day, month, full year.
struct child_date {
  int day = 0, month = 0, year = 0;
  int yyyymm() const { return year * 100 + month; }
};

// The six dates of Dat, padded on the right with "0" to 36 characters; a
// date of zeros and blanks is empty (not in the result).
std::vector<child_date> order_dates(std::string dat) {
  if (dat.size() < 36) dat.append(36 - dat.size(), '0');
  std::vector<child_date> out;
  for (std::size_t n = 0; n < 6; ++n) {
    std::string d = dat.substr(6 * n, 6);
    if (d.find_first_not_of("0 ") == std::string::npos) continue;
    alltrim(d);
    if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
    const int yy = atoin(d.substr(4, 2));
    out.push_back({atoin(d.substr(0, 2)), atoin(d.substr(2, 2)), yy < 80 ? 2000 + yy : 1900 + yy});
  }
  return out;
}

// The rate of the rest of a month after a child's entitlement ended, by the
// children still counted.
std::string rest_rate(int counted) {
  if (counted <= 0) return "";
  return counted == 1 ? "16.5" : counted == 2 ? "33" : "50";
}

// The transfer fee rate of an order.
std::string fee_rate(int vp, long ind, std::string_view adres, const std::string& alimony) {
  if (vp == 2) return !adres.empty() && adres[0] == '2' ? "" : "1";
  if (vp != 1) return "";
  const bool far = ind >= 99999;
  if (szsravn(alimony, "500") <= 0) return far ? "7" : "4";
  if (szsravn(alimony, "1000") <= 0) return far ? "6" : "2";
  return far ? "5" : "1.2";
}

// The total of the quantities of the accruals whose kind has p16 reaches
// the norm hours of the card's schedule.
bool norm_reached() {
  std::string hours;
  for (int i = 1; i <= M_ALEN(nachisl); ++i) {
    const std::string& e = nachisl[i];
    if (entry_fields(e) >= 3 && kind_flag(vo_p16, entry_kind(e))) szplus(hours, entry_field(e, 3));
  }
  int ngraf = 0;
  {
    const current_table_kept kept;
    if (card_area) Dbfselect_area(card_area);
    ngraf = fld_int("Ngraf");
  }
  const std::string norm = ngraf >= 1 && ngraf <= 999 ? graf_sasy[static_cast<std::size_t>(ngraf)] : "";
  return szsravn(hours, norm) >= 0;
}

// The sheet's alimony deductions of an earlier calculation, all of them.
void remove_alimony_entries() {
  const std::string kind = itosr(iud.Ialm, 3, '0');
  for (;;) {
    bool found = false;
    for (int i = 1; i <= M_ALEN(uderzh) && !found; ++i) found = entry_kind(uderzh[i]) == iud.Ialm;
    if (!found) return;
    tab_add(kind, "", uderzh, iud.Ialm, "", "", 0);
  }
}

// The net alimony base: the alimony base less the contributions and the
// income tax of the alimony parts.
void lower_by_contributions(std::string& alim_base, std::string_view pension_base, class_bases& bases, int ppen) {
  const int m = cur_mes;
  const month_params& mp = month_values(m);
  std::string scratch;
  lgota_god(m, Lgota, bases, scratch);
  std::string q = bases[1];
  if (szminus(q, bases[6]) < 0) q.clear();
  auto one_rate = [&](std::string_view base, int record) {
    const ppen_scale& r = mp.ppen[static_cast<std::size_t>(record)];
    std::string result;
    soc_1st(base, result, mp.Sumsoz, r.Porog, r.Proc2, r.Proc1);
    return result;
  };
  std::string total;
  if (ppen == 0) szplus(total, one_rate(q, 2));
  szplus(total, one_rate(q, 4));
  szplus(total, one_rate(pension_base, 1));
  std::string tax;
  podnal(bases, total, tax, m);
  szminus(alim_base, total);
  szminus(alim_base, tax);
}

// One order of the current record of `alim`.
void calc_order(const std::string& base, bool norm) {
  const int vp = fld_int("Vp");
  const bool prmin = fld_int("Prmin") != 0;
  const bool prizn = fld_int("Prizn") != 0;
  const long ind = fld_long("Ind");
  const std::string sp = fld_text("Sp");
  const std::string sn = fld_text("Sn");
  const std::string adres = Getfld("Adres", 0);
  const std::vector<child_date> dates = order_dates(Getfld("Dat", 0));

  const int now = cur_god * 100 + cur_mes;
  int older = 0, younger = 0;
  for (const child_date& d : dates) {
    if (d.yyyymm() <= now) continue;
    if (d.year - cur_god < 12) ++older;
    else ++younger;
  }
  const int counted = older + younger;
  const bool minimum_applies = !szempty(sp) && prmin && norm;

  std::string alimony;
  if (dates.empty() || counted > 0) {
    alimony = prizn ? sp : times(base, sp);
    if (!prizn) percent_of(alimony);
    if (counted > 0 && minimum_applies) {
      std::string minimum = times(child_minimum(month_values(cur_mes).Minml), std::to_string(younger));
      szplus(minimum, times(child_minimum(month_values(cur_mes).Minst), std::to_string(older)));
      round_money(minimum);
      if (szsravn(alimony, minimum) < 0) alimony = minimum;
    }
  }

  // A child whose entitlement ends in the month: the days up to the date.
  int raised = 0;
  for (const child_date& d : dates) {
    if (d.yyyymm() != now) continue;
    const int days = mdays(std::to_string(d.year), std::to_string(d.month));
    if (prizn) {
      alimony = rounded(times(per_day(sp, days), std::to_string(d.day)));
      continue;
    }
    const std::string daily = per_day(base, days);
    alimony = times(times(daily, std::to_string(d.day)), sp);
    percent_of(alimony);
    if (minimum_applies) alim_min(older + 1, younger, d.month, d.year, d.day, sp, alimony, raised);
    const std::string rate = rest_rate(counted);
    if (!rate.empty()) {
      std::string rest = times(times(daily, std::to_string(days - d.day)), rate);
      Sumde(rest, -2);
      if (minimum_applies) alim_min(older, younger, d.month, d.year, days - d.day, rate, rest, raised);
      szplus(alimony, rest);
    }
    round_money(alimony);
  }

  if (szminus(alimony, sn) < 0) alimony.clear();
  round_money(alimony);

  std::string fee, fee_tax;
  if (!szempty(alimony) && vp != 3) {
    const std::string rate = fee_rate(vp, ind, adres, alimony);
    fee = times(alimony, rate);
    percent_of(fee);
    if (vp == 1 && ind < 99999 && !rate.empty() && szsravn(fee, "1.25") < 0) fee = "1.25";
    // The tax on the fee is taken from the fee as rounded.
    if (vp == 1) fee_tax = rounded(times(fee, "0.2"));
  }

  if (szsravn(alimony, "") <= 0 && szempty(sn)) return;
  std::string sum = alimony;
  szplus(sum, fee);
  szplus(sum, fee_tax);
  put_money("Sobalim", szsravn(base, "") > 0 ? base : "");
  put_money("Salim", alimony);
  put_money("Sump", fee);
  put_money("Sumnds", fee_tax);
  put_money("Sum", sum);
  Dbfwrite();
  if (!szempty(sum)) tab_add(itosr(iud.Ialm, 3, '0'), "1", uderzh, iud.Ialm, sum, "", 0);
}

}  // namespace

std::string alim_name() { return mes_dir + "alim"; }

void alim_min(int older, int younger, int month, int year, int days, std::string_view share, std::string& amount,
              int& raised) {
  const int month_days = mdays(std::to_string(year), std::to_string(month));
  auto part = [&](const std::string& per_child, int children) {
    std::string x = times(times(per_day(times(child_minimum(per_child), std::to_string(children)), month_days),
                                std::to_string(days)),
                          share);
    percent_of(x);
    return x;
  };
  std::string minimum = part(month_values(cur_mes).Minst, older);
  szplus(minimum, part(month_values(cur_mes).Minml, younger));
  if (szsravn(amount, minimum) < 0) {
    amount = minimum;
    raised = 1;
  }
}

void alim_calc(std::string& alim_base, std::string_view alim_pension_base, class_bases bases, int ppen) {
  const current_table_kept kept;
  remove_alimony_entries();
  lower_by_contributions(alim_base, alim_pension_base, bases, ppen);
  if (szempty(alim_base)) return;
  const bool norm = norm_reached();
  Dbfselect(alim_name());
  for (Ntxseek(Klus.c_str(), nullptr); !db_eof; Ntxskip(1)) calc_order(alim_base, norm);
  Ntxscope("");
}
