// Payroll sheets: every employee's sheet loaded from the month's results
// table and stored back, and the loading of the month's parameters.
//
// The working directory is the kit's, with 10,000 cards and a results table
// `list` of 15 entries per employee (150,000 records, index on Klus): 8
// accruals (two of them by other months), 6 deductions and a recalculation
// entry; no two accruals share kind and month, so every pass stores as many
// records as it loads. A pass loads and stores all
// 10,000 sheets in card order; the figure is employees per second. Run on a
// quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "platform/terminal.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "tests/support/dbf_fixture.h"
#include "bench/kit_workdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEmployees = 10000;

std::string right(const std::string& v, std::size_t w) { return v.size() >= w ? v : std::string(w - v.size(), ' ') + v; }

std::string key(int n) {
  std::string k = std::to_string(n);
  return std::string(5 - k.size(), '0') + k;
}

// The 15 records of one employee: kind, sum, quantity, month, recalculation.
std::vector<fixture::Record> sheet_of(int n) {
  struct E {
    const char *bo, *sum, *sasy, *zmes, *prdop;
  };
  static const E entries[] = {
      {"101", "25000.00", "21.00", "", ""}, {"102", "1200.00", "8.00", "", ""}, {"130", "5000.00", "", "", ""},
      {"130", "500.00", "", "10", ""},      {"224", "1830.40", "8.00", "", ""}, {"205", "915.20", "", "", ""},
      {"601", "3200.00", "3.00", "", ""},   {"617", "800.00", "", "9", ""},     {"800", "10000.00", "", "", ""},
      {"850", "3900.00", "", "", ""},       {"851", "300.00", "", "", ""},      {"852", "150.00", "", "", ""},
      {"853", "300.00", "", "", ""},        {"854", "330.00", "", "", ""},      {"101", "-400.00", "", "10", "1"},
  };
  std::vector<fixture::Record> out;
  for (const E& e : entries)
    out.push_back({false, {key(n), right(e.bo, 3), right(e.sum, 12), right(e.sasy, 7), right(e.zmes, 2), e.prdop}});
  return out;
}

struct Workdir : KitWorkdir {
  Workdir() : KitWorkdir("sheet") {
    std::vector<fixture::Record> cards, list;
    for (int n = 1; n <= kEmployees; ++n) {
      cards.push_back({false, {right(std::to_string(n), 5), right(std::to_string(n % 12), 2), right("0", 2), key(n),
                               "Employee " + std::to_string(n)}});
      for (fixture::Record& r : sheet_of(n)) list.push_back(std::move(r));
    }
    fixture::write_dbf("1126/kart1.dbf",
                       {{"Tab_n", 'N', 5, 0, ""}, {"Zex", 'C', 2, 0, ""}, {"Lgota", 'N', 2, 0, ""},
                        {"Unik_n", 'C', 5, 0, ""}, {"Fio", 'C', 30, 0, ""}},
                       cards);
    fixture::write_dbf("1126/list.dbf",
                       {{"Klus", 'C', 5, 0, ""}, {"Bo", 'N', 3, 0, ""}, {"Sum", 'N', 12, 2, ""},
                        {"Sasy", 'N', 7, 2, ""}, {"Zmes", 'N', 2, 0, ""}, {"Prdop", 'C', 1, 0, ""}},
                       list);
    sheet_list_open();  // builds the index on Klus
    Dbf_closeall();
  }
};

void BM_LoadAndSaveEverySheet(benchmark::State& state) {
  Workdir w;
  calc_init();
  sheet_list_open();
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  std::size_t entries = 0;
  for (auto _ : state) {
    for (Ntxtop(); !db_eof; Ntxskip(1)) {
      tab_load(0);
      entries += static_cast<std::size_t>(M_ALEN(nachisl) + M_ALEN(uderzh));
      tab_save();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEmployees);
  state.counters["entries_per_sheet"] =
      static_cast<double>(entries) / static_cast<double>(state.iterations() * kEmployees);
}
BENCHMARK(BM_LoadAndSaveEverySheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalcInit(benchmark::State& state) {
  Workdir w;
  for (auto _ : state) {
    calc_init();
    tabfree();
  }
}
BENCHMARK(BM_CalcInit)->Unit(benchmark::kMicrosecond);

}  // namespace
