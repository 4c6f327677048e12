// Advances and the ceiling report over a large plant.
//
// The working directory is the kit's (November 2026) with 5,000 cards, half
// salaried and half paid by the tariff grid on the kit's schedules:
// - F5 of the advances form (every card's advance computed and written);
// - the advance payment statement avans.prn (its viewer left at once);
// - the ceiling report, both passes, over a November results table of 5,000
//   employees (8 records each, two of them corrections of September and of
//   October) and the results tables of those two months (6 records each);
//   the counter files_opened is the number of files (tables and indexes)
//   opened by one run.
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/kit_workdir.h"
#include "payroll/advances.h"
#include "payroll/period.h"
#include "payroll/prsoz.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEmployees = 5000;
constexpr int kEsc = 27;

std::string right(const std::string& v, std::size_t w) { return v.size() >= w ? v : std::string(w - v.size(), ' ') + v; }
std::string key(int n) {
  std::string k = std::to_string(n);
  return std::string(5 - k.size(), '0') + k;
}

// The kit's cards repeated to 5,000 with numbers of their own; every second
// card salaried, the others on grid 1, grades 1 to 6, schedules 1 to 4.
void write_cards() {
  const fixture::Contents kit = fixture::read_dbf("1126/kart1.dbf");
  std::vector<int> at(kit.fields.size());
  auto field = [&](const std::string& name) {
    for (std::size_t i = 0; i < kit.fields.size(); ++i)
      if (kit.fields[i].name == name) return i;
    return kit.fields.size();
  };
  const std::size_t tab_n = field("Tab_n"), unik = field("Unik_n"), oklad = field("Oklad"), setka = field("Setka"),
                    rz = field("Rz"), ngraf = field("Ngraf"), savans = field("Savans");
  std::vector<fixture::Record> cards;
  for (int n = 1; n <= kEmployees; ++n) {
    fixture::Record r = kit.records[static_cast<std::size_t>(n) % kit.records.size()];
    r.values[tab_n] = right(std::to_string(10000 + n), 5);
    r.values[unik] = key(n);
    const bool salaried = n % 2 == 0;
    r.values[oklad] = right(salaried ? std::to_string(40000 + n * 7) + ".00" : "", 10);
    r.values[setka] = right(salaried ? "" : "1", 4);
    r.values[rz] = salaried ? " " : std::to_string(1 + n % 6);
    r.values[ngraf] = right(std::to_string(1 + n % 4), 2);
    if (savans < r.values.size()) r.values[savans] = right(std::to_string(10 * (n % 900 + 100)) + ".00", 10);
    cards.push_back(r);
  }
  fs::remove("1126/kart1.ntx");
  fixture::write_dbf("1126/kart1.dbf", kit.fields, cards);
}

const std::vector<fixture::FieldSpec> kListFields = {{"Klus", 'C', 5, 0, ""}, {"Bo", 'N', 3, 0, ""},
                                                     {"Sum", 'N', 12, 2, ""}, {"Sasy", 'N', 7, 2, ""},
                                                     {"Zmes", 'N', 2, 0, ""}, {"Prdop", 'C', 1, 0, ""}};

struct Entry {
  const char *bo, *sum, *zmes;
};

void write_list(const std::string& month_dir, const std::vector<Entry>& entries) {
  std::vector<fixture::Record> list;
  for (int n = 1; n <= kEmployees; ++n)
    for (const Entry& e : entries)
      list.push_back({false, {key(n), right(e.bo, 3), right(e.sum, 12), right("", 7), right(e.zmes, 2), ""}});
  fs::create_directories(month_dir);
  fs::remove(month_dir + "/list.ntx");
  fixture::write_dbf(month_dir + "/list.dbf", kListFields, list);
  const std::string name = month_dir + "\\list";
  Dbfuse(name, name.c_str(), "Klus", 0);  // builds the index
  Dbf_close(nullptr);
}

struct Workdir : KitWorkdir {
  Workdir() : KitWorkdir("advances") {
    kart_suffix = "1";
    write_cards();
    write_list("1126", {{"101", "225000.00", ""},
                        {"130", "9000.00", ""},
                        {"601", "4000.00", ""},
                        {"117", "1500.00", ""},
                        {"205", "3000.00", ""},
                        {"101", "2000.00", "9"},
                        {"130", "1500.00", "10"},
                        {"850", "30000.00", ""}});
    const std::vector<Entry> earlier = {{"101", "220000.00", ""}, {"130", "9500.00", ""}, {"601", "1200.00", ""},
                                        {"850", "29000.00", ""},  {"851", "300.00", ""},  {"800", "90000.00", ""}};
    write_list("0926", earlier);
    write_list("1026", earlier);
  }
};

void BM_AdvancesF5(benchmark::State& state) {
  Workdir w;
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  for (auto _ : state) avans_recalc();
  Dbf_close(nullptr);
  state.SetItemsProcessed(state.iterations() * kEmployees);
}
BENCHMARK(BM_AdvancesF5)->Unit(benchmark::kMillisecond);

void BM_AdvanceStatement(benchmark::State& state) {
  Workdir w;
  for (auto _ : state) {
    platform::set_scripted_keys({kEsc});
    pabans("");
  }
  state.SetItemsProcessed(state.iterations() * kEmployees);
}
BENCHMARK(BM_AdvanceStatement)->Unit(benchmark::kMillisecond);

void BM_CeilingReport(benchmark::State& state) {
  Workdir w;
  std::uint64_t opens = 0;
  for (auto _ : state) {
    platform::set_scripted_keys({kEsc});
    const std::uint64_t before = platform::files_opened();
    prsoz("");
    opens = platform::files_opened() - before;
  }
  state.counters["files_opened"] = static_cast<double>(opens);
  state.SetItemsProcessed(state.iterations() * kEmployees);
}
BENCHMARK(BM_CeilingReport)->Unit(benchmark::kMillisecond);

}  // namespace
