// The carry-overs of the change to a new month.
//
// The closed month's `list` is read once in table order and summed by
// employee; the new month's bases are then found by their Klus through a map
// of record numbers, so that no index is built or changed while the month
// is made (a failed or killed change leaves no index behind).
#include "payroll/new_month_carry.h"

#include <cstdint>
#include <set>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/money.h"
#include "base/screen.h"
#include "table/dbf.h"

namespace {

constexpr int kMaxKind = 999;

bool kind_set(const std::vector<unsigned char>& flags, int kind) {
  return kind >= 1 && kind <= kMaxKind && flags[static_cast<std::size_t>(kind)] != 0;
}

// A flag field of the current record: numbers set when not 0, the others
// when not blank. A table without the field sets nothing.
bool flag_field(std::string_view name, bool numeric) {
  const int n = Fldnum(name);
  if (n == 0) return false;
  std::string v = Getfld("", n);
  if (numeric) return atoin(v) != 0;
  return !alltrim(v).empty();
}

std::string trimmed(std::string_view v) {
  std::string s(v);
  return alltrim(s);
}

// An amount into a numeric field of the current table, in its width and
// decimals (zero: blanks).
void put_amount(std::string_view field, const std::string& amount) {
  const int n = Fldnum(field);
  std::string text = amount;
  Putfld("", n, szfmt(text, db_fwidth, db_fdec, "."));
}

// Adds an amount to a numeric field of the current record.
void add_amount(std::string_view field, const std::string& amount) {
  if (szempty(amount)) return;
  std::string v = Getfld(field, 0);
  szplus(v, amount);
  put_amount(field, v);
}

// Opens a table without an index and returns its area.
T_obl* open_plain(const std::string& table) {
  Dbfuse(table, nullptr, nullptr, 0);
  return cur_area;
}

void close_area(T_obl* area) {
  if (Dbfselect_area(area)) Dbf_close(nullptr);
}

// Record numbers of the live records by their Klus (trimmed).
std::map<std::string, std::int32_t> records_by_klus() {
  std::map<std::string, std::int32_t> out;
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (Dbfvisible()) out.emplace(trimmed(Getfld("Klus", 0)), rec);
  }
  return out;
}

// Positions the current table on the employee's record, or blanks the
// buffers and puts the key in for a record still to be appended (false).
bool find_or_blank(std::map<std::string, std::int32_t>& recs, const std::string& key, const std::string& klus) {
  const auto it = recs.find(key);
  if (it != recs.end()) {
    Dbfgo(it->second);
    return true;
  }
  Dbfblank();
  Putfld("Klus", 0, klus);
  return false;
}

void store(std::map<std::string, std::int32_t>& recs, const std::string& key, bool found) {
  if (found) {
    Dbfwrite();
  } else {
    Dbfappend();
    recs.emplace(key, Dbfrecno());
  }
}

// Copies field `from` into field `to` of the current record and blanks
// `from` (the same width and type in both).
void move_field(std::string_view to, std::string_view from) {
  const std::string v = Getfld(from, 0);
  Putfld(to, 0, v);
  Putfld(from, 0, "");
}

int month_before(int mes) { return mes == 1 ? 12 : mes - 1; }

// The month directory of a period: MMYY and "\".
std::string month_dir(int mes, int god) { return itosr(mes, 2, '0') + itosr(god % 100, 2, '0') + "\\"; }

bool table_exists(const std::string& table) { return fexist(table + ".dbf") != 0; }

void zap_table(const std::string& table) {
  Dbfuse(table, nullptr, nullptr, 0);
  Dbfzap();
  Dbf_close(nullptr);
}

bool kept(const std::vector<std::string>& keeps, std::string_view name) {
  for (const std::string& k : keeps)
    if (stricmpb(k, name) == 0) return true;
  return false;
}

// Blanks every field of the current record that the list does not keep and
// writes the record.
void blank_all_but(const std::vector<std::string>& keeps) {
  for (int i = 0; i < cur_db->nfields; ++i)
    if (!kept(keeps, cur_db->fields[static_cast<std::size_t>(i)].name)) Putfld("", i + 1, "");
  Dbfwrite();
}

void trim_table(const std::string& table, const std::vector<std::string>& keeps) {
  Dbfuse(table, nullptr, nullptr, 0);
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (Dbfvisible()) blank_all_but(keeps);
  }
  Dbf_close(nullptr);
}

// A number field as a zero-filled text of its width ("gn" + Uch + Brig).
std::string zero_filled(std::string_view field) {
  const int n = atoin(Getfld(field, 0));
  return itosr(n, db_fwidth, '0');
}

}  // namespace

const std::vector<std::string> kFspravKeeps = {"Kodp", "Uch", "Brig", "Nameu", "Nzag", "Ngraf", "Tnar"};
const std::vector<std::string> kOrderKeeps = {"Tn",  "Fio",   "Okl",  "Prf",  "Graf", "RZ",   "Zak",
                                              "Uch", "Ktb",   "Setka", "C250", "Kodp", "Nzag", "Stat"};

nm_kinds::nm_kinds()
    : listed(kMaxKind + 1), p3(kMaxKind + 1), p4(kMaxKind + 1), p5(kMaxKind + 1), p6(kMaxKind + 1),
      p7(kMaxKind + 1), p17(kMaxKind + 1), p18(kMaxKind + 1) {}

nm_kinds nm_read_kinds(const std::string& s_nvo) {
  nm_kinds k;
  Dbfuse(s_nvo, nullptr, nullptr, 0);
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (!Dbfvisible()) continue;
    const int vo = atoin(Getfld("Vo", 0));
    if (vo < 1 || vo > kMaxKind) continue;
    const auto i = static_cast<std::size_t>(vo);
    k.listed[i] = 1;
    k.p3[i] = flag_field("p3", true);
    k.p4[i] = flag_field("p4", true);
    k.p5[i] = flag_field("p5", true);
    k.p6[i] = flag_field("p6", true);
    k.p7[i] = flag_field("p7", true);
    k.p17[i] = flag_field("p17", false);
    k.p18[i] = flag_field("p18", false);
  }
  Dbf_close(nullptr);
  return k;
}

void nm_add_record(const nm_kinds& kinds, int closed_mes, const std::string& bo, const std::string& sum,
                   const std::string& sasy, const std::string& zmes, const std::string& prdop, nm_carry& c) {
  const int kind = atoin(bo);
  if (kind == 0) return;  // an empty slot
  // As the payment list pays: an accrual adds, every other entry (a
  // deduction, an unlisted kind, a recalculation entry of any kind) lowers it.
  if (kind < 800 && kind_set(kinds.listed, kind) && atoin(prdop) == 0) {
    szplus(c.net, sum);
  } else {
    szminus(c.net, sum);
  }
  if (kind_set(kinds.p3, kind)) szplus(c.p3, sum);
  if (kind_set(kinds.p4, kind)) szplus(c.p4, sum);
  if (kind_set(kinds.p7, kind)) szplus(c.p7, sum);
  if (kind_set(kinds.p18, kind)) szplus(c.p18, sasy);
  int m = atoin(zmes);
  if (m == 0) m = closed_mes;
  if (m < 1 || m > 12) return;
  const auto i = static_cast<std::size_t>(m);
  if (kind_set(kinds.p5, kind)) szplus(c.p5[i], sum);
  if (kind_set(kinds.p6, kind)) szplus(c.p6[i], sum);
  if (kind_set(kinds.p17, kind)) szplus(c.p17[i], sasy);
}

std::map<std::string, nm_carry> nm_read_list(const std::string& list, const nm_kinds& kinds, int closed_mes) {
  std::map<std::string, nm_carry> out;
  Dbfuse(list, nullptr, nullptr, 0);
  FieldRefs f;
  Getflds(f, {"Klus", "Bo", "Sum", "Sasy", "Zmes", "Prdop"});
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (!Dbfvisible()) continue;
    nm_add_record(kinds, closed_mes, f[2], f[3], f[4], f[5], f[6], out[trimmed(f[1])]);
  }
  Dbf_close(nullptr);
  return out;
}

std::string nm_kop(const std::string& net, int okrkop) {
  if (szsravn(net, "0") <= 0) return "";
  std::string paid = net;
  std::string rest;
  auto cut_with_half = [&](std::int32_t unit, const char* half) {
    sztrunc(paid, unit);
    rest = net;
    szminus(rest, paid);
    if (szsravn(rest, half) >= 0) szplus(paid, half);
  };
  switch (okrkop) {
    case 5: cut_with_half(10, "5"); break;
    case 10: cut_with_half(100, "50"); break;
    case 0:
    case 1: {
      const std::size_t point = paid.find('.');
      if (point != std::string::npos) paid.erase(point);
      break;
    }
    default: break;  // paid out as it is
  }
  std::string kop = net;
  szminus(kop, paid);
  return szempty(kop) ? std::string() : kop;
}

void nm_shift_bases(const std::string& new_dir) {
  zap_table(new_dir + "doptab");

  // botp1: twelve triples from S01, the newest S12, S12D, Pisk12.
  Dbfuse(new_dir + "botp1", nullptr, nullptr, 0);
  const int first = Fldnum("S01");
  if (first > 0 && first + 35 <= cur_db->nfields) {
    for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
      Dbfgo(rec);
      if (!Dbfvisible()) continue;
      for (int i = 0; i < 33; ++i) {
        const std::string v = Getfld("", first + i + 3);
        Putfld("", first + i, v);
      }
      for (int i = 33; i < 36; ++i) Putfld("", first + i, "");
      Dbfwrite();
    }
  }
  Dbf_close(nullptr);

  // bsred1: the later slot becomes the earlier one; the six-month series
  // moves one place back.
  Dbfuse(new_dir + "bsred1", nullptr, nullptr, 0);
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (!Dbfvisible()) continue;
    move_field("Dni1", "Dni2");
    move_field("S01", "S02");
    move_field("S01d", "S02d");
    for (int i = 0; i < 5; ++i) {
      move_field("S0" + std::to_string(i) + "b", "S0" + std::to_string(i + 1) + "b");
      move_field("Dni" + std::to_string(i) + "b", "Dni" + std::to_string(i + 1) + "b");
    }
    Dbfwrite();
  }
  Dbf_close(nullptr);

  zap_table(new_dir + "list");
}

void nm_carry_cards(const nm_period& p, const nm_kinds&, const std::map<std::string, nm_carry>& carried) {
  T_obl* dopt = open_plain(p.new_dir + "doptab");
  T_obl* botp = open_plain(p.new_dir + "botp1");
  std::map<std::string, std::int32_t> botp_recs = records_by_klus();
  T_obl* bsred = open_plain(p.new_dir + "bsred1");
  std::map<std::string, std::int32_t> bsred_recs = records_by_klus();
  T_obl* kart = open_plain(p.new_dir + "kart1");

  double step = 0;
  scrsave box = progbox(" Переход на новый месяц "_cp, step, 7, 6, "б/с+"_cp);
  const std::string debt_kind = itosr(p.idolg, 3, '0');
  const int before = month_before(p.old_mes);
  const nm_carry none;
  FieldRefs card;
  Getflds(card, {"Unik_n", "Tab_n", "Zex", "Fio"});
  const std::int32_t last = Dbflastrec();
  for (std::int32_t rec = 1; rec <= last; ++rec) {
    Dbfselect_area(kart);
    Dbfgo(rec);
    if (!Dbfvisible()) continue;
    const std::string klus = card[1];
    const std::string key = trimmed(klus);
    const std::string tn = card[2], zex = card[3], fio = card[4];
    const auto it = carried.find(key);
    const nm_carry& c = it == carried.end() ? none : it->second;

    if (szsravn(c.net, "0") < 0) {
      Dbfselect_area(dopt);
      Dbfblank();
      Putfld("Tn", 0, tn);
      Putfld("Zex", 0, zex);
      Putfld("Fio", 0, fio);
      Putfld("Klus", 0, klus);
      Putfld("Vo", 0, debt_kind);
      std::string debt;
      szminus(debt, c.net);
      put_amount("Sum", debt);
      Dbfappend();
    }

    Dbfselect_area(botp);
    bool found = find_or_blank(botp_recs, key, klus);
    put_amount("S12", c.p3);
    put_amount("S12D", c.p4);
    Putfld("Pisk12", 0, "");
    store(botp_recs, key, found);

    Dbfselect_area(bsred);
    found = find_or_blank(bsred_recs, key, klus);
    add_amount("Dni1", c.p17[static_cast<std::size_t>(before)]);
    add_amount("S01", c.p5[static_cast<std::size_t>(before)]);
    add_amount("S01d", c.p6[static_cast<std::size_t>(before)]);
    add_amount("Dni2", c.p17[static_cast<std::size_t>(p.old_mes)]);
    add_amount("S02", c.p5[static_cast<std::size_t>(p.old_mes)]);
    add_amount("S02d", c.p6[static_cast<std::size_t>(p.old_mes)]);
    put_amount("Dni5b", c.p18);
    put_amount("S05b", c.p7);
    store(bsred_recs, key, found);

    Dbfselect_area(kart);
    put_amount("Kop", nm_kop(c.net, p.okrkop));
    Putfld("Savans", 0, "");
    Putfld("Ravans", 0, "");
    Dbfwrite();

    const int n = static_cast<int>(rec * step);
    if (n > 0) says(8, 10, std::string(static_cast<std::size_t>(n), "█"_cp[0]), 4096);
  }
  rests(box);
  close_area(kart);
  close_area(bsred);
  close_area(botp);
  close_area(dopt);
}

namespace {

// Appends the vacation parts of one boplat (its fields kld, sum and sumd)
// to the current doptab.
void add_parts(const std::string& boplat, T_obl* dopt, const char* kld, const char* sum, const char* sumd) {
  if (!table_exists(boplat)) return;
  T_obl* abs = open_plain(boplat);
  const std::int32_t last = Dbflastrec();
  for (std::int32_t rec = 1; rec <= last; ++rec) {
    Dbfselect_area(abs);
    Dbfgo(rec);
    if (!Dbfvisible() || atoin(Getfld("Protp", 0)) != 1 || szempty(Getfld(kld, 0))) continue;
    const std::string klus = Getfld("Klus", 0), zex = Getfld("Zex", 0), tn = Getfld("Tn", 0),
                      fio = Getfld("Fio", 0), days = Getfld(kld, 0);
    const std::string parts[2][2] = {{Getfld("Bo1", 0), Getfld(sum, 0)}, {Getfld("Bo2", 0), Getfld(sumd, 0)}};
    Dbfselect_area(dopt);
    for (const auto& part : parts) {
      if (szempty(part[1])) continue;
      Dbfblank();
      Putfld("Klus", 0, klus);
      Putfld("Zex", 0, zex);
      Putfld("Tn", 0, tn);
      Putfld("Fio", 0, fio);
      put_amount("Vo", trimmed(part[0]));
      put_amount("Hours", days);
      put_amount("Sum", part[1]);
      Dbfappend();
    }
  }
  close_area(abs);
}

}  // namespace

void nm_vacation_parts(const nm_period& p) {
  T_obl* dopt = open_plain(p.new_dir + "doptab");
  add_parts(p.closed_dir + "boplat", dopt, "Kld2", "Sum2", "Sum2d");
  const int before = month_before(p.old_mes);
  const int before_god = p.old_mes == 1 ? p.old_god - 1 : p.old_god;
  add_parts(month_dir(before, before_god) + "boplat", dopt, "Kld3", "Sum3", "Sum3d");
  close_area(dopt);
}

void nm_zap_month_tables(const std::string& new_dir) {
  for (const char* t : {"tabwyx", "uslugs", "itnac", "rboln", "snomp", "boplat"})
    if (table_exists(new_dir + t)) zap_table(new_dir + t);
}

void nm_trim_orders(const std::string& new_dir) {
  const std::string fsprav = new_dir + "fsprav";
  if (!table_exists(fsprav)) return;
  std::set<std::string> orders;
  Dbfuse(fsprav, nullptr, nullptr, 0);
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (!Dbfvisible()) continue;
    orders.insert(new_dir + "gn" + zero_filled("Uch") + zero_filled("Brig"));
    blank_all_but(kFspravKeeps);
  }
  Dbf_close(nullptr);
  for (const std::string& order : orders)
    if (table_exists(order)) trim_table(order, kOrderKeeps);
}
