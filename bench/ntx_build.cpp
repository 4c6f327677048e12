// Building an index: 10k, 100k and 1M records, keys of 10, 36 and 100 bytes,
// in sorted, reversed, random and heavily duplicated order. Reports the time,
// the bytes written (index file and sort work file) and the peak memory of
// the process during the build (VmHWM, reset before each build).
//
// The default run stops at 100k records; QUV_BENCH_FULL=1 adds the 1M cases
// (about 100 MB of table each for the 100-byte keys).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "table/dbf.h"
#include "table/ntx_build.h"
#include "table/sort.h"

// The routines each program supplies, as all three programs have them.
int key_usr(std::string_view, std::string&) { return 0; }
int filt_usr(const char*) { return 1; }

namespace {

namespace fs = std::filesystem;

enum Order { kSorted, kReversed, kRandom, kDuplicated };
const char* const kOrderNames[] = {"sorted", "reversed", "random", "duplicated"};

fs::path bench_dir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("quv-bench-ntx-" + std::to_string(std::random_device{}()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// A table "t" of one character field KEY of key_length bytes.
void write_table(long records, int key_length, Order order) {
  const int record_length = 1 + key_length;
  std::string header(65, '\0');
  header[0] = 0x03;
  header[1] = 126;
  header[2] = 1;
  header[3] = 1;
  for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(4 + i)] = static_cast<char>(records >> (8 * i));
  header[8] = 65;
  header[10] = static_cast<char>(record_length & 0xFF);
  header[11] = static_cast<char>(record_length >> 8);
  header.replace(32, 3, "KEY");
  header[43] = 'C';
  header[48] = static_cast<char>(key_length);
  header[64] = 0x0D;
  std::ofstream out(bench_dir() / "t.dbf", std::ios::binary | std::ios::trunc);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::mt19937_64 rng(42);
  std::string rec(static_cast<std::size_t>(record_length), ' ');
  std::string buf;
  for (long i = 1; i <= records; ++i) {
    unsigned long long v = 0;
    switch (order) {
      case kSorted: v = static_cast<unsigned long long>(i); break;
      case kReversed: v = static_cast<unsigned long long>(records - i); break;
      case kRandom: v = rng(); break;
      case kDuplicated: v = static_cast<unsigned long long>(i % 16); break;
    }
    std::string digits = std::to_string(v % 10000000000ULL);
    std::fill(rec.begin() + 1, rec.end(), ' ');
    // Zero-filled digits at the front, blanks behind: the keys sort as the numbers.
    std::string key = std::string(10 - digits.size(), '0') + digits;
    rec.replace(1, std::min<std::size_t>(10, static_cast<std::size_t>(key_length)), key, 0, static_cast<std::size_t>(key_length));
    buf += rec;
    if (buf.size() > (1 << 20)) {
      out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
      buf.clear();
    }
  }
  buf += '\x1A';
  out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
}

long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ntx_build(benchmark::State& state) {
  const long records = state.range(0);
  const int key_length = static_cast<int>(state.range(1));
  const Order order = static_cast<Order>(state.range(2));
  platform::set_terminal_wanted(false);
  db_showprog = 0;
  const fs::path old = fs::current_path();
  fs::current_path(bench_dir());
  write_table(records, key_length, order);
  Dbfuse("t", nullptr, nullptr, 0);
  long peak = 0;
  double written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove("t.ntx");
    const std::int64_t work_before = sort_work_bytes_written();
    reset_peak_memory();
    state.ResumeTiming();
    if (Ntxbuild("key", "t", 100, -1) != 0) state.SkipWithError("build failed");
    state.PauseTiming();
    peak = std::max(peak, peak_memory_kb());
    written = static_cast<double>(fs::file_size("t.ntx")) +
              static_cast<double>(sort_work_bytes_written() - work_before);
    state.ResumeTiming();
  }
  Dbf_close(nullptr);
  fs::remove("t.ntx");
  fs::remove("t.dbf");
  fs::current_path(old);
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["MB_written"] = written / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  state.SetLabel(kOrderNames[order]);
}

void register_builds() {
  const bool full = std::getenv("QUV_BENCH_FULL") != nullptr;
  for (long records : {10000L, 100000L, 1000000L}) {
    if (records > 100000 && !full) continue;
    for (int key_length : {10, 36, 100}) {
      for (int order = kSorted; order <= kDuplicated; ++order) {
        benchmark::RegisterBenchmark("ntx_build", BM_ntx_build)
            ->Args({records, key_length, order})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(records >= 1000000 ? 1 : 3);
      }
    }
  }
}

const bool kRegistered = (register_builds(), true);

}  // namespace
