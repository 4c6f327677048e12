// What the table engine costs on a large table, as one table of rows:
// walks in record and key order (no, half deleted and a filter passing
// half), random and prefix seeks (right after the open and once more), the
// bulk build against an in-memory std::sort of the same (key, record
// number) pairs, appends and key changes with one and three indexes, and an
// open, scoped seek and close cycle with its disk syncs.
//
// Table "t": KOD C 10 (random 10-digit keys), NAM C 20, DEP C 4. The sizes
// come from QUV_BENCH_SIZES (comma-separated record counts, default
// 1000000); every row names its size. QUV_BENCH_DIR names a directory that
// keeps the tables between runs. The ratio columns compare a row with the
// row it is measured against in the same run (record order for a key walk,
// std::sort for the build). Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/ntx_cursor.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "table/sort.h"

// The routines each program supplies, as all three programs have them.
int key_usr(std::string_view, std::string&) { return 0; }
int filt_usr(const char*) { return 1; }

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The process's processor time in ns, user and system: on a machine shared
// with other work it leaves out the time others had the processor. Every
// per-record, per-step and per-seek figure is taken from it; the open and
// close cycle, which waits for the disk, also shows its real time.
double cpu_ns() { return static_cast<double>(std::clock()) * (1e9 / CLOCKS_PER_SEC); }

fs::path bench_dir() {
  static const fs::path dir = [] {
    // QUV_BENCH_DIR keeps the tables for the next run (they take a while to
    // write at millions of records).
    const char* keep = std::getenv("QUV_BENCH_DIR");
    fs::path d = keep && *keep ? fs::path(keep)
                               : fs::temp_directory_path() / ("quv-bench-costs-" + std::to_string(std::random_device{}()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string digits(unsigned long long v, int width) {
  std::string d = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - d.size(), '0') + d;
}

// Random keys, the same for every run.
std::string key_of(long i) {
  std::mt19937_64 rng(static_cast<unsigned long long>(i) * 0x9E3779B97F4A7C15ULL);
  return digits(rng() % 10000000000ULL, 10);
}

// Writes table file name.dbf of the given size; deleted_pct of the records,
// spread evenly, marked deleted.
void write_table(const std::string& name, long records, int deleted_pct) {
  const int record_length = 1 + 10 + 20 + 4;
  std::string header(32 + 3 * 32 + 1, '\0');
  header[0] = 0x03;
  header[1] = 126;
  header[2] = 1;
  header[3] = 1;
  for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(4 + i)] = static_cast<char>(records >> (8 * i));
  header[8] = static_cast<char>(header.size());
  header[10] = static_cast<char>(record_length);
  const char* names[] = {"KOD", "NAM", "DEP"};
  const int widths[] = {10, 20, 4};
  for (int f = 0; f < 3; ++f) {
    const std::size_t d = 32 + 32 * static_cast<std::size_t>(f);
    header.replace(d, 3, names[f]);
    header[d + 11] = 'C';
    header[d + 16] = static_cast<char>(widths[f]);
  }
  header.back() = 0x0D;
  std::ofstream out(bench_dir() / (name + ".dbf"), std::ios::binary | std::ios::trunc);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::string buf;
  for (long i = 1; i <= records; ++i) {
    const bool deleted = deleted_pct > 0 && (i * deleted_pct) / 100 != ((i - 1) * deleted_pct) / 100;
    buf += deleted ? '*' : ' ';
    buf += key_of(i);
    std::string nam = "N" + digits(static_cast<unsigned long long>(i) * 7 % 1000000, 6);
    nam.resize(20, ' ');
    buf += nam;
    buf += digits(static_cast<unsigned long long>(i % 100), 4);
    if (buf.size() > (1u << 20)) {
      out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
      buf.clear();
    }
  }
  buf += '\x1A';
  out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
}

// The table of this size and deletion, written once and kept with its index
// (name "w<size>_<pct>").
std::string walk_table(long records, int deleted_pct) {
  const std::string name = "w" + std::to_string(records) + "_" + std::to_string(deleted_pct);
  if (!fs::exists(bench_dir() / (name + ".dbf"))) {
    write_table(name, records, deleted_pct);
    fs::remove(bench_dir() / (name + ".ntx"));
  }
  return name;
}

struct InBenchDir {
  fs::path old = fs::current_path();
  InBenchDir() {
    platform::set_terminal_wanted(false);
    db_showprog = 0;
    fs::current_path(bench_dir());
  }
  ~InBenchDir() {
    Dbf_closeall();
    fs::current_path(old);
  }
};

long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Results kept for the ratio columns, by row name.
std::map<std::string, double>& results() {
  static std::map<std::string, double> r;
  return r;
}

std::string size_tag(long records) { return std::to_string(records); }

// A full walk forward through the table; one iteration is one walk.
void BM_walk(benchmark::State& state) {
  const long records = state.range(0);
  const bool key_order = state.range(1) != 0;
  const int deleted_pct = static_cast<int>(state.range(2));
  const bool filtered = state.range(3) != 0;
  InBenchDir in_dir;
  const std::string name = walk_table(records, deleted_pct);
  Dbfuse(name, key_order ? name.c_str() : nullptr, key_order ? "kod" : nullptr, 0);
  if (filtered) Dbffilter("DEP<0050");
  double ns = 0;
  long steps = 0;
  for (auto _ : state) {
    const double t0 = cpu_ns();
    Ntxtop();
    long n = 0;
    while (!db_eof) {
      Ntxskip(1);
      ++n;
    }
    ns += cpu_ns() - t0;
    steps += n;
  }
  const double per_step = ns / static_cast<double>(steps);
  const std::string what = std::string(filtered ? "filter" : std::to_string(deleted_pct) + "% deleted");
  results()[std::string(key_order ? "key " : "rec ") + what + size_tag(records)] = per_step;
  state.counters["ns_per_step"] = per_step;
  state.counters["ns_per_record"] = ns / static_cast<double>(state.iterations()) / static_cast<double>(records);
  if (key_order) {
    const double base = results()["rec " + what + size_tag(records)];
    if (base > 0) state.counters["x_record_order"] = per_step / base;
  }
  state.SetLabel(std::string(key_order ? "key order, " : "record order, ") + what);
}

void BM_seek(benchmark::State& state) {
  const long records = state.range(0);
  const bool prefix = state.range(1) != 0;
  InBenchDir in_dir;
  const std::string name = walk_table(records, 0);
  Dbfuse(name, name.c_str(), "kod", 0);
  std::vector<std::string> keys;
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    std::string k = key_of(static_cast<long>(rng() % static_cast<unsigned long long>(records)) + 1);
    keys.push_back(prefix ? k.substr(0, 6) : k);
  }
  const std::int64_t pages_before = ntx_pages_read();
  long found = 0;
  // The seeks right after the open, then the same seeks again.
  double cold = 0, again = 0;
  for (auto _ : state) {
    const double t0 = cpu_ns();
    for (const std::string& k : keys) found += Ntxfind(k, 1);
    const double t1 = cpu_ns();
    for (const std::string& k : keys) found += Ntxfind(k, 1);
    cold += t1 - t0;
    again += cpu_ns() - t1;
  }
  const double seeks = static_cast<double>(state.iterations()) * static_cast<double>(keys.size());
  state.counters["ns_per_seek"] = cold / seeks;
  state.counters["ns_per_seek_again"] = again / seeks;
  state.SetItemsProcessed(static_cast<std::int64_t>(2 * seeks));
  state.counters["pages_per_seek"] = static_cast<double>(ntx_pages_read() - pages_before) / (2 * seeks);
  state.counters["found"] = static_cast<double>(found) / (2 * seeks);
  state.SetLabel(prefix ? "100000 seeks, prefix 6 of 10" : "100000 seeks, random key");
}

struct Pair {
  char key[10];
  std::int32_t recno;
};

// std::sort of the pairs the build sorts, taken from the table beforehand.
void BM_std_sort(benchmark::State& state) {
  const long records = state.range(0);
  std::vector<Pair> pairs(static_cast<std::size_t>(records));
  for (long i = 1; i <= records; ++i) {
    std::memcpy(pairs[static_cast<std::size_t>(i - 1)].key, key_of(i).data(), 10);
    pairs[static_cast<std::size_t>(i - 1)].recno = static_cast<std::int32_t>(i);
  }
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Pair> work = pairs;
    state.ResumeTiming();
    const double t0 = cpu_ns();
    std::sort(work.begin(), work.end(), [](const Pair& a, const Pair& b) {
      const int c = std::memcmp(a.key, b.key, 10);
      return c != 0 ? c < 0 : a.recno < b.recno;
    });
    ms += (cpu_ns() - t0) / 1e6;
    benchmark::DoNotOptimize(work.data());
  }
  results()["sort" + size_tag(records)] = ms / static_cast<double>(state.iterations());
  state.counters["ns_per_record"] = ms * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(records);
  state.SetLabel("std::sort of (key, recno)");
}

void BM_build(benchmark::State& state) {
  const long records = state.range(0);
  InBenchDir in_dir;
  const std::string name = walk_table(records, 0);
  Dbfuse(name, nullptr, nullptr, 0);
  double ms = 0;
  long peak = 0, base = 0;
  double written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove("b.ntx");
    reset_peak_memory();
    base = std::max(base, peak_memory_kb());
    const std::int64_t work_before = sort_work_bytes_written();
    state.ResumeTiming();
    const double t0 = cpu_ns();
    if (Ntxbuild("kod", "b", 100, -1) != 0) state.SkipWithError("build failed");
    ms += (cpu_ns() - t0) / 1e6;
    state.PauseTiming();
    peak = std::max(peak, peak_memory_kb());
    written = static_cast<double>(fs::file_size("b.ntx")) + static_cast<double>(sort_work_bytes_written() - work_before);
    state.ResumeTiming();
  }
  fs::remove("b.ntx");
  const double per = ms / static_cast<double>(state.iterations());
  state.counters["ns_per_record"] = per * 1e6 / static_cast<double>(records);
  const double sort_ms = results()["sort" + size_tag(records)];
  if (sort_ms > 0) state.counters["x_std_sort"] = per / sort_ms;
  // The process's peak resident memory during the build, and before it.
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  state.counters["before_MB"] = static_cast<double>(base) / 1024.0;
  state.counters["MB_written"] = written / 1e6;
  state.SetLabel("Ntxbuild, 10-byte keys");
}

// A copy of the walk table with its index, for the rows that change it.
std::string changing_table(long records, int indexes) {
  const std::string from = walk_table(records, 0);
  const std::string name = "c" + std::to_string(records);
  fs::copy_file(bench_dir() / (from + ".dbf"), bench_dir() / (name + ".dbf"), fs::copy_options::overwrite_existing);
  for (const char* ext : {".ntx", "2.ntx", "3.ntx"}) fs::remove(bench_dir() / (name + ext));
  (void)indexes;
  return name;
}

void put_random_values(std::mt19937_64& rng, const char* name_prefix) {
  Putfld("kod", 0, digits(rng() % 10000000000ULL, 10));
  Putfld("nam", 0, name_prefix + digits(rng() % 1000000ULL, 6));
  Putfld("dep", 0, digits(rng() % 100, 4));
}

std::string index_names(const std::string& name, int indexes) {
  return indexes == 3 ? name + "*" + name + "2*" + name + "3" : name;
}

void BM_change(benchmark::State& state) {
  const long records = state.range(0);
  const bool append = state.range(1) != 0;
  const int indexes = static_cast<int>(state.range(2));
  InBenchDir in_dir;
  const std::string name = changing_table(records, indexes);
  Dbfuse(name, index_names(name, indexes).c_str(), indexes == 3 ? "kod*nam*dep" : "kod", 0);
  std::mt19937_64 rng(append ? 11 : 13);
  for (auto _ : state) {
    if (!append) Dbfgoto(static_cast<std::int32_t>(rng() % static_cast<unsigned long long>(records)) + 1);
    put_random_values(rng, append ? "A" : "B");
    if (append) Dbfappend();
    else Dbfwrite();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(append ? "append, " : "key change, ") + std::to_string(indexes) +
                 (indexes == 1 ? " index" : " indexes"));
}

// Opens the table with its index, seeks a scope, reads its first record and
// closes again.
void BM_open_close(benchmark::State& state) {
  const long records = state.range(0);
  InBenchDir in_dir;
  const std::string name = walk_table(records, 0);
  // The index is built (if missing) and stamped before the timing starts.
  Dbfuse(name, name.c_str(), "kod", 0);
  Dbf_close(nullptr);
  std::int64_t syncs = 0, writes = 0;
  platform::set_file_change_observer([&](const char* what) {
    syncs += std::strcmp(what, "sync") == 0;
    writes += std::strcmp(what, "write") == 0;
  });
  std::mt19937_64 rng(5);
  double us = 0, cpu = 0;
  for (auto _ : state) {
    const std::string scope = "kod=" + key_of(static_cast<long>(rng() % static_cast<unsigned long long>(records)) + 1).substr(0, 5);
    const auto t0 = Clock::now();
    const double c0 = cpu_ns();
    Dbfuse(name, name.c_str(), "kod", 0);
    Ntxscope(scope.c_str());
    benchmark::DoNotOptimize(Getfld("nam", 0));
    Dbf_close(nullptr);
    us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    cpu += (cpu_ns() - c0) / 1e3;
  }
  platform::set_file_change_observer(nullptr);
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_cycle"] = us / n;
  state.counters["cpu_us_per_cycle"] = cpu / n;
  state.counters["syncs_per_cycle"] = static_cast<double>(syncs) / n;
  state.counters["writes_per_cycle"] = static_cast<double>(writes) / n;
  state.SetLabel("open with 1 index, scoped seek, close");
}

std::vector<long> sizes() {
  std::vector<long> out;
  const char* env = std::getenv("QUV_BENCH_SIZES");
  std::stringstream in(env && *env ? env : "1000000");
  std::string item;
  while (std::getline(in, item, ',')) {
    if (long n = std::atol(item.c_str()); n > 0) out.push_back(n);
  }
  return out;
}

void register_all() {
  for (long n : sizes()) {
    const int walks = 4;
    for (int key_order : {0, 1})
      for (int variant : {0, 1, 2}) {
        const int deleted = variant == 1 ? 50 : 0;
        benchmark::RegisterBenchmark("walk", BM_walk)
            ->Args({n, key_order, deleted, variant == 2})
            ->Iterations(walks)
            ->Unit(benchmark::kMillisecond);
      }
    for (int prefix : {0, 1})
      benchmark::RegisterBenchmark("seek", BM_seek)->Args({n, prefix})->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sort", BM_std_sort)->Args({n})->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("build", BM_build)->Args({n})->Iterations(3)->Unit(benchmark::kMillisecond);
    for (int append : {1, 0})
      for (int indexes : {1, 3})
        benchmark::RegisterBenchmark("change", BM_change)->Args({n, append, indexes})->Iterations(20000);
    benchmark::RegisterBenchmark("open_close", BM_open_close)->Args({n})->Iterations(2000)->Unit(benchmark::kMicrosecond);
  }
}

const bool kRegistered = (register_all(), true);

}  // namespace
