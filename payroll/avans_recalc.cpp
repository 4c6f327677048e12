// F5 of the advances form: the advance of every card computed again, from
// the salary or from the tariff grid and the month's schedule.
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/money.h"
#include "forms/message_box.h"
#include "payroll/advances.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "payroll/schedule_table.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

namespace {

// The advance parameters of the month's s_iud: percent and coefficient of a
// salary (Pavans, Kavans) and of a grid rate (Rav, Rkv).
struct advance_params {
  std::string Pavans, Kavans, Rav, Rkv;
};

advance_params read_params() {
  open_plain(std::string(sprmes_dir) + "s_iud");
  advance_params p{fld_text("Pavans"), fld_text("Kavans"), fld_text("Rav"), fld_text("Rkv")};
  Dbf_close(nullptr);
  return p;
}

// base × percent / 100 × coef, rounded to 2 decimals. The division by 100 is
// exact at 10 decimals for any stored amount.
std::string share(std::string_view base, std::string_view percent, std::string_view coef) {
  std::string product, hundredth, a;
  szmul(base, percent, product);
  szdiv(product, "100", hundredth, 10);
  szmul(hundredth, coef, a);
  szround(a, -2);
  return a;
}

// The named field of the current record trimmed and zero-filled to its
// width, as an index key holds a number.
std::string zero_filled(std::string_view field) {
  std::string v = Getfld(field, 0);
  return rjust0(v);
}

// The reference tables the grid advance reads, open for the whole run.
struct grid_tables {
  T_obl* grafik = nullptr;
  T_obl* sprtar = nullptr;
  int chifr_width = 0;
};

// Sasy of the card's schedule in the month of processing; empty when there
// is none. The card's Ngraf is zero-filled in its buffer as the key is built.
std::string schedule_hours(const grid_tables& t, T_obl* cards) {
  const std::string ngraf = zero_filled("Ngraf");
  Putfld("Ngraf", 0, ngraf);
  Dbfselect_area(t.grafik);
  std::string hours;
  if (Ntxfind(graf_month_key(cur_god, cur_mes) + ngraf, 1)) hours = fld_text("Sasy");
  Dbfselect_area(cards);
  return hours;
}

// The tariff of grade rz of grid row setka; empty when the row is missing or
// rz is not a grade 1 to 9.
std::string grade_tariff(const grid_tables& t, T_obl* cards, std::string setka, int rz) {
  if (rz < 1 || rz > 9) return {};
  alltrim(setka);
  if (static_cast<int>(setka.size()) < t.chifr_width) setka.insert(0, t.chifr_width - setka.size(), '0');
  Dbfselect_area(t.sprtar);
  std::string tariff;
  if (Ntxfind(setka, 1)) {
    tariff = Getfld("", Fldnum("T1") + rz - 1);
    alltrim(tariff);
  }
  Dbfselect_area(cards);
  return tariff;
}

// The computed advance of the current card.
std::string card_advance(const advance_params& p, const grid_tables& t, T_obl* cards) {
  const std::string oklad = Getfld("Oklad", 0);
  if (!szempty(oklad)) return share(oklad, p.Pavans, p.Kavans);
  const std::string setka = Getfld("Setka", 0);
  if (szempty(setka)) return {};
  const std::string hours = schedule_hours(t, cards);
  const std::string tariff = grade_tariff(t, cards, setka, fld_int("Rz"));
  if (tariff.empty()) return {};
  std::string rate;
  szmul(tariff, hours, rate);
  return share(rate, p.Rav, p.Rkv);
}

}  // namespace

std::string avans_payable(std::string_view a) {
  std::string s(a);
  sztrunc(s, 10);
  std::string rest(a);
  szminus(rest, s);
  if (szsravn(rest, "5") >= 0) szplus(s, "5");
  return s;
}

void avans_recalc() {
  msg_line("Ждите..."_cp, 0, "Б/Ч+"_cp, 0, 1);
  T_obl* cards = cur_area;
  const std::int32_t kept = Dbfrecno();
  const advance_params p = read_params();
  grid_tables t;
  const std::string grafik = std::string(sprav_dir) + "grafik";
  Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
  t.grafik = cur_area;
  const std::string sprtar = std::string(sprav_dir) + "sprtar";
  Dbfuse(sprtar, sprtar.c_str(), "Chifr", 0);
  t.sprtar = cur_area;
  Getfld("Chifr", 0);
  t.chifr_width = db_fwidth;
  Dbfselect_area(cards);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const std::string a = card_advance(p, t, cards);
    put_money("Ravans", a);
    put_money("Savans", avans_payable(a));
    Dbfwrite();
  }
  msg_line("", 0, "", 0, 0);
  Dbfselect_area(t.sprtar);
  Dbf_close(nullptr);
  Dbfselect_area(t.grafik);
  Dbf_close(nullptr);
  Dbfselect_area(cards);
  Dbfgoto(kept);
}
