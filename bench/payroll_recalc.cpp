// Recalculation of earlier months: one call of perer_ud for an employee whose
// November sheet corrects August, September and October, so that it reads
// six results tables (August's three, September's two, October's one).
//
// The working directory is the kit's (November 2026), with the reference
// tables of August to October and a results table of each of those months
// holding 2,000 employees' sheets of 15 records (30,000 records, index on
// Klus). The months' parameters are read by the first call and kept for the
// run, as in the batch; the figure is the time of one call. Run on a quiet
// machine, Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kit/builder/kit_build.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/recalc.h"
#include "payroll/sheet.h"
#include "platform/terminal.h"
#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"
#include "bench/kit_workdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEmployees = 2000;

std::string right(const std::string& v, std::size_t w) { return v.size() >= w ? v : std::string(w - v.size(), ' ') + v; }

std::string key(int n) {
  std::string k = std::to_string(n);
  return std::string(5 - k.size(), '0') + k;
}

// One month's results table: 15 records per employee, two of them of the
// month before.
void write_month_list(const std::string& month_dir, int month) {
  struct E {
    const char *bo, *sum, *zmes, *prdop;
  };
  const std::string before = std::to_string(month - 1);
  const E entries[] = {
      {"101", "25000.00", "", ""}, {"102", "1200.00", "", ""},   {"130", "5000.00", "", ""},
      {"130", "500.00", before.c_str(), ""}, {"224", "1830.40", "", ""}, {"205", "915.20", "", ""},
      {"601", "3200.00", "", ""},  {"400", "800.00", before.c_str(), ""}, {"800", "10000.00", "", ""},
      {"850", "3900.00", "", ""},  {"851", "300.00", "", ""},    {"852", "150.00", "", ""},
      {"853", "300.00", "", ""},   {"854", "330.00", "", ""},    {"101", "400.00", before.c_str(), "1"},
  };
  std::vector<fixture::Record> list;
  for (int n = 1; n <= kEmployees; ++n)
    for (const E& e : entries)
      list.push_back({false, {key(n), right(e.bo, 3), right(e.sum, 12), right("", 7), right(e.zmes, 2), e.prdop}});
  fs::create_directories(month_dir);
  fixture::write_dbf(month_dir + "/list.dbf",
                     {{"Klus", 'C', 5, 0, ""}, {"Bo", 'N', 3, 0, ""}, {"Sum", 'N', 12, 2, ""},
                      {"Sasy", 'N', 7, 2, ""}, {"Zmes", 'N', 2, 0, ""}, {"Prdop", 'C', 1, 0, ""}},
                     list);
  const std::string name = month_dir + "\\list";
  Dbfuse(name, name.c_str(), "Klus", 0);  // builds the index
  Dbf_close(nullptr);
}

struct Workdir : KitWorkdir {
  Workdir() : KitWorkdir("recalc") {
    fs::copy("sprav/1026", "sprav/0826", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    write_month_list("0826", 8);
    write_month_list("0926", 9);
    write_month_list("1026", 10);
  }
  ~Workdir() { SMmm.clear(); }
};

void set_list(M_ARRAY& a, const std::vector<std::string>& list) {
  M_AFREE(a);
  M_ASIZE(a, 0);
  for (const std::string& e : list) M_AADD(a, e);
}

void BM_PererUdThreeMonths(benchmark::State& state) {
  Workdir w;
  calc_init();
  Klus = key(kEmployees / 2);
  Lgota = 0;
  const std::vector<std::string> accruals = {"101,25000,168", "101,1000,,8", "130,700,,9", "205,300,,10"};
  const std::vector<std::string> deductions = {"101,200,,10,1", "850,3900"};
  std::size_t posted = 0;
  for (auto _ : state) {
    set_list(nachisl, accruals);
    set_list(uderzh, deductions);
    perer_ud();
    posted = static_cast<std::size_t>(M_ALEN(nachisl) + M_ALEN(uderzh)) - accruals.size() - deductions.size();
  }
  state.counters["entries_posted"] = static_cast<double>(posted);
}
BENCHMARK(BM_PererUdThreeMonths)->Unit(benchmark::kMicrosecond);

}  // namespace
