// The sick-pay protocol over a month's sick leaves, as the monthly batch runs
// it: boln_prot on each of 300 leaves into one protocol file.
//
// The working directory is the kit's (November 2026). Each of the six months
// before the illnesses (May to October) has a results table of 3,000 cards
// with ten entries each (30,000 records, index on Klus) and a card table of
// the 3,000 cards; November has the same cards and 300 sick leaves of cards
// spread over them, each illness from November with two slots. The
// parameters of sred_init are loaded once, before the timing. Printed:
// records (leaves) per second, and files opened per record (tables and
// index files that the protocol opens and closes again for each leave).
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/kit_workdir.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/sick_pay.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "tests/payroll/rboln_fields.h"
#include "tests/support/dbf_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 3000;
constexpr int kLeaves = 300;

std::string right(const std::string& v, std::size_t w) { return v.size() >= w ? v : std::string(w - v.size(), ' ') + v; }

std::string key(int n) {
  std::string k = std::to_string(n);
  return std::string(5 - k.size(), '0') + k;
}

// The month's cards: the unique number and the schedule, all on schedule 1.
void write_cards(const std::string& month_dir) {
  std::vector<fixture::Record> cards;
  for (int n = 1; n <= kCards; ++n) cards.push_back({false, {key(n), " 1"}});
  fs::create_directories(month_dir);
  fixture::write_dbf(month_dir + "/kart1.dbf", {{"Unik_n", 'C', 5, 0, ""}, {"Ngraf", 'N', 2, 0, ""}}, cards);
}

// The month's results: ten entries of every card, in the order of the
// cards (a batch writes them so), the index on Klus built before the timing.
void write_month_list(const std::string& month_dir) {
  struct E {
    const char *bo, *sum, *sasy, *zmes;
  };
  const E entries[] = {{"101", "25000.00", "168.00", ""}, {"130", "5000.00", "", ""},  {"224", "1830.40", "12.00", ""},
                       {"130", "500.00", "", "9"},         {"205", "915.20", "", ""},   {"800", "10000.00", "", ""},
                       {"850", "3900.00", "", ""},         {"851", "300.00", "", ""},   {"852", "150.00", "", ""},
                       {"853", "300.00", "", ""}};
  std::vector<fixture::Record> list;
  for (int n = 1; n <= kCards; ++n)
    for (const E& e : entries)
      list.push_back({false, {key(n), right(e.bo, 3), right(e.sum, 12), right(e.sasy, 7), right(e.zmes, 2), ""}});
  fixture::write_dbf(month_dir + "/list.dbf",
                     {{"Klus", 'C', 5, 0, ""}, {"Bo", 'N', 3, 0, ""}, {"Sum", 'N', 12, 2, ""},
                      {"Sasy", 'N', 7, 2, ""}, {"Zmes", 'N', 2, 0, ""}, {"Prdop", 'C', 1, 0, ""}},
                     list);
  const std::string name = month_dir + "\\list";
  Dbfuse(name, name.c_str(), "Klus", 0);
  Dbf_close(nullptr);
}

// 300 leaves of cards 10, 20, ... from 16 November, 40 and 32 hours.
void write_leaves() {
  std::vector<fixture::Record> leaves;
  for (int i = 1; i <= kLeaves; ++i) {
    const int card = i * (kCards / kLeaves);
    fixture::Record r{false,
                      {right(std::to_string(card), 5), "Employee", key(card), "", "", "", "1", "", "", "11", "", "", ""}};
    const std::vector<std::string> slots[] = {{"11", "", " 40.0", " 5", "", ""}, {"11", "", " 32.0", " 4", "", ""}};
    for (int j = 0; j < 6; ++j) {
      if (j < 2) r.values.insert(r.values.end(), slots[j].begin(), slots[j].end());
      else r.values.insert(r.values.end(), {"", "", "", "", "", ""});
    }
    leaves.push_back(r);
  }
  fixture::write_dbf("1126/rboln.dbf", rboln_fields(), leaves);
}

struct Workdir : KitWorkdir {
  Workdir() : KitWorkdir("sickpay") {
    for (const char* m : {"0526", "0626", "0726", "0826", "0926", "1026"}) {
      write_cards(m);
      write_month_list(m);
    }
    write_cards("1126");
    write_leaves();
  }
};

void BM_BolnProtMonth(benchmark::State& state) {
  Workdir w;
  sred_init();
  Dbfuse("1126\\rboln", nullptr, nullptr, 0);
  std::uint64_t opened = 0;
  std::int64_t records = 0;
  for (auto _ : state) {
    int file = -1;
    platform::create_file("1126\\rasboln.prn", file);
    std::int16_t first = 0;
    const std::uint64_t before = platform::files_opened();
    for (std::int32_t n = 1; n <= kLeaves; ++n) {
      Dbfgo(n);
      Dbfread();
      boln_prot(file, first);
    }
    opened += platform::files_opened() - before;
    records += kLeaves;
    platform::close_file(file);
  }
  Dbf_close(nullptr);
  sred_free();
  state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["opens_per_record"] = static_cast<double>(opened) / static_cast<double>(records);
  state.SetLabel("300 leaves, six months of 3,000 cards x 10 entries");
}
BENCHMARK(BM_BolnProtMonth)->Unit(benchmark::kMillisecond);

}  // namespace
