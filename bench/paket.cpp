// The monthly batch calculation ("Расчёт всех работников за месяц") over a
// generated month of 10,000 employees. The goal: the whole run in under 2 s
// on one core.
//
// The working directory is the kit's November 2026 with its 30 cards cloned
// into 10,000 (card n is a copy of kit card (n - 1) % 30 with its own
// personnel and unique number, its advance and rounding remainder), every
// employee given the kit's rows of one card of work-order pay, an additional
// payment, a credit purchase, a service and a savings-bank transfer, the
// absences and insurance of his kit card copied, the timesheet built from
// the cards; besides, 10 % of the
// employees get a bonus of an earlier month (September or October, whose
// results tables and reference tables the kit has; the clone gets the
// earlier results of the kit's card 1033), 2 % an alimony order and 3 % a
// sick leave (copies of the kit's orders and leaves).
//
// BM_PaketWholeRun: the menu command itself, from the sick-pay protocol to
// the final box, the month already calculated and the rerun confirmed.
// BM_PaketLoop: the command's loop over the cards alone, with the time of
// its parts: loading the sheet, collecting the month's amounts, computing
// and storing (the card and the sheet); kept:0 opens and closes the month
// tables for every employee and updates the results table's index with
// every record, kept:1 keeps the tables open across the employees and
// builds the index once at the end, as the command does. Both give employees per second;
// entries_per_sheet is the average length of the stored sheets.
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/kit_workdir.h"
#include "payroll/calc_params.h"
#include "payroll/month_table.h"
#include "payroll/paket.h"
#include "payroll/recalc.h"
#include "payroll/ref_reader.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "payroll/tab_calc.h"
#include "payroll/tab_calc_steps.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

namespace fs = std::filesystem;
using fixture::Record;

constexpr int kEmployees = 10000;

std::string right(const std::string& v, std::size_t w) { return v.size() >= w ? v : std::string(w - v.size(), ' ') + v; }
std::string zero(int n, std::size_t w) {
  std::string k = std::to_string(n);
  return std::string(w - k.size(), '0') + k;
}
std::string trim(std::string v) {
  v.erase(0, v.find_first_not_of(' '));
  v.erase(v.find_last_not_of(' ') + 1);
  return v;
}

// A table of the working directory read, changed and written back, its index
// files removed so that the engine builds them anew.
struct Table {
  std::string path;
  fixture::Contents c;
  explicit Table(std::string p) : path(std::move(p)), c(fixture::read_dbf(path)) {}
  int field(const std::string& name) const {
    for (std::size_t i = 0; i < c.fields.size(); ++i)
      if (c.fields[i].name == name) return static_cast<int>(i);
    return -1;
  }
  std::string get(const Record& r, const std::string& name) const {
    const int f = field(name);
    return f < 0 ? std::string() : trim(r.values[static_cast<std::size_t>(f)]);
  }
  // The field set to the value, numbers right-aligned, texts left-aligned.
  void set(Record& r, const std::string& name, const std::string& v) const {
    const int f = field(name);
    if (f < 0) return;
    const fixture::FieldSpec& s = c.fields[static_cast<std::size_t>(f)];
    const std::size_t w = static_cast<std::size_t>(s.length);
    r.values[static_cast<std::size_t>(f)] = s.type == 'N' ? right(v, w) : (v + std::string(w, ' ')).substr(0, w);
  }
  // The record given to employee n.
  Record as_employee(Record r, int n) const {
    set(r, "Klus", zero(n, 5));
    set(r, "Tn", std::to_string(n));
    return r;
  }
  void write(const std::vector<Record>& records) {
    fixture::write_dbf(path, c.fields, records);
    const fs::path dir = fs::path(path).parent_path();
    const std::string stem = fs::path(path).stem().string();
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().extension() == ".ntx" && f.path().stem().string().rfind(stem, 0) == 0) fs::remove(f.path());
  }
};

struct PaketWorkdir : KitWorkdir {
  PaketWorkdir() : KitWorkdir("paket") {
    mes_text = "11";
    god_text = "2026";
    shabl_dir = "shabl\\";
    Table cards("1126/kart1.dbf");
    const std::vector<Record> kit_cards = cards.c.records;
    std::vector<Record> out;
    std::vector<std::string> kit_klus(kEmployees + 1), kit_tab_n(kEmployees + 1);
    for (int n = 1; n <= kEmployees; ++n) {
      const Record& kit = kit_cards[static_cast<std::size_t>((n - 1) % static_cast<int>(kit_cards.size()))];
      kit_klus[static_cast<std::size_t>(n)] = cards.get(kit, "Unik_n");
      kit_tab_n[static_cast<std::size_t>(n)] = cards.get(kit, "Tab_n");
      Record r = kit;
      cards.set(r, "Tab_n", std::to_string(n));
      cards.set(r, "Unik_n", zero(n, 5));
      out.push_back(r);
    }
    cards.write(out);

    // Every employee: the work-order pay of kit card 1031 (salary and bonus),
    // the bonus of this month of card 1032, the credit purchase of card 1031,
    // the telephone service of card 1002 and the monthly savings-bank
    // transfer of card 1021; the absences and insurance of a kit card copied
    // for each of its clones.
    struct source {
      const char* table;
      const char* kit_key;  // the kit's rows every employee gets; null: each clone its kit card's
    };
    for (const source& src : {source{"itnac", "1031"}, {"doptab", "00032"}, {"kredit", "00031"}, {"uslugs", "00002"},
                              {"sberkas", "00021"}, {"boplat", nullptr}, {"kart859", nullptr}}) {
      Table t(std::string("1126/") + src.table + ".dbf");
      const bool by_tn = std::string(src.table) == "itnac";
      std::map<std::string, std::vector<Record>> rows;
      for (const Record& r : t.c.records) rows[t.get(r, by_tn ? "Tn" : "Klus")].push_back(r);
      std::vector<Record> copies;
      for (int n = 1; n <= kEmployees; ++n) {
        const std::string& own = by_tn ? kit_tab_n[static_cast<std::size_t>(n)] : kit_klus[static_cast<std::size_t>(n)];
        const auto it = rows.find(src.kit_key ? std::string(src.kit_key) : own);
        if (it != rows.end())
          for (const Record& r : it->second) copies.push_back(t.as_employee(r, n));
        if (std::string(src.table) == "doptab" && n % 10 == 0) {
          Record bonus = t.as_employee(rows.at("00032").front(), n);
          t.set(bonus, "Vo", "130");
          t.set(bonus, "Sum", "1000.00");
          t.set(bonus, "Mes", n % 20 == 0 ? "10" : "9");
          copies.push_back(bonus);
        }
      }
      t.write(copies);
    }

    // The earlier months' results of the corrected employees.
    for (const char* month : {"0926", "1026"}) {
      Table t(std::string(month) + "/list.dbf");
      std::vector<Record> kit_rows, copies = t.c.records;
      for (const Record& r : t.c.records)
        if (t.get(r, "Klus") == "00033") kit_rows.push_back(r);
      for (int n = 10; n <= kEmployees; n += 10)
        for (const Record& r : kit_rows) copies.push_back(t.as_employee(r, n));
      t.write(copies);
    }

    // Orders and leaves spread over the employees.
    for (const auto& [name, every] : {std::pair<const char*, int>{"alim", 50}, {"rboln", 33}}) {
      Table t(std::string("1126/") + name + ".dbf");
      std::vector<Record> copies;
      for (int n = every, i = 0; n <= kEmployees; n += every, ++i)
        copies.push_back(t.as_employee(t.c.records[static_cast<std::size_t>(i) % t.c.records.size()], n));
      t.write(copies);
    }

    tabwyx_build();
    Dbf_closeall();
    test_console::reset_console();
  }
};

std::size_t stored_entries() {
  return fixture::read_dbf("1126/list.dbf").records.size();
}

void BM_PaketWholeRun(benchmark::State& state) {
  PaketWorkdir w;
  test_console::type_keys("ENTER");
  paket("");  // the first run: no question
  for (auto _ : state) {
    test_console::type_keys("RIGHT ENTER ENTER");
    paket("");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEmployees);
  state.counters["entries_per_sheet"] = static_cast<double>(stored_entries()) / kEmployees;
  state.counters["goal_s"] = 2.0;
}
BENCHMARK(BM_PaketWholeRun)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

using Clock = std::chrono::steady_clock;
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PaketLoop(benchmark::State& state) {
  PaketWorkdir w;
  calc_init();
  sheet_list_open();
  const std::string timesheet = sheet_tabwyx_name();
  Dbfuse(timesheet, timesheet.c_str(), "Klus", 0);
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  T_obl* const cards = cur_area;
  const std::string sm = "SM" + zero(cur_mes, 2);
  Clock::duration load{}, collect{}, compute{}, store{};
  for (auto _ : state) {
    Dbfselect(sheet_list_name());
    Dbfzap();
    std::optional<keyed_tables_kept> kept;
    if (state.range(0) == 1) {
      kept.emplace();
      sheet_list_fill_start();
    }
    Dbfselect_area(cards);
    for (Ntxtop(); !db_eof;) {
      const auto t0 = Clock::now();
      tab_load(1);
      const auto t1 = Clock::now();
      tab_collect();
      const auto t2 = Clock::now();
      tab_calc(0);
      const auto t3 = Clock::now();
      put_money(sm, SMmm);
      Dbfwrite();
      tab_save();
      const auto t4 = Clock::now();
      load += t1 - t0;
      collect += t2 - t1;
      compute += t3 - t2;
      store += t4 - t3;
      Dbfselect_area(cards);
      Ntxskip(1);
    }
    const auto t0 = Clock::now();
    kept.reset();
    sheet_list_fill_end();
    store += Clock::now() - t0;
    Dbfselect_area(cards);
  }
  const double runs = static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEmployees);
  state.counters["load_s"] = seconds(load) / runs;
  state.counters["collect_s"] = seconds(collect) / runs;
  state.counters["compute_s"] = seconds(compute) / runs;
  state.counters["store_s"] = seconds(store) / runs;
}
BENCHMARK(BM_PaketLoop)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
