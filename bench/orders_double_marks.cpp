// The report of days marked twice over a large month: 50 group work orders of
// 40 rows each, every employee in two orders with one shared day, so that
// every row of the month reaches the report. The time is one build of the
// tables and the report; per_row is the time of one order row.
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "orders/common/period.h"
#include "orders/double_marks.h"
#include "platform/terminal.h"
#include "table/dbf.h"

namespace {

constexpr int kOrders = 50;
constexpr int kRows = 40;

struct OrdersWorkdir {
  std::filesystem::path dir, old;
  OrdersWorkdir() {
    platform::set_terminal_wanted(false);
    old = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / ("quvbench-dwot-" + std::to_string(std::random_device{}()));
    build_kit(QUV_SOURCE_DIR "/kit", dir.string());
    std::filesystem::current_path(dir);
    cur_mes = 11;
    cur_god = 2026;
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    shabl_dir = "shabl\\";
  }
  ~OrdersWorkdir() {
    Dbf_closeall();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};

// Orders 01-1 .. 50-1 (sections 1 to 50, brigade 1); order k holds the
// employees 20k-19 .. 20k+20, so that each stands in two neighbouring
// orders, on day k % 28 + 1 in both.
void make_month() {
  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  Dbfzap();
  for (int k = 1; k <= kOrders; ++k) {
    Dbfblank();
    Putfld("Uch", 0, std::to_string(k));
    Putfld("Brig", 0, "1");
    Dbfappend();
  }
  Dbf_close(nullptr);
  for (int k = 1; k <= kOrders; ++k) {
    Dbfuse("gnar_s", nullptr, nullptr, 0);
    const std::string path = "1126\\gn" + itosr(k, 2, '0') + "1";
    cpstruct(path);
    Dbf_close(nullptr);
    Dbfuse(path, nullptr, nullptr, 0);
    for (int r = 0; r < kRows; ++r) {
      const int tn = 20 * k - 19 + r;
      Dbfblank();
      Putfld("Tn", 0, itosr(tn, 5, ' '));
      Putfld("Fio", 0, "Employee " + std::to_string(tn));
      Putfld("Graf", 0, " 1");
      Putfld("C102F", 0, "  8.00");
      Putfld("C" + std::to_string(tn % 28 + 1), 0, "  8.00");
      Dbfappend();
    }
    Dbf_close(nullptr);
  }
}

void BM_DoubleMarks(benchmark::State& state) {
  OrdersWorkdir w;
  make_month();
  for (auto _ : state) {
    if (dwot_build() != 0) state.SkipWithError("the report failed");
  }
  state.counters["per_row"] = benchmark::Counter(
      kOrders * kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DoubleMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
