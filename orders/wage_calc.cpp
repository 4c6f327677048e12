// The two passes of the order calculation over the worker rows: the pay
// of each row from its rate, hours and percents, then the fund or the kind
// 131 supplement distributed by the coefficient.
#include "orders/wage_calc.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/cp866.h"
#include "base/money.h"
#include "forms/form_engine_state.h"
#include "base/keyboard.h"
#include "forms/message_box.h"
#include "orders/common/period.h"
#include "orders/itnac_rows.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/tab_n_area.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

open_order nar;
int err_count = 0;

namespace {

constexpr int kKinds = 999;
// The s_wsvo records whose kinds give the bases of the evening, night and
// holiday sums, the bonus and the milk allowance.
constexpr int kEveningRec = 21, kNightRec = 22, kHolidayRec = 23, kBonusRec = 24, kMilkRec = 26;

// The month's kinds of payment: form number and base flags by kind.
struct kind_tables {
  std::array<std::uint8_t, kKinds> numform{}, v103{}, v131{}, v400{}, v136{};
};

struct reference {
  kind_tables kinds;
  std::string milk;           // s_moloko's Tarif
  std::array<int, 27> vor{};  // Vor of s_wsvo's records 1 to 26 (0: none)
};

// A worker's four bases.
struct bases {
  std::string b103, b131, b136, b400;
  // Adds s to each base whose flag the kind has.
  void add(const kind_tables& k, int kind, const std::string& s) {
    if (kind < 0 || kind >= kKinds || szempty(s)) return;
    if (k.v103[kind]) szplus(b103, s);
    if (k.v131[kind]) szplus(b131, s);
    if (k.v136[kind]) szplus(b136, s);
    if (k.v400[kind]) szplus(b400, s);
  }
};

std::string val(std::string_view name) { return field_value(name); }

bool is_set(std::string_view name) { return !szempty(val(name)); }

std::string mul(std::string_view a, std::string_view b) {
  std::string out;
  szmul(a, b, out);
  return out;
}

std::string round2(std::string s) {
  szround(s, -2);
  return s;
}

// a × b / 100, rounded to 2 decimals.
std::string percent(std::string_view a, std::string_view b) {
  std::string s = mul(a, b);
  Sumde(s, -2);
  return round2(s);
}

std::string quotient(std::string_view a, std::string_view b, int decimals) {
  std::string out;
  szdiv(a, b, out, decimals);
  return out;
}

int flag(std::string_view name) { return Fldnum(name) > 0 && !szempty(val(name)) ? 1 : 0; }

reference load_reference() {
  reference r;
  T_obl* const before = cur_area;
  Dbfuse("s_moloko", nullptr, nullptr, 0);
  Ntxtop();
  r.milk = val("Tarif");
  Dbf_close(nullptr);

  const std::string nvo = std::string(ref_prefix) + std::string(mes_text) + god_text.substr(god_text.size() - 2) + "\\s_nvo";
  Dbfuse(nvo, nullptr, nullptr, 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const int vo = atoin(val("Vo"));
    if (vo < 0 || vo >= kKinds) continue;
    r.kinds.numform[vo] = static_cast<std::uint8_t>(atoin(val("NumForm")));
    r.kinds.v103[vo] = flag("v103");
    r.kinds.v131[vo] = flag("v131");
    r.kinds.v400[vo] = flag("v400");
    r.kinds.v136[vo] = flag("v136");
  }
  Dbf_close(nullptr);

  Dbfuse(std::string(ref_prefix) + "s_wsvo", nullptr, nullptr, 0);
  for (std::int32_t n = 1; n <= Dbflastrec() && n < static_cast<std::int32_t>(r.vor.size()); ++n) {
    Dbfgo(n);
    r.vor[n] = atoin(val("Vor"));
  }
  Dbf_close(nullptr);
  Dbfselect_area(before);
  return r;
}

// Sasy of the row's schedule among the month's, or of the month's first
// schedule when the row's is not there.
std::string norm_hours() {
  int no = graf_find(val("Graf"));
  if (no == 0) no = M_ALEN(graf_days) > 0 ? 1 : 0;
  return graf_item(graf_days, no, 6);
}

// The rate from the salary over the schedule's norm, 5 decimals; empty,
// with the protocol line, when the norm is zero or empty.
std::string salary_rate(int protocol) {
  const std::string norm = norm_hours();
  if (szempty(norm)) {
    protocol_line(protocol, "\n" + nar.ign + " " + val("Tn") + " Нет нормы часов графика "_cp + val("Graf"));
    return {};
  }
  return quotient(val("Okl"), norm, 5);
}

// The rate of grade `grade` in the grid `key` of sprtar (current area).
std::string grid_rate(T_obl* sprtar, const std::string& key, int grade) {
  T_obl* const order = cur_area;
  Dbfselect_area(sprtar);
  std::string rate;
  if (Ntxfind(key, 1) == 1) rate = val("T" + std::to_string(grade));
  Dbfselect_area(order);
  return rate;
}

// The grid key of the row: Setka padded with "0" to 3 characters at least,
// then zero-filled in its width.
std::string grid_key() {
  std::string setka = val("Setka");
  const int width = Fldnum("Setka") > 0 ? db_fwidth : 4;
  if (setka.size() < 3) setka.insert(0, 3 - setka.size(), '0');
  if (static_cast<int>(setka.size()) < width) setka.insert(0, width - setka.size(), '0');
  return setka;
}

bool worker_row() {
  if (cur_db->deleted) return false;
  return atoin(val("Kodp")) == 0 && !val("Tn").empty();
}

struct totals {
  std::string order, s102, hours, tar_ktu, s131, srez;
};

// The milk allowance of the row: the days with hours, S496 and Dnpm.
void milk(const reference& ref, bases& b, std::string& order, bool bpit) {
  put_amount("S496", "");
  if (bpit) put_amount("Dnpm", "");
  int days = 0;
  for (int d = 1; d <= 31; ++d) {
    const int m = mark_magnitude(val("C" + std::to_string(d)));
    if (m >= 1 && m <= 49) ++days;
  }
  if (bpit) put_amount("Dnpm", std::to_string(days));
  const std::string s496 = round2(mul(val("Dnpm"), ref.milk));
  put_amount("S496", s496);
  szplus(order, s496);
  if (szempty(s496)) put_amount("Dnpm", "");
  b.add(ref.kinds, ref.vor[kMilkRec], s496);
}

// The first pass on one worker row.
void first_pass_row(const reference& ref, int mode, int page_type, T_obl* cards, T_obl* sprtar, int protocol,
                    totals& t) {
  T_obl* const order = cur_area;
  bool bpit = false;
  {
    std::string key = val("Tn");
    if (key.size() < 5) key.insert(0, 5 - key.size(), '0');
    Dbfselect_area(cards);
    if (Ntxfind(key, 1) == 1) bpit = is_set("Bpit");
    Dbfselect_area(order);
  }
  const std::string hours = val("C102F");
  bases b;
  std::string rate, s102, grid1_pay;
  if (page_type == 91) {
    rate = salary_rate(protocol);
    s102 = !rate.empty() && szsravn(hours, norm_hours()) < 0 ? round2(mul(rate, hours)) : val("Okl");
    b.b131 = b.b136 = b.b400 = s102;
  } else {
    int grade = atoin(val("RZ"));
    if (grade == 0) grade = 1;
    rate = grid_rate(sprtar, grid_key(), grade);
    std::string grid1_rate;
    if (nar.type == 7) {
      grid1_rate = rate;
      rate = grid_rate(sprtar, "0157", grade);
    }
    if (rate.empty() && is_set("Okl")) rate = salary_rate(protocol);
    if (mode != 3) szplus(t.tar_ktu, mul(round2(mul(rate, hours)), val("KTU")));
    grid1_pay = round2(mul(grid1_rate, hours));
    s102 = round2(mul(rate, hours));
    szplus(t.hours, hours);
    b.b131 = b.b103 = b.b136 = s102;
  }
  szplus(t.order, s102);
  szplus(t.s102, s102);
  put_amount("S102", s102);

  const std::string s250 = percent(s102, val("C250"));
  put_amount("S250", s250);
  szplus(t.order, s250);
  b.add(ref.kinds, ref.vor[kBonusRec], s250);

  milk(ref, b, t.order, bpit);

  const std::string s280 = percent(mul(rate, val("C280")), proc_evening);
  put_amount("S280", s280);
  szplus(t.order, s280);
  b.add(ref.kinds, ref.vor[kEveningRec], s280);

  const std::string s282 = percent(mul(rate, val("C282")), proc_night);
  put_amount("S282", s282);
  szplus(t.order, s282);
  b.add(ref.kinds, ref.vor[kNightRec], s282);

  std::string s228 = mul(rate, val("C228"));
  if (nar.type == 3 || nar.type == 4) s228 = mul(s228, "2");
  s228 = round2(s228);
  put_amount("S228", s228);
  szplus(t.order, s228);
  b.add(ref.kinds, ref.vor[kHolidayRec], s228);

  for (int i = 1; i <= 3; ++i) {
    const int kind = atoin(val("Dvo" + std::to_string(i)));
    if (kind <= 0 || kind >= kKinds || ref.kinds.numform[kind] == 0) continue;
    const std::string dch = val("Dch" + std::to_string(i));
    const std::string dsum = ref.kinds.numform[kind] == 3 ? percent(s102, dch) : round2(mul(rate, dch));
    put_amount("Dsum" + std::to_string(i), dsum);
    b.add(ref.kinds, kind, dsum);
    szplus(t.order, dsum);
  }

  std::string p = val("PX");
  if (szsravn(p, "100") > 0) szminus(p, "100");
  if (nar.type == 1 || nar.type == 5 || nar.type == 6) {
    const std::string s103 = percent(b.b103, p);
    put_amount("S103", s103);
    szplus(t.order, s103);
    std::string part = b.b103;
    szminus(part, s228);
    szplus(b.b131, percent(part, p));
  } else if (nar.type == 7) {
    const std::string s103 = percent(grid1_pay, p);
    put_amount("S103", s103);
    szplus(t.order, s103);
    const std::string s235 = percent(s102, val("C235"));
    put_amount("S235", s235);
    szplus(t.order, s235);
  }

  if (mode == 3) {
    std::string base;
    if (nar.type == 1 || nar.type == 4 || nar.type == 6) base = b.b136;
    else if (nar.type == 3) base = b.b400;
    else if (nar.type == 5 || nar.type == 7) base = b.b131;
    const std::string s131 = percent(base, val("C131"));
    put_amount("S131", s131);
    szplus(t.s131, s131);
    const std::string weighted = mul(s131, val("KTU"));
    szplus(t.tar_ktu, weighted);
    szplus(t.order, weighted);
  } else {
    // A supplement carved out by an earlier run in mode 1 would be paid
    // beside the full pay: outside mode 3 only the fund pass sets it.
    put_amount("S131", "");
  }

  put_amount("Tar", rate);
  Dbfwrite();
}

// The fund pass on one worker row.
void fund_pass_row(const std::string& coef, totals& t) {
  if (nar.type == 2) {
    std::string g = round2(mul(mul(val("S102"), coef), val("KTU")));
    put_amount("S131", "");
    if (is_set("C131")) {
      const std::string p = percent(g, val("C131"));
      szplus(t.srez, p);
      put_amount("S131", p);
      szminus(g, p);
    }
    put_amount("S102", g);
  } else {
    const std::string s131 = round2(mul(mul(val("KTU"), val("S131")), coef));
    put_amount("S131", s131);
    szplus(t.order, s131);
  }
  szplus(t.s102, val("S102"));
  for (const char* name : {"S102", "S250", "S280", "S282", "S228", "S103", "S224", "S496", "S235", "Dsum1", "Dsum2",
                           "Dsum3"})
    szplus(t.order, val(name));
  Dbfwrite();
}

// Every worker row of the current order in record order.
template <typename Visit>
void each_worker_row(Visit visit) {
  const std::int32_t last = Dbflastrec();
  for (std::int32_t n = 1; n <= last; ++n) {
    Dbfgo(n);
    if (worker_row()) visit();
  }
}

void put_total(std::string_view name, const std::string& amount) {
  if (Fldnum(name) > 0) put_amount(name, amount);
}

std::string padded(std::string_view name) {
  if (Fldnum(name) == 0) return std::string(32, ' ');
  std::string v = Getfld(name, 0);
  alltrim(v);
  v.resize(32, ' ');
  return v;
}

}  // namespace

void protocol_line(int protocol, const std::string& line) {
  platform::write_text(protocol, line);
  ++err_count;
}

std::string list_row_ign() { return itosr(atoin(val("Uch")), 2, '0') + "-" + val("Brig"); }

void nar_from_list_row() {
  nar.ign = list_row_ign();
  nar.type = atoin(val("Tnar"));
  nar.ffzp = val("Ffzp");
}

int read_iper() {
  T_obl* const before = cur_area;
  Dbfuse(std::string(sprmes_dir) + "s_iud", nullptr, nullptr, 0);
  Ntxtop();
  const int iper = atoin(val("Iper"));
  Dbf_close(nullptr);
  Dbfselect_area(before);
  return iper;
}

void rasgnar(int mode, int page_type, int iper, int protocol) {
  T_obl* const order = cur_area;
  const std::int32_t start = Dbfrecno();
  const reference ref = load_reference();

  totals t;
  {
    const TabNArea cards("kart1", "kart1");
    T_obl* const card_area = cards.area();
    const std::string sprtar_path = std::string(ref_prefix) + "sprtar";
    Dbfuse(sprtar_path, sprtar_path.c_str(), "Chifr", 0);
    T_obl* const sprtar = cur_area;
    Dbfselect_area(order);
    each_worker_row([&] { first_pass_row(ref, mode, page_type, card_area, sprtar, protocol, t); });
    Dbfselect_area(sprtar);
    Dbf_close(nullptr);
  }
  Dbfselect_area(order);

  std::string sit = t.order, sit102 = t.s102, koeff = "1.0";
  if ((mode == 1 && !szempty(nar.ffzp)) || mode == 3) {
    if (!szempty(t.tar_ktu)) {
      const std::string coef = quotient(mode == 3 ? t.s131 : nar.ffzp, t.tar_ktu, 5);
      koeff = coef;
      // Also with coef exactly 1 the rows are visited, so that a fund equal
      // to the tariff pay times KTU is distributed by it too.
      t.order.clear();
      t.s102.clear();
      each_worker_row([&] { fund_pass_row(coef, t); });
      sit = t.order;
      sit102 = t.s102;
    }
  }

  write_itnac_rows(iper, protocol);
  Dbfselect_area(order);

  frm_repaint = 1;
  last_key = 0;
  if (Dbfselect(mes_dir + "fsprav") != nullptr) {
    put_total("Sit", sit);
    put_total("Sit102", sit102);
    put_total("Cit102", t.hours);
    put_total("Koeff", koeff);
    if (nar.type == 2) {
      put_total("Srez", t.srez);
      if (Fldnum("Rg") > 0) Putfld("Rg", 0, mode == 1 ? "Tариф*КТУ"_cp : "Tариф    "_cp);
    }
    Dbfwrite();
    tot_sit = padded("Sit");
    tot_sit102 = padded("Sit102");
    tot_cit102 = padded("Cit102");
    tot_koeff = padded("Koeff");
    tot_srez = padded("Srez");
    tot_rg = padded("Rg");
  }
  Dbfselect_area(order);
  if (start > 0) Dbfgoto(start);
  msg_line("", 1, "", 0, 1);
}
