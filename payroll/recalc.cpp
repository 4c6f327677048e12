// Recalculation of earlier months: the contributions and the income tax of
// an earlier month on its stored bases, without and with the sheet's new
// amounts of that month.
#include "payroll/recalc.h"

#include <string_view>

#include "base/dstr.h"
#include "base/fexist.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "payroll/month_table.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "payroll/tax.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

std::string SMmm;

namespace {

bool sick_kind(int kind) {
  return kind == 601 || kind == 605 || kind == 606 || kind == 607 || kind == 617;
}

// The year of earlier month i: last year's when it is after the month of
// processing.
int year_of(int month) { return month > cur_mes ? cur_god - 1 : cur_god; }

std::string two_digits(int v) { return itosr(v % 100, 2, '0'); }

// The month an entry belongs to: its fourth field, or the month of
// processing. A quarterly bonus (kind 400) belongs to the month it is paid
// in whatever month it names, as the calculation of the month counts it, so
// it never corrects an earlier month.
int entry_month(std::string_view entry) {
  const int m = atoin(entry_field(entry, 4));
  return m == 0 || entry_kind(entry) == 400 ? cur_mes : m;
}

bool recalc_entry(std::string_view entry) { return entry_fields(entry) >= 5; }

// The sheet corrects month i: an accrual of month i, or a recalculation
// entry of it among the deductions.
bool sheet_names_month(int month) {
  for (int i = 1; i <= M_ALEN(nachisl); ++i)
    if (entry_month(nachisl[i]) == month) return true;
  for (int i = 1; i <= M_ALEN(uderzh); ++i)
    if (recalc_entry(uderzh[i]) && entry_month(uderzh[i]) == month) return true;
  return false;
}

// Adds (or, with negative set, subtracts) an amount of the kind into one
// place of the accumulators it belongs to by the flags of month i.
void add_by_kind(recalc_sums& sums, std::string recalc_place::*place, int kind, std::string_view sum, int month,
                 bool negative) {
  auto add = [&](recalc_place& p) {
    std::string& v = p.*place;
    if (negative) szminus(v, sum);
    else szplus(v, sum);
  };
  const int c = kind_month_flag(vo_p23, month, kind);
  if (c == 1) add(sums.c1);
  if (c == 2) add(sums.c2);
  if (c == 3) add(sums.c3);
  if (c == 6) add(sums.c6);
  if (c == 1 || kind_month_flag(vo_p26, month, kind)) add(sums.pension);
  if (sick_kind(kind)) add(sums.sick);
}

void sum_sheet(recalc_sums& sums, int month, bool alimony_only) {
  auto wanted = [&](std::string_view e) { return !alimony_only || kind_flag(vo_p13, entry_kind(e)); };
  for (int i = 1; i <= M_ALEN(nachisl); ++i) {
    const std::string& e = nachisl[i];
    if (entry_month(e) == month && wanted(e))
      add_by_kind(sums, &recalc_place::correction, entry_kind(e), entry_field(e, 2), month, false);
  }
  for (int i = 1; i <= M_ALEN(uderzh); ++i) {
    const std::string& e = uderzh[i];
    if (recalc_entry(e) && entry_month(e) == month && wanted(e))
      add_by_kind(sums, &recalc_place::correction, entry_kind(e), entry_field(e, 2), month, true);
  }
}

bool no_class_correction(const recalc_sums& s) {
  return szempty(s.c1.correction) && szempty(s.c2.correction) && szempty(s.c3.correction) &&
         szempty(s.c6.correction);
}

// The results table of month k: its month directory relative to the working
// directory, "LIST" behind it.
std::string list_of(int month, int year) { return two_digits(month) + two_digits(year) + "\\LIST"; }

// The next month after (month, year).
void next_month(int& month, int& year) {
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

// The stored places of month i from the results tables of month i up to the
// month before the month of processing. False, with the message, when one of
// them is missing.
bool read_stored(recalc_sums& sums, int month, bool alimony_only) {
  int k = month, year = year_of(month);
  for (; !(k == cur_mes && year == cur_god); next_month(k, year)) {
    const std::string name = list_of(k, year);
    if (!fexist(name + ".dbf")) {
      no_month_data(k, year);
      return false;
    }
    T_obl* const before = cur_area;
    keyed_open(name, "Klus");
    for (Ntxseek(Klus.c_str(), nullptr); !db_eof; Ntxskip(1)) {
      const int kind = fld_int("Bo");
      if (kind == 0) continue;
      int owner = fld_int("Zmes");
      if (owner == 0) owner = k;
      if (kind == 400) {
        // A quarterly bonus belongs to the month whose table holds it.
        if (k != month) continue;
        owner = month;
      }
      if (owner != month || (alimony_only && !kind_flag(vo_p13, kind))) continue;
      // A stored recalculation entry was deducted: it lowers the base.
      const bool negative = fld_int("Prdop") != 0;
      add_by_kind(sums, &recalc_place::stored, kind, fld_text("Sum"), month, negative);
    }
    keyed_close(before);
  }
  return true;
}

std::string plus(std::string a, std::string_view b) {
  szplus(a, b);
  return a;
}

// The differences new minus old of month i: unemployment, social insurance,
// pension, income tax. The allowance split of month i corrects SMmm unless
// alimony_only. False when the month's stored bases are not known.
bool month_differences(recalc_sums& s, int month, bool alimony_only, std::array<std::string, 4>& diff) {
  s.unemployment.correction = s.c1.correction;
  s.social.correction = s.c1.correction;
  if (!read_stored(s, month, alimony_only)) return false;
  s.unemployment.stored = s.c1.stored;
  s.social.stored = s.c1.stored;
  szplus(s.c1.stored, s.c6.stored);

  class_bases old_bases, new_bases;
  old_bases[1] = s.c1.stored;
  old_bases[2] = s.c2.stored;
  old_bases[3] = s.c3.stored;
  old_bases[7] = s.sick.stored;
  new_bases[1] = plus(plus(s.c1.stored, s.c1.correction), s.c6.correction);
  new_bases[2] = plus(s.c2.stored, s.c2.correction);
  new_bases[3] = plus(s.c3.stored, s.c3.correction);
  new_bases[7] = plus(s.sick.stored, s.sick.correction);

  std::string old_part, new_part;
  lgota_god(month, Lgota, old_bases, old_part);
  lgota_god(month, Lgota, new_bases, new_part);
  if (!alimony_only) {
    szplus(SMmm, new_part);
    szminus(SMmm, old_part);
  }

  const month_params& mp = month_values(month);
  auto contribution = [&](recalc_place& p, int record, bool two_rate, std::string& fresh) {
    const ppen_scale& r = mp.ppen[static_cast<std::size_t>(record)];
    auto scale = two_rate ? soc_2st : soc_1st;
    scale(p.stored, p.contribution, mp.Sumsoz, r.Porog, r.Proc2, r.Proc1);
    scale(plus(p.stored, p.correction), fresh, mp.Sumsoz, r.Porog, r.Proc2, r.Proc1);
  };
  std::array<std::string, 3> fresh;
  contribution(s.unemployment, 2, false, fresh[0]);
  contribution(s.social, 4, false, fresh[1]);
  contribution(s.pension, 1, true, fresh[2]);
  std::string old_total = plus(plus(s.unemployment.contribution, s.social.contribution), s.pension.contribution);
  std::string new_total = plus(plus(fresh[0], fresh[1]), fresh[2]);

  std::string old_tax, new_tax;
  podnal(old_bases, old_total, old_tax, month);
  podnal(new_bases, new_total, new_tax, month);

  const std::string* olds[] = {&s.unemployment.contribution, &s.social.contribution, &s.pension.contribution,
                               &old_tax};
  const std::string* news[] = {&fresh[0], &fresh[1], &fresh[2], &new_tax};
  for (std::size_t n = 0; n < diff.size(); ++n) {
    diff[n] = *news[n];
    szminus(diff[n], *olds[n]);
    round_money(diff[n]);  // the arithmetic's own form
  }
  return true;
}

// The differences of earlier month i when the sheet corrects its classes and
// its tables are there.
bool corrected_month(int month, bool alimony_only, std::array<std::string, 4>& diff) {
  if (month == cur_mes || !sheet_names_month(month)) return false;
  if (spr_mes_once(month, year_of(month)) != 0) return false;
  recalc_sums sums;
  sum_sheet(sums, month, alimony_only);
  return !no_class_correction(sums) && month_differences(sums, month, alimony_only, diff);
}

std::array<int, 4> difference_kinds() { return {iud.Ibezr, iud.Istrax, iud.Ipens, iud.Ipn}; }

std::string kind_text(int kind) { return itosr(kind, 3, '0'); }

}  // namespace

void perer_sum(recalc_sums& sums, int month) { sum_sheet(sums, month, false); }

void perer_sum_al(recalc_sums& sums, int month) { sum_sheet(sums, month, true); }

void perer_ud() {
  if (Klus.empty()) return;
  const current_table_kept kept;
  const std::array<int, 4> kinds = difference_kinds();
  for (int month = 1; month <= 12; ++month) {
    const std::string mm = two_digits(month);
    for (int kind : kinds) {
      tab_add(kind_text(kind), "", uderzh, kind, "", mm, 0);
      tab_add(kind_text(kind - 100), "", nachisl, kind - 100, "", mm, 0);
    }
    std::array<std::string, 4> diff;
    if (!corrected_month(month, false, diff)) continue;
    for (std::size_t n = 0; n < diff.size(); ++n) {
      std::string d = diff[n];
      const int sign = szsravn(d, "");
      if (sign > 0) {
        tab_add(kind_text(kinds[n]), "", uderzh, kinds[n], d, mm, 0);
      } else if (sign < 0) {
        d.erase(0, d.find_first_not_of('-'));
        tab_add(kind_text(kinds[n] - 100), "", nachisl, kinds[n] - 100, d, mm, 0);
      }
    }
  }
}

void perer_al(std::string& alim_base) {
  if (Klus.empty()) return;
  const current_table_kept kept;
  for (int month = 1; month <= 12; ++month) {
    std::array<std::string, 4> diff;
    if (corrected_month(month, true, diff))
      for (const std::string& d : diff) szminus(alim_base, d);
  }
}
