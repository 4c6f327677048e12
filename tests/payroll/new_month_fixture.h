// A small working directory for the change to a new month: the closed month
// November 2026 (or any other) with three cards, their results, bases,
// debts, an absence, one group work order and two schedules. Tables of the
// kit take the kit's structures; the bases botp1 and bsred1 the structures
// their owner gives them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "payroll/period.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/support/dbf_fixture.h"

namespace nm_test {

using Values = std::map<std::string, std::string>;
using Fields = std::vector<fixture::FieldSpec>;

// The structure of a kit table (kit/tables/<name>.tbl).
inline Fields kit_fields(const std::string& name) {
  std::ifstream in(std::string(QUV_SOURCE_DIR) + "/kit/tables/" + name + ".tbl");
  Fields out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    fixture::FieldSpec f;
    s >> f.name >> f.type >> f.length >> f.decimals;
    out.push_back(f);
  }
  return out;
}

// botp1: Klus, twelve triples from S01, Zex, Tn, Fio.
inline Fields botp1_fields() {
  Fields f = {{"Klus", 'C', 5, 0, ""}};
  for (int m = 1; m <= 12; ++m) {
    const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
    f.push_back({"S" + mm, 'N', 10, 2, ""});
    f.push_back({"S" + mm + "D", 'N', 10, 2, ""});
    f.push_back({"Pisk" + std::to_string(m), 'C', 1, 0, ""});
  }
  f.push_back({"Zex", 'C', 3, 0, ""});
  f.push_back({"Tn", 'N', 5, 0, ""});
  f.push_back({"Fio", 'C', 20, 0, ""});
  return f;
}

// bsred1: Klus, two monthly slots, the six-month series, Zex, Tn, Fio.
inline Fields bsred1_fields() {
  Fields f = {{"Klus", 'C', 5, 0, ""}, {"Dni1", 'N', 6, 1, ""}, {"S01", 'N', 10, 2, ""}, {"S01d", 'N', 10, 2, ""},
              {"Dni2", 'N', 6, 1, ""}, {"S02", 'N', 10, 2, ""}, {"S02d", 'N', 10, 2, ""}};
  for (int i = 0; i <= 5; ++i) f.push_back({"S0" + std::to_string(i) + "b", 'N', 10, 2, ""});
  for (int i = 0; i <= 5; ++i) f.push_back({"Dni" + std::to_string(i) + "b", 'N', 6, 1, ""});
  f.push_back({"Zex", 'C', 3, 0, ""});
  f.push_back({"Tn", 'N', 5, 0, ""});
  f.push_back({"Fio", 'C', 20, 0, ""});
  return f;
}

// A record of the fields from named values: "C" fields left-aligned, the
// others right-aligned, each blank-filled to its width.
inline fixture::Record rec(const Fields& fields, const Values& v) {
  fixture::Record r;
  for (const fixture::FieldSpec& f : fields) {
    std::string text;
    for (const auto& [name, value] : v)
      if (stricmpb(name, f.name) == 0) text = value;
    const auto w = static_cast<std::size_t>(f.length);
    if (text.size() > w) text.resize(w);
    r.values.push_back(f.type == 'C' ? text + std::string(w - text.size(), ' ')
                                     : std::string(w - text.size(), ' ') + text);
  }
  return r;
}

inline void table(const std::string& path, const Fields& fields, const std::vector<Values>& rows) {
  std::vector<fixture::Record> recs;
  for (const Values& v : rows) recs.push_back(rec(fields, v));
  fixture::write_dbf(path, fields, recs);
}

// The records of a table as named values, trimmed; deleted ones left out.
inline std::vector<Values> rows(const std::string& path) {
  const fixture::Contents c = fixture::read_dbf(path, true);
  std::vector<Values> out;
  for (const fixture::Record& r : c.records) {
    if (r.deleted) continue;
    Values v;
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      std::string s = r.values[i];
      v[c.fields[i].name] = alltrim(s);
    }
    out.push_back(v);
  }
  return out;
}

inline std::string mmyy(int mes, int god) {
  return itosr(mes, 2, '0') + itosr(god % 100, 2, '0');
}

// The closed month's `list` records: Klus, Bo, Sum, Sasy, Zmes, Prdop.
struct ListRow {
  std::string klus, bo, sum, sasy, zmes, prdop;
};

// The working directory of a closed month (mes, god), the period globals
// naming the new month and the directory globals the closed one.
struct Closed {
  int mes = 11, god = 2026;
  int okrkop = 1;
  std::vector<ListRow> list;
  // Cards 00001-00003 unless given.
  std::vector<Values> cards = {
      {{"Tab_n", "1001"}, {"Zex", "01"}, {"Fio", "Иванов И.И."_cp}, {"Unik_n", "00001"}, {"Kop", "0.40"},
       {"Savans", "4000.00"}, {"Ravans", "4100.00"}},
      {{"Tab_n", "1002"}, {"Zex", "01"}, {"Fio", "Петров П.П."_cp}, {"Unik_n", "00002"}, {"Kop", "0.70"},
       {"Savans", "3000.00"}},
      {{"Tab_n", "1003"}, {"Zex", "02"}, {"Fio", "Сидоров С.С."_cp}, {"Unik_n", "00003"}}};
  std::vector<Values> botp1, bsred1, boplat, boplat_before;
  bool with_order = true;

  std::string dir() const { return mmyy(mes, god) + "/"; }
  std::string ref() const { return "sprav/" + mmyy(mes, god) + "/"; }
  int new_mes() const { return mes == 12 ? 1 : mes + 1; }
  int new_god() const { return mes == 12 ? god + 1 : god; }
  std::string new_dir() const { return mmyy(new_mes(), new_god()) + "/"; }
  std::string new_ref() const { return "sprav/" + mmyy(new_mes(), new_god()) + "/"; }

  void write() const {
    namespace fs = std::filesystem;
    fs::create_directories(dir());
    fs::create_directories(ref());
    table("grafr.dbf", kit_fields("grafr"), {{{"Mes", mmyy(mes, god).substr(0, 2)}, {"God", std::to_string(god)}}});
    table(dir() + "kart1.dbf", kit_fields("kart1"), cards);
    std::vector<Values> l;
    for (const ListRow& r : list)
      l.push_back({{"Klus", r.klus}, {"Bo", r.bo}, {"Sum", r.sum}, {"Sasy", r.sasy}, {"Zmes", r.zmes},
                   {"Prdop", r.prdop}});
    table(dir() + "list.dbf", kit_fields("list"), l);
    table(dir() + "botp1.dbf", botp1_fields(), botp1);
    table(dir() + "bsred1.dbf", bsred1_fields(), bsred1);
    table(dir() + "doptab.dbf", kit_fields("doptab"),
          {{{"Tn", "1002"}, {"Klus", "00002"}, {"Vo", "205"}, {"Sum", "300.00"}}});
    table(dir() + "boplat.dbf", kit_fields("boplat_s"), boplat);
    table(dir() + "rboln.dbf", kit_fields("rboln"), {{{"Tn", "1001"}}});
    if (!boplat_before.empty()) {
      const int bm = mes == 1 ? 12 : mes - 1, bg = mes == 1 ? god - 1 : god;
      fs::create_directories(mmyy(bm, bg));
      table(mmyy(bm, bg) + "/boplat.dbf", kit_fields("boplat_s"), boplat_before);
    }
    if (with_order) {
      table(dir() + "fsprav.dbf", kit_fields("fsprav"),
            {{{"Kodp", "1"}, {"Nzag", "Механический цех"_cp}},
             {{"Nameu", "Бригада токарей"_cp}, {"Uch", "1"}, {"Brig", "1"}, {"Tnar", "1"}, {"NGraf", "1"},
              {"Snar", "1"}, {"Ffzp", "1000.00"}, {"Sit", "900.00"}, {"Koeff", "1.00000"}, {"Rg", "2"}}});
      table(dir() + "gn011.dbf", kit_fields("gnar_s"),
            {{{"Tn", "1001"}, {"Fio", "Иванов И.И."_cp}, {"Prf", "10001"}, {"RZ", "4"}, {"Setka", "1"},
              {"Graf", "1"}, {"Stat", "1"}, {"Zak", "Z1"}, {"Ktb", "1.00"}, {"c250", "10.00"}, {"Tar", "55.5"},
              {"Okl", "100.00"}, {"Klus", "00001"}, {"KTU", "1.00"}, {"C1", "8.00"}, {"S102", "440.00"}}});
    }
    table(ref() + "s_iud.dbf", kit_fields("s_iud"), {{{"Okrkop", std::to_string(okrkop)}, {"Idolg", "870"}}});
    table(ref() + "s_nvo.dbf", kit_fields("s_nvo"),
          {{{"Vo", "101"}, {"p3", "1"}, {"p5", "1"}, {"p7", "1"}, {"p17", "1"}, {"p18", "1"}, {"p23", "1"}},
           {{"Vo", "130"}, {"p4", "1"}, {"p6", "1"}, {"p23", "1"}},
           {{"Vo", "800"}},
           {{"Vo", "850"}}});
    const std::string gm = mmyy(mes, god).substr(0, 2);
    std::vector<Values> graf;
    for (const char* n : {"1", "2"}) {
      Values g = {{"God", std::to_string(god)}, {"Mes", gm}, {"Ngraf", n}, {"Typ", n[0] == '1' ? "1" : "4"},
                  {"Tarif", "8.00"}, {"Tarifv", "2.00"}, {"tarifn", "1.00"}, {"Naim", std::string("Г") + n}};
      for (int d = 1; d <= 30; ++d) g["S" + std::to_string(d)] = d % 7 == 0 || d % 7 == 1 ? "50.00" : "8.00";
      graf.push_back(g);
    }
    graf.push_back({{"God", "2025"}, {"Mes", "01"}, {"Ngraf", "1"}, {"Typ", "1"}, {"Tarif", "8.00"}});
    table("sprav/grafik.dbf", kit_fields("grafik"), graf);
    table("sprav/prdni.dbf", kit_fields("prdni"), {});
    table("rpath.dbf", kit_fields("rpath"), {{{"Sprav", "sprav\\"}, {"Shabl", "shabl\\"}}});
  }

  // The period globals as chgdate leaves them when it calls newmonth.
  void enter() const {
    put_period(mes, god);
    cur_mes = static_cast<std::int16_t>(new_mes());
    cur_god = static_cast<std::int16_t>(new_god());
  }
};

}  // namespace nm_test
