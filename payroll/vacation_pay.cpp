// Vacation pay: the days of a vacation per month, its pay from the year's
// base, the compensation and the aid, and the protocol lines.
#include "payroll/vacation_pay.h"

#include <cstdio>
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "payroll/calc_params.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/record_protocol.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"

dstr Koef_ot;
dstr Koef_pom;
std::int16_t otp_first = 0;

namespace {

constexpr int kMonthsOfBase = 12;  // the triples of botp1
const char* const kDashes =
    "\n     ----- ------------------- ---- --- --- --------- ----------- ---------- ------ --------";

// A stored date YYYYMMDD as numbers; false when it is blank or not a date.
struct ymd {
  int y = 0, m = 0, d = 0;
};
bool parse_date(std::string_view stored, ymd& out) {
  if (stored.size() < 8) return false;
  for (std::size_t i = 0; i < 8; ++i)
    if (stored[i] < '0' || stored[i] > '9') return false;
  out.y = atoin(stored.substr(0, 4));
  out.m = atoin(stored.substr(4, 2));
  out.d = atoin(stored.substr(6, 2));
  return out.m >= 1 && out.m <= 12 && out.d >= 1 && out.d <= mdays(itostr(out.y), itostr(out.m));
}

int month_length(int month, int year) { return mdays(itostr(year), itostr(month)); }

// A day count as two digits, blank for none.
std::string two_digits(int days) { return days == 0 ? std::string() : itosr(days, 2, '0'); }

// "DD.MM" of a stored date: its day, ".", its month.
std::string day_month(const std::string& stored) {
  const std::string d = stored.size() >= 8 ? stored.substr(6, 2) : std::string();
  const std::string m = stored.size() >= 6 ? stored.substr(4, 2) : std::string();
  return d + "." + m;
}

std::string heading() {
  dstr date;
  today(date, 101);
  std::string out = "\x1b(27001\x1b(s0b12.00H\x1b&l5Z\x1b&l6d4099T";
  // The "o" of "oт" is a Latin letter, as the protocol has always printed it.
  out += "\n     Протокол расчета отпускных сумм за "_cp + monname(cur_mes) + " " + std::to_string(cur_god) +
         "г. oт "_cp + date + " г."_cp;
  out += kDashes;
  out += "\n     Таб.N     Ф.И.О           в/оп мес дни   Сумма      дата      сумма     кол-во Средне-"_cp;
  out += "\n                                                       отпуска     за год    мес.   дневная "_cp;
  out += kDashes;
  return out;
}

// A blank field of the record := the text.
void default_field(std::string_view name, const std::string& text, bool numeric) {
  const std::string now = fld_text(name);
  if (numeric ? szempty(now) : now.empty()) Putfld(name, 0, text);
}

// The directory of the month a vacation starts in: its month and year in
// two digits each, the month of processing's when the date has none.
std::string start_month_dir(const std::string& datn) {
  const std::string mm = datn.size() >= 6 ? datn.substr(4, 2) : std::string();
  const std::string yy = datn.size() >= 4 ? datn.substr(2, 2) : std::string();
  if (atoin(mm) == 0) return mes_dir;
  return itosr(atoin(mm), 2, '0') + itosr(atoin(yy), 2, '0') + "\\";
}

// The base of the last n months (from the triple of month 12 back), the
// months whose exclusion mark is blank: the sums A and B and their count c.
struct year_base {
  bool found = false;
  std::string A, B;
  int c = 0;
};

year_base read_base(const std::string& dir, const std::string& key, int n) {
  year_base base;
  const std::string name = dir + "botp1";
  if (!fexist(name + ".dbf")) return base;
  Dbfuse(name, name.c_str(), "Klus", 0);
  base.found = Ntxfind(key, 1) == 1;
  if (base.found) {
    const int s12 = Fldnum("S12");
    for (int i = 0; i < n && s12 - 3 * i >= 1; ++i) {
      const int sum = s12 - 3 * i;
      std::string mark = Getfld("", sum + 2);
      if (!alltrim(mark).empty()) continue;
      szplus(base.A, Getfld("", sum));
      szplus(base.B, Getfld("", sum + 1));
      ++base.c;
    }
  }
  Dbf_close(nullptr);
  return base;
}

// x / y to 4 decimals; empty when y is empty or zero, so that a missing
// divisor never leaves the dividend as the quotient.
std::string quotient4(const std::string& x, const std::string& y) {
  std::string q;
  if (!szempty(y)) szdiv(x, y, q, 4);
  return q;
}

// rate × days rounded to 2 decimals, in width 9 with 2 decimals.
std::string month_part(const std::string& rate, int days) {
  std::string p;
  szmul(rate, itostr(days), p);
  szround(p, -2);
  return protocol_amount(p, 9, 2);
}

// A number right-aligned in two places ("%2d").
std::string width2(int v) {
  char num[16];
  std::snprintf(num, sizeof num, "%2d", v);
  return num;
}

// The start of a line below the record's first: the indent, the kind and
// the month column.
std::string line_start(const std::string& kind, int m) {
  return "\n     " + std::string(26, ' ') + " " + kind + " " + width2(m);
}

}  // namespace

std::string vacation_kind(int kind) { return kind == 0 ? std::string() : itosr(kind, 3, '0'); }

vacation_split vacation_days(std::string_view datn, std::string_view datk) {
  ymd s, e;
  if (!parse_date(datn, s) || !parse_date(datk, e)) return {};
  const int span = (e.y * 12 + e.m) - (s.y * 12 + s.m);
  if (span < 0 || (span == 0 && e.d < s.d)) return {};
  vacation_split v;
  if (span == 0) {
    v.d1 = e.d - s.d + 1;
    return v;
  }
  v.d1 = month_length(s.m, s.y) + 1 - s.d;
  if (span == 1) {
    v.d2 = e.d;
  } else {
    // More than three months pay the start month, the month before the end
    // month and the end month.
    v.d2 = e.m == 1 ? month_length(12, e.y - 1) : month_length(e.m - 1, e.y);
    v.d3 = e.d;
  }
  return v;
}

int otpprot(int file, std::int16_t& first) {
  std::string out;
  if (first == 0) {
    out = heading();
    first = 1;
  }
  T_obl* const absence = cur_area;

  // The days of each month.
  const std::string datn = Getfld("Datn", 0), datk = Getfld("Datk", 0);
  const vacation_split days = vacation_days(datn, datk);
  Putfld("Kld1", 0, two_digits(days.d1));
  Putfld("Kld2", 0, two_digits(days.d2));
  Putfld("Kld3", 0, two_digits(days.d3));
  Dbfwrite();

  // The defaults; more than 12 months of base are the 12 there are.
  default_field("Kolmes", "12", true);
  default_field("Mesr", itosr(cur_mes, 2, '0'), false);
  default_field("Bo1", vacation_kind(iud.Iotp), false);
  default_field("Bo2", vacation_kind(Idotp), false);
  default_field("Bo3", vacation_kind(Ipotp), false);
  default_field("Bo4", vacation_kind(Ikotp), false);
  int n = fld_int("Kolmes");
  if (n > kMonthsOfBase) n = kMonthsOfBase;

  Getfld("Klus", 0);
  Klus = itosr(static_cast<int>(fld_long("Klus")), db_fwidth, '0');
  const std::string tn = Getfld("Tn", 0), fio = Getfld("Fio", 0);
  const std::string bo1 = Getfld("Bo1", 0), bo2 = Getfld("Bo2", 0), bo3 = Getfld("Bo3", 0),
                    bo4 = Getfld("Bo4", 0);
  const std::string kldk = Getfld("Kldk", 0), kld1 = Getfld("Kld1", 0), kld2 = Getfld("Kld2", 0),
                    kld3 = Getfld("Kld3", 0);
  const bool no_aid = !fld_text("Prgs").empty();

  const year_base base = read_base(start_month_dir(datn), Klus, n);
  Dbfselect_area(absence);

  std::string X, a1, a2, k;
  std::string P[4], Q[4];
  if (base.found) {
    const std::string c = itostr(base.c);
    std::string all = base.A;
    szplus(all, base.B);
    szdiv(all, c, X, 2);
    std::string aid;
    szmul(X, Koef_pom, aid);
    X = aid;
    a1 = quotient4(quotient4(base.A, c), Koef_ot);
    a2 = quotient4(quotient4(base.B, c), Koef_ot);
    const int d[4] = {0, days.d1, days.d2, days.d3};
    for (int i = 1; i <= 3; ++i) {
      P[i] = month_part(a1, d[i]);
      Q[i] = month_part(a2, d[i]);
    }
    std::string both = a1;
    szplus(both, a2);
    szmul(both, kldk, k);
    szround(k, -2);
  }

  int m = cur_mes;
  auto next_month = [&m] { m = m == 12 ? 1 : m + 1; };
  if (base.found) {
    out += "\n     " + tn + " " + fio + " " + bo1 + " " + width2(m) + "   " + kld1 + " " + P[1] + " " + day_month(datn) +
           "-" + day_month(datk) + " " + protocol_amount(base.A, 10, 2) + "   " + width2(base.c) + " " +
           protocol_amount(a1, 10, 4);
  } else {
    out += "\n     " + tn + " " + fio + "    Нет расчетной базы по табельному "_cp;
  }

  put_amount(Fldnum("Sum1"), P[1]);
  put_amount(Fldnum("Sum1d"), Q[1]);
  if (!szempty(Q[1]))
    out += line_start(bo2, m) + "      " + Q[1] + "             " + protocol_amount(base.B, 10, 2) + "      " +
           protocol_amount(a2, 10, 4);

  put_amount(Fldnum("Sumk"), k);
  if (!szempty(k)) out += line_start(bo4, m) + "   " + kldk + " " + protocol_amount(k, 9, 2);

  if (no_aid) X.clear();
  szround(X, -2);
  put_amount(Fldnum("Sump"), X);
  if (!szempty(X)) out += line_start(bo3, m) + "      " + protocol_amount(X, 9, 2);

  next_month();
  put_amount(Fldnum("Sum2"), P[2]);
  put_amount(Fldnum("Sum2d"), Q[2]);
  if (!szempty(P[2]) && base.found) {
    out += line_start(bo1, m) + "   " + kld2 + " " + P[2] + " ";
    if (!szempty(Q[2])) out += line_start(bo2, m) + "      " + Q[2];
  }

  next_month();
  put_amount(Fldnum("Sum3"), P[3]);
  put_amount(Fldnum("Sum3d"), Q[3]);
  if (!szempty(P[3]) && base.found) {
    out += line_start(bo1, m) + "   " + kld3 + " " + P[3];
    if (!szempty(Q[3])) out += line_start(bo2, m) + "      " + Q[3];
  }

  Dbfwrite();
  out += kDashes;
  platform::write_text(file, out);
  return 0;
}

int rotpusk(const dstr&) {
  {
    current_table_kept keep;
    open_plain(sprmes_dir + "s_iud");
    iud.Iotp = static_cast<std::int16_t>(fld_int("Iotp"));
    Idotp = static_cast<std::int16_t>(fld_int("Idotp"));
    Ipotp = static_cast<std::int16_t>(fld_int("Ipotp"));
    Ikotp = static_cast<std::int16_t>(fld_int("Ikotp"));
    Koef_ot = fld_text("Koef_ot");
    Koef_pom = fld_text("Koef_pom");
    Dbf_close(nullptr);
  }
  // Without the days of an average month the monthly average would be paid
  // for every day of the vacation.
  if (szempty(Koef_ot)) {
    scrsave box = msg_lines("Не задан коэффициент Koef_ot в s_iud !"_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(box);
  } else {
    wwdbf("B:" + mes_dir + "boplat;F:uotp;NK;NNEW;SF:kod=54;", nullptr);
  }
  Koef_ot.clear();
  Koef_pom.clear();
  return 0;
}
