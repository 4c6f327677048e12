/*
 * Computes contributions and income tax as arithmetic on money strings. Products of an amount and
 * a percentage rate stay undivided until percent_of scales and rounds them once at the end. The
 * tax functions change the shared class bases in place: podnal adds class base 3 as it finds it,
 * so a split by lgota_god must come first to affect the tax.
 */
#include "payroll/tax.h"

#include "base/dstr.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "table/dbf.h"

namespace {

std::string product(std::string_view a, std::string_view b) { return money_product(a, b); }

}  // namespace

std::string money_product(std::string_view a, std::string_view b) {
  std::string out;
  return szmul(a, b, out);
}

void round_money(std::string& x) {
  szround(x, -2);
  std::string out;
  // Multiplying by 1 keeps the value and rewrites it in the arithmetic's own form.
  x = szmul(x, "1", out);
}

void percent_of(std::string& x) {
  Sumde(x, -2);
  round_money(x);
}

void soc_1st(std::string_view base, std::string& result, std::string_view ceiling, std::string_view threshold,
             std::string_view rate2, std::string_view rate1) {
  // The result is emptied before the base is read, so the two must not share a string.
  result.clear();
  if (szempty(base)) return;
  if (szsravn(base, ceiling) >= 0) result = product(ceiling, rate2);
  else result = product(base, szsravn(base, threshold) > 0 ? rate2 : rate1);
  percent_of(result);
}

void soc_2st(std::string_view base, std::string& result, std::string_view ceiling, std::string_view threshold,
             std::string_view rate2, std::string_view rate1) {
  result.clear();
  if (szempty(base)) return;
  const bool at_ceiling = szsravn(base, ceiling) >= 0;
  if (!at_ceiling && szsravn(base, threshold) <= 0) {
    result = product(base, rate1);
  } else {
    std::string upper(at_ceiling ? ceiling : base);
    szminus(upper, threshold);
    // With threshold 500, base 600 and rates 5 and 10, the sum is 2500 + 1000, which percent_of
    // turns into 35.
    result = product(threshold, rate1);
    szplus(result, product(upper, rate2));
  }
  percent_of(result);
}

int lgota_multiple(int lgota) {
  if (lgota <= 10) return 0;
  return lgota / 10 + (lgota % 10 == 9 ? 9 : 0);
}

std::string lgota_threshold(int month, int lgota) {
  const std::string& summn = month_values(month).Summn;
  return lgota > 10 ? product(summn, std::to_string(lgota_multiple(lgota))) : summn;
}

void podnal(class_bases& bases, std::string& contributions, std::string& result, int month) {
  result.clear();
  const month_params& mp = month_values(month);
  std::string p = bases[1];
  szplus(p, bases[7]);
  if (Lgota != 0 && szsravn(p, lgota_threshold(month, Lgota)) < 0) {
    if (Lgota == 1) szminus(p, mp.Neobl1);
    else if (Lgota == 2) szminus(p, mp.Neobl2);
    else if (Lgota == 3) szminus(p, mp.Neobl3);
    else if (Lgota > 10) szminus(p, product(mp.Neobl2, std::to_string(lgota_multiple(Lgota))));
  }
  szminus(p, contributions);
  if (szsravn(p, "") < 0) {
    p.clear();
    contributions.clear();
  }
  std::string& taxable = bases[4];
  taxable = p;
  szplus(taxable, bases[2]);
  // Class base 7 counted towards the threshold test and absorbed allowance and contributions; here
  // it leaves the taxable amount again.
  szminus(taxable, bases[7]);
  szplus(taxable, bases[3]);
  if (szsravn(taxable, "") > 0) {
    result = product(taxable, mp.Stavka);
    percent_of(result);
  } else {
    result.clear();
    taxable.clear();
  }
}

void lgota_god(int month, int lgota, class_bases& bases, std::string& part) {
  part.clear();
  if (lgota == 0 || szempty(bases[3])) return;
  std::string p = bases[1];
  szplus(p, bases[7]);
  if (szsravn(p, lgota_threshold(month, lgota)) >= 0) return;

  // The allowance period of a month of last year starts in July.
  const int first = month > cur_mes ? 7 : 1;
  std::string covered;
  {
    const current_table_kept kept;
    if (card_area) Dbfselect_area(card_area);
    // Month m itself is not summed: for month 11 handled in March, the fields are SM07 to SM10.
    for (int k = first; k < month; ++k) szplus(covered, Getfld("SM" + itosr(k, 2, '0'), 0));
  }
  std::string left = month_values(month).Summat;
  szminus(left, covered);
  std::string rest = bases[3];
  // A base of 500 with 200 left keeps 300 taxable and gives a part of 200; with -50 left, the base
  // grows to 550.
  szminus(rest, left);
  if (szsravn(rest, "") > 0) {
    bases[3] = rest;
    part = left;
  } else {
    part = bases[3];
    bases[3].clear();
  }
}
