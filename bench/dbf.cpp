// Table engine: reading a table in record order through the block buffer,
// appending, and packing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "table/dbf.h"
#include "table/ntx_key.h"

// The routines each program supplies, as the programs supply them.
int filt_usr(const char*) { return 1; }
int key_usr(std::string_view, std::string&) { return 0; }

namespace {

// A fresh table of n records (Tab_n N 6, Fio C 30, Summa N 12.2) in a temporary directory.
struct BenchTable {
  std::filesystem::path dir;
  // Writes an empty table file by hand, then fills it through the engine. The current directory
  // changes because the table is opened by its bare name. The directory name depends only on the
  // process id, so just one BenchTable may exist at a time.
  explicit BenchTable(int n) {
    dir = std::filesystem::temp_directory_path() / ("quvbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    // A 32-byte header, three 32-byte field descriptors and the end mark make 129 bytes, stored
    // low byte first in bytes 8 and 9.
    std::string h(32 + 3 * 32 + 1, '\0');
    h[0] = 3;
    // The extra 1 is the deletion mark before the fields, giving 49 bytes a record.
    const int hl = static_cast<int>(h.size()), rl = 1 + 6 + 30 + 12;
    h[8] = static_cast<char>(hl & 0xFF), h[9] = static_cast<char>(hl >> 8);
    h[10] = static_cast<char>(rl);
    const struct { const char* name; char type; int len; int dec; } f[] = {
        {"TAB_N", 'N', 6, 0}, {"FIO", 'C', 30, 0}, {"SUMMA", 'N', 12, 2}};
    for (int i = 0; i < 3; ++i) {
      std::string& d = h;
      const std::size_t at = 32 + 32 * static_cast<std::size_t>(i);
      d.replace(at, std::string(f[i].name).size(), f[i].name);
      d[at + 11] = f[i].type;
      d[at + 16] = static_cast<char>(f[i].len);
      d[at + 17] = static_cast<char>(f[i].dec);
    }
    h[hl - 1] = 0x0D;
    h += '\x1A';
    FILE* out = std::fopen("b.dbf", "wb");
    std::fwrite(h.data(), 1, h.size(), out);
    std::fclose(out);
    Dbfuse("b", nullptr, nullptr, 0);
    for (int i = 1; i <= n; ++i) {
      Putfld("tab_n", 0, std::to_string(i));
      Putfld("fio", 0, "Иванов Иван Иванович");
      Putfld("summa", 0, "12345.67");
      Dbfappend();
    }
  }
  ~BenchTable() {
    // The table is closed and the directory left before it is removed.
    Dbf_closeall();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
  }
};

void BM_ReadInRecordOrder(benchmark::State& state) {
  BenchTable t(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int32_t n = 1; n <= Dbflastrec(); ++n) {
      Dbfgo(n);
      benchmark::DoNotOptimize(Getfld("summa", 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadInRecordOrder)->Arg(10000);

void BM_Append(benchmark::State& state) {
  BenchTable t(0);
  // No field is set, and the table grows through the whole run.
  for (auto _ : state) Dbfappend();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append);

void BM_PackTenthDeleted(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Packing removes the marked records, so each pass needs a new table, built while the clock is
    // stopped.
    BenchTable t(static_cast<int>(state.range(0)));
    // Marks records 1, 11, 21 and so on: 1000 of 10000.
    for (int32_t n = 1; n <= Dbflastrec(); n += 10) {
      Dbfgo(n);
      Dbfdel();
    }
    state.ResumeTiming();
    Dbfpack();
  }
}
BENCHMARK(BM_PackTenthDeleted)->Arg(10000);

}  // namespace
