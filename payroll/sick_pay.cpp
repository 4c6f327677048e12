// Sick pay: the rate from six months' earnings, the slots' sums and kinds,
// and the protocol lines of one sick leave.
#include "payroll/sick_pay.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/money.h"
#include "forms/wwdbf.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/record_protocol.h"
#include "payroll/ref_reader.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

constexpr int kSlots = 6;
// The six fields of a slot, in table order from Mes1.
enum slot_field { kMes, kVop, kChas, kDni, kSum, kFiks, kSlotWidth };

// The base sums of months 1 to 12 ([0] unused): E counts in the base sum, G
// in the second base sum, F in the base hours.
struct base_sums {
  std::array<std::string, 13> E, G, F;
};

std::string two_digits(int v) { return itosr(v % 100, 2, '0'); }
std::string month_dir(int month, int year) { return two_digits(month) + two_digits(year) + "\\"; }

// Place i (1-24) of a 24-month list; empty outside it.
std::string place(const std::array<std::string, 25>& list, int i) {
  return i >= 1 && i <= 24 ? list[static_cast<std::size_t>(i)] : std::string();
}

// The 24 months of schedule hours of schedule s, null when s is 0 or unknown.
const std::array<std::string, 25>* schedule_hours(int s) {
  if (s == 0) return nullptr;
  const auto it = graf_hours.find(s);
  return it == graf_hours.end() ? nullptr : &it->second;
}

// Adds an entry of the kind to month m's sums by the kind's flags; a month
// outside 1-12 counts nowhere.
void add_entry(base_sums& b, int m, int kind, std::string_view sum, std::string_view hours) {
  if (m < 1 || m > 12) return;
  const auto i = static_cast<std::size_t>(m);
  if (kind_flag(vo_p7, kind)) szplus(b.E[i], sum);
  if (kind_flag(vo_p12, kind)) szplus(b.G[i], sum);
  if (kind_flag(vo_p18, kind)) szplus(b.F[i], hours);
}

// The employee's entries in the results table of a month of the window;
// nothing when the month's table does not exist.
void read_list(base_sums& b, int month, int year, const std::string& key) {
  const std::string name = month_dir(month, year) + "list";
  if (!fexist(name + ".dbf")) return;
  Dbfuse(name, name.c_str(), "Klus", 0);
  for (Ntxseek(key.c_str(), nullptr); !db_eof; Ntxskip(1)) {
    int owner = fld_int("Zmes");
    if (owner == 0) owner = month;
    add_entry(b, owner, fld_int("Bo"), fld_text("Sum"), fld_text("Sasy"));
  }
  Ntxscope("");
  Dbf_close(nullptr);
}

// The month's additional payments of the employee that name a month.
void read_doptab(base_sums& b, const std::string& key) {
  const std::string name = mes_dir + "doptab";
  Dbfuse(name, name.c_str(), "Klus", 0);
  for (Ntxseek(key.c_str(), nullptr); !db_eof; Ntxskip(1)) {
    const int m = fld_int("Mes");
    if (m != 0) add_entry(b, m, fld_int("Vo"), fld_text("Sum"), fld_text("Hours"));
  }
  Ntxscope("");
  Dbf_close(nullptr);
}

// Ngraf of the employee's card in a month directory's card table; -1 when
// the table or the card is not there.
int card_schedule(const std::string& dir, long key) {
  const std::string name = dir + "kart1";
  if (!fexist(name + ".dbf")) return -1;
  open_plain(name);
  // The field is found once: the cards are walked for every leave and month.
  const int unik = Fldnum("Unik_n");
  int s = -1;
  for (; unik > 0 && !db_eof; Ntxskip(1))
    if (std::atol(Getfld("", unik)) == key) {
      s = fld_int("Ngraf");
      break;
    }
  Dbf_close(nullptr);
  return s;
}

// x := x / n to 8 decimals times part, to 2 decimals: an amount of n hours
// scaled to the part worked.
void scale_to_hours(std::string& x, const std::string& n, const std::string& part) {
  std::string per_hour;
  szdiv(x, n, per_hour, 8);
  szmul(per_hour, part, x);
  szround(x, -2);
}

// x := x * pct / 100, rounded to dec decimals.
void percent_of(std::string& x, std::string_view pct, int dec) {
  std::string t;
  szmul(x, pct, t);
  Sumde(t, -2);
  szround(t, -dec);
  x = t;
}

// The raw text of field number n of the current record, as stored.
std::string raw(int n) { return Getfld("", n); }
std::string raw(std::string_view name) { return Getfld(name, 0); }

std::string heading() {
  dstr date;
  today(date, 101);
  std::string out = "\x1b(27001\x1b(s0b12.00H\x1b&l1O\x1b&l6d4099T";
  out += "\n     Протокол расчета больничных за "_cp + monname(cur_mes) + " " + std::to_string(cur_god) +
         "г. oт "_cp + date + " г."_cp;
  out += "\n     ----- ------------------- ----- ---- ---- ---- ------ ------------------ -------- --- --- ---- ------ "
         "---------";
  out += "\n     Таб.N     Ф.И.О           Месяц про- про- сни- Расчет     за 6 мес         Тариф  мес дни в/оп  "
         "часы    Сумма  "_cp;
  out += "\n                               больн долж цент жен. по мин   сумма    часы                             "
         "             "_cp;
  out += "\n     ----- ------------------- ----- ---- ---- ---- ------ ---------- ------- -------- --- --- ---- ------ "
         "---------";
  return out;
}

// The kind of payment of a slot by the kind of sick leave; 0 leaves it.
int leave_kind(int vbol) {
  switch (vbol) {
    case 1: return iud.bolss;
    case 2: return iud.boltr;
    case 3: return iud.bolch;
    case 4: return iud.bolux;
    case 5: return iud.boldk;
    default: return 0;
  }
}

}  // namespace

int boln_prot(int file, std::int16_t& first) {
  std::string out;
  if (first == 0) {
    out = heading();
    first = 1;
  }

  T_obl* const leave = cur_area;
  const int vbol = fld_int("Vbol"), prmin = fld_int("Prmin"), prod = fld_int("Prod"), mesn = fld_int("Mesn");
  const std::string proc = raw("Proc");
  const std::string p = szempty(proc) ? std::string("100") : proc;
  const std::string prsn = raw("Prsn");
  const bool reduced = !szempty(prsn);
  std::string d = "100";
  if (reduced) szminus(d, prsn);
  std::string key = fld_text("Klus");
  Getfld("Klus", 0);
  PADL(key, db_fwidth, '0');
  const long key_no = std::atol(key.c_str());
  const std::string oklad = fld_text("Oklad");
  const int setka = fld_int("Setka"), rz = fld_int("Rz");

  // The window: the six months before the illness began. A month of the
  // illness outside 1-12 gives no window and so no base.
  const bool window = mesn >= 1 && mesn <= 12;
  int m0 = mesn - 6;
  if (m0 <= 0) m0 += 12;
  const int y0 = m0 > cur_mes ? cur_god - 1 : cur_god;
  const int o = y0 == cur_god ? 12 : 0;

  base_sums b;
  if (window) {
    for (int i = 0, m = m0, y = y0; i < 6; ++i) {
      read_list(b, m, y, key);
      if (++m > 12) m = 1, ++y;
    }
    read_doptab(b, key);
  }

  // The minimum rate and the rate limit per hour of the month of
  // processing: known only with its schedule hours.
  std::string M, L;
  int s = card_schedule(mes_dir, key_no);
  if (s < 0) s = 0;
  if (const auto* hours = schedule_hours(s)) {
    const std::string H = place(*hours, cur_mes + 12);
    if (!szempty(H)) {
      if (prmin != 0 && window) szdiv(place(minquv_mes, m0 + o), H, M, 4);
      szdiv(place(sumsoz_mes, cur_mes + 12), H, L, 4);
    }
  }

  std::string Q, R;
  if (window) {
    for (int i = 0, m = m0, y = y0, at = m0 + o; i < 6; ++i) {
      const int c = card_schedule(month_dir(m, y), key_no);
      if (c >= 0) s = c;
      const auto mi = static_cast<std::size_t>(m);
      std::string T = place(sumsoz_mes, at);
      if (const auto* hours = schedule_hours(s)) {
        const std::string N = place(*hours, at);
        const bool part = szsravn(b.F[mi], N) < 0;
        if (!szempty(b.G[mi])) {
          std::string a = b.G[mi];
          szminus(a, b.E[mi]);
          if (part) scale_to_hours(a, N, b.F[mi]);
          szplus(b.E[mi], a);
        }
        if (part) scale_to_hours(T, N, b.F[mi]);
      }
      if (szsravn(b.E[mi], T) > 0) b.E[mi] = T;
      szplus(Q, b.E[mi]);
      szplus(R, b.F[mi]);
      // After December the window goes on in January of the next year, at
      // place 13 of the 24-month lists.
      if (++m > 12) m = 1, ++y, at = 13;
      else ++at;
    }
  }

  std::string P;
  if (!szempty(Q) && !szempty(R)) {
    szdiv(Q, R, P, 4);
  } else if (!szempty(oklad)) {
    // No base: the salary per hour of the month's schedule.
    if (const auto* hours = schedule_hours(s)) {
      const std::string H = place(*hours, cur_mes + 12);
      if (!szempty(H)) szdiv(oklad, H, P, 4);
    }
  } else if (const auto row = tarif_rows.find(setka); row != tarif_rows.end() && rz >= 1 && rz <= 9) {
    P = row->second[static_cast<std::size_t>(rz)];
  }
  if (szsravn(P, L) > 0) P = L;
  percent_of(P, p, 4);
  if (prmin != 0) P = M;

  Dbfselect_area(leave);
  put_amount(Fldnum("Tarif"), P);
  const int mes1 = Fldnum("Mes1");
  auto field = [&](int j, int f) { return mes1 + kSlotWidth * (j - 1) + f; };
  const int code = leave_kind(vbol);
  for (int j = 1; j <= kSlots; ++j) {
    if (std::atoi(raw(field(j, kFiks)).c_str()) != 0) continue;
    std::string sum;
    szmul(P, raw(field(j, kChas)), sum);
    if (reduced) percent_of(sum, d, 2);
    else szround(sum, -2);
    put_amount(field(j, kSum), sum);
    if (szempty(sum)) continue;
    if (code != 0) Putfld("", field(j, kVop), itosr(code, 3, '0'));
    if (vbol == 1 || vbol == 3) {
      const int days1 = std::atoi(raw(field(1, kDni)).c_str());
      const bool short_leave = j == 1 ? days1 <= 5 : j == 2 && days1 + std::atoi(raw(field(2, kDni)).c_str()) <= 5;
      const bool continued = (j == 1 && prod != 0) || (j == 2 && prod > 1);
      if (short_leave || continued) Putfld("", field(j, kVop), itosr(iud.bolpr, 3, '0'));
    }
  }
  Dbfwrite();

  char nums[64];
  std::snprintf(nums, sizeof nums, " %2d     %d   ", mesn, prod);
  out += "\n     " + raw("Tn") + " " + raw("Fio") + nums + p + "  " + prsn + "     " + std::to_string(prmin) + "   " +
         protocol_amount(Q, 10, 2) + " " + protocol_amount(R, 7, 1) + " " + raw("Tarif");
  for (int j = 1; j <= kSlots; ++j) {
    if (szempty(raw(field(j, kSum)))) continue;
    if (j > 1) out += std::string(81, ' ');
    out += "  " + raw(field(j, kMes)) + "  " + raw(field(j, kDni)) + "  " + raw(field(j, kVop)) + "  " +
           raw(field(j, kChas)) + " " + raw(field(j, kSum)) + "\n     ";
  }
  out += "----- ------------------- ----- ---- ---- ---- ------ ---------- ------- -------- --- --- ---- ------ ---------";
  platform::write_text(file, out);
  return 0;
}

int rasbol(const dstr& /*args*/) {
  sred_init();
  wwdbf("B:" + std::string(mes_dir) + "rboln;F:rboln;NK;NNEW;", nullptr);
  sred_free();
  return 0;
}
