// The browse/edit engine on a personnel-like table, headless, driven by a key
// script: opening to the first page, PgDn through every page, opening on a
// scope of a name prefix, and a query by a name part that scans every record.
//
// Table "big": Tab_n N 6, Fio C 30, Zex C 2, Oklad N 10.2, index "big" on
// Fio; the form "big" is an 18-row grid of the four fields. Each benchmark
// runs at 1,000 and at 100,000 records: a PgDn must cost the same at both.
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "forms/dispatch_table.h"
#include "forms/query_card.h"
#include "forms/wwdbf.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "table/dbf.h"

// The routines each program supplies, as all three programs have them.
int key_usr(std::string_view, std::string&) { return 0; }
int filt_usr(const char*) { return 1; }
const tab_ent<form_hook> hook_tab[] = {{"", nullptr}};
void app_hook(std::string_view) {}

namespace {

namespace fs = std::filesystem;

constexpr int kPgDn = 1081;
constexpr int kEsc = 27;
constexpr int kF8 = 1066;
constexpr int kRows = 18;

const char* const kSurnames[] = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев",
                                 "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов", "Волков", "Алексеев",
                                 "Лебедев", "Семёнов", "Егоров", "Павлов", "Козлов", "Степанов"};
const char* const kNames[] = {"Иван", "Пётр", "Сергей", "Алексей", "Николай", "Андрей", "Михаил", "Юрий"};
const char* const kPatronymics[] = {"Иванович", "Петрович", "Сергеевич", "Алексеевич", "Николаевич",
                                    "Андреевич", "Михайлович", "Юрьевич"};

std::string pad(std::string s, std::size_t w, bool right) {
  if (s.size() >= w) return s.substr(0, w);
  return right ? std::string(w - s.size(), ' ') + s : s + std::string(w - s.size(), ' ');
}

// A directory of its own per size with the table, its index and the form.
struct Workdir {
  fs::path dir, old;
  explicit Workdir(long records) {
    platform::set_terminal_wanted(false);
    old = fs::current_path();
    dir = fs::temp_directory_path() / ("quvbench-browse-" + std::to_string(records) + "-" +
                                       std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::current_path(dir);
    write_table(records);
    std::ofstream form("big.opf", std::ios::binary);
    form << "FN=Tab_n,Fio,Zex,Oklad\r\nFT=N,C,C,N\r\nFL=6,30,2,10\r\nFD=6,30,2,10\r\nFP=0,0,0,2\r\n"
         << "FH=Таб.N,Фамилия Имя Отчество@8,Цех,Оклад@5\r\n"_cp << "FA=x0100\r\nBMB=18;1;4;1;78\r\n";
    form.close();
    Dbfuse("big", "big", "Fio", 0);  // builds the index once
    Dbf_closeall();
  }
  ~Workdir() {
    fs::current_path(old);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void write_table(long records) {
    const struct {
      const char* name;
      char type;
      int width, dec;
    } fields[] = {{"TAB_N", 'N', 6, 0}, {"FIO", 'C', 30, 0}, {"ZEX", 'C', 2, 0}, {"OKLAD", 'N', 10, 2}};
    const int record_length = 1 + 6 + 30 + 2 + 10;
    std::string h(32 + 4 * 32 + 1, '\0');
    h[0] = 0x03;
    h[1] = 126;
    h[2] = 11;
    h[3] = 1;
    for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(4 + i)] = static_cast<char>(records >> (8 * i));
    h[8] = static_cast<char>(h.size() & 0xFF);
    h[9] = static_cast<char>(h.size() >> 8);
    h[10] = static_cast<char>(record_length);
    for (int f = 0; f < 4; ++f) {
      const std::size_t d = 32 + 32 * static_cast<std::size_t>(f);
      for (std::size_t k = 0; fields[f].name[k]; ++k) h[d + k] = fields[f].name[k];
      h[d + 11] = fields[f].type;
      h[d + 16] = static_cast<char>(fields[f].width);
      h[d + 17] = static_cast<char>(fields[f].dec);
    }
    h.back() = 0x0D;
    std::ofstream out("big.dbf", std::ios::binary);
    out << h;
    std::mt19937 rng(20);
    for (long i = 1; i <= records; ++i) {
      const std::string fio = cp866::from_utf8(std::string(kSurnames[rng() % 20]) + " " + kNames[rng() % 8] + " " +
                                               kPatronymics[rng() % 8]);
      const std::string oklad = std::to_string(20000 + rng() % 80000) + ".00";
      out << ' ' << pad(std::to_string(i), 6, true) << pad(fio, 30, false) << pad(std::to_string(1 + rng() % 12), 2, true)
          << pad(oklad, 10, true);
    }
    out << '\x1A';
  }
};

const char* const kOptions = "B:big;I:big;VI:Fio;F:big;NK;";

void run(const std::string& options, std::vector<int> keys) {
  platform::set_scripted_keys(std::move(keys));
  dstr opts = options;
  benchmark::DoNotOptimize(wwdbf(opts, nullptr));
}

void BM_OpenToFirstPage(benchmark::State& state) {
  Workdir w(state.range(0));
  for (auto _ : state) run(kOptions, {kEsc});
}
BENCHMARK(BM_OpenToFirstPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One run from the first page to the last; the time of a PgDn is the run's
// time divided by the pages it turned.
void BM_PgDnToTheLastPage(benchmark::State& state) {
  Workdir w(state.range(0));
  const long pages = (state.range(0) - 1) / (kRows - 1);
  std::vector<int> keys(static_cast<std::size_t>(pages) + 1, kPgDn);  // the last one meets the end
  keys.push_back(kEsc);
  double us = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run(kOptions, keys);
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_per_PgDn"] = us / static_cast<double>(state.iterations()) / static_cast<double>(pages + 1);
}
BENCHMARK(BM_PgDnToTheLastPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenWithScopeOnANamePrefix(benchmark::State& state) {
  Workdir w(state.range(0));
  std::mt19937 rng(7);
  for (auto _ : state) {
    const std::string prefix = cp866::from_utf8(kSurnames[rng() % 20]).substr(0, 3);
    run(std::string(kOptions) + "SKI:Fio=" + prefix, {kEsc});
  }
}
BENCHMARK(BM_OpenWithScopeOnANamePrefix)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// F8 on the first field moves to the name, the part typed matches no record,
// F8 runs the query over every record ("Нет записей по запросу !!!"), Esc.
void BM_QueryByANamePartOverAllRecords(benchmark::State& state) {
  Workdir w(state.range(0));
  std::vector<int> keys = {kF8};
  for (unsigned char c : std::string("ЯЯЯ"_cp)) keys.push_back(c);
  keys.push_back(kF8);
  keys.push_back(kEsc);
  for (auto _ : state) run(kOptions, keys);
}
BENCHMARK(BM_QueryByANamePartOverAllRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
