// The batch calculation of a month of group work orders.
//
// BM_Paket: 200 orders of 30 rows (types 1, 2 and 3 in turn) over 5,400
// workers, 600 of them (10 %) in two orders, a timesheet of 6,500 records
// and as many cards; the three phases run once each on a fresh month. The
// counters give each phase's time in seconds (orders_s, timesheet_s,
// overtime_s), the total (total_s) and the files opened by each phase
// (orders_opens, timesheet_opens, overtime_opens).
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "orders/common/period.h"
#include "orders/orders.h"
#include "orders/paket.h"
#include "orders/row_hours.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "table/dbf.h"

namespace {

constexpr int kOrders = 200;
constexpr int kRows = 30;
constexpr int kShared = 3;  // the last rows of an order: workers of the next order
// Must stay at or above the 200 * 27 = 5,400 workers named in the orders, or rows would refer to
// numbers without a card. The other 1,100 cards and timesheet records belong to workers in no
// order.
constexpr int kSheet = 6500;

// Owns a temporary kit directory and makes it the current one while the object lives, so relative
// paths such as 1126\\kart1 resolve inside it.
struct PaketWorkdir {
  std::filesystem::path dir, old;
  PaketWorkdir() {
    platform::set_terminal_wanted(false);
    old = std::filesystem::current_path();
    // The random number keeps runs from sharing a directory.
    dir = std::filesystem::temp_directory_path() / ("quvbench-paket-" + std::to_string(std::random_device{}()));
    build_kit(QUV_SOURCE_DIR "/kit", dir.string());
    std::filesystem::current_path(dir);
    // The period globals have to agree: month 11 and year 26 give 1126, the directory that
    // make_month fills.
    cur_mes = 11;
    cur_god = 2026;
    mes_text = "11";
    god_text = "2026";
    mes_dir = "1126\\";
    ref_prefix = "sprav\\";
    sprav_dir = "sprav\\";
    sprmes_dir = "sprav\\1126\\";
  }
  // Tables are closed and the old directory restored before the removal, because some systems
  // refuse to delete an open file or the current directory.
  ~PaketWorkdir() {
    Dbf_closeall();
    grafnar_free();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  // A copy's destructor would delete the directory while the other object still used it.
  PaketWorkdir(const PaketWorkdir&) = delete;
  PaketWorkdir& operator=(const PaketWorkdir&) = delete;
};

// Numbers run from 1, 27 to an order. The last three rows repeat the first three workers of the
// next order: worker(0, 27) and worker(1, 0) are both 28. The modulo wraps order 199 round to
// workers 1 to 3 of order 0.
int worker(int order, int row) {
  if (row >= kRows - kShared) return ((order + 1) % kOrders) * (kRows - kShared) + (row - (kRows - kShared)) + 1;
  return order * (kRows - kShared) + row + 1;
}

void make_month() {
  Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  Dbfzap();
  for (int n = 1; n <= kSheet; ++n) {
    Dbfblank();
    put_amount("Tab_n", std::to_string(n));
    put_amount("Setka", "1");
    put_amount("Rz", std::to_string(1 + n % 6));
    put_amount("Bpit", n % 4 == 0 ? "1" : "");
    Dbfappend();
  }
  Dbf_close(nullptr);
  Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
  Dbfzap();
  for (int n = 1; n <= kSheet; ++n) {
    Dbfblank();
    put_amount("Tab_n", std::to_string(n));
    Dbfappend();
  }
  Dbf_close(nullptr);

  Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
  // Emptied once before the loop; each order then appends its own record and closes the table
  // before its rows are written.
  Dbfzap();
  Dbf_close(nullptr);
  for (int o = 0; o < kOrders; ++o) {
    // Nine orders to each Uch, so the pair (Uch, Brig) is unique and order_path gets a different
    // pair each time. Order 10 gives Uch 2, Brig 2, Tnar 2.
    const int uch = 1 + o / 9, brig = 1 + o % 9, tnar = 1 + o % 3;
    Dbfuse("1126\\fsprav", nullptr, nullptr, 0);
    Dbfblank();
    put_amount("Uch", std::to_string(uch));
    put_amount("Brig", std::to_string(brig));
    put_amount("Tnar", std::to_string(tnar));
    put_amount("NGraf", "1");
    put_amount("Snar", "1");
    // Type 2 carries a sum on the order record, type 3 an Okl on each row, and type 1 neither.
    if (tnar == 2) put_amount("Ffzp", "1500000");
    Dbfappend();
    Dbf_close(nullptr);
    const dstr path = order_path(uch, brig);
    // The order's table takes its structure from gnar_s, so it has to be created before it can be
    // opened under its path.
    Dbfuse("gnar_s", nullptr, nullptr, 0);
    cpstruct(path);
    Dbf_close(nullptr);
    Dbfuse(path, nullptr, nullptr, 0);
    for (int r = 0; r < kRows; ++r) {
      Dbfblank();
      put_amount("Tn", std::to_string(worker(o, r)));
      put_amount("Setka", "1");
      put_amount("RZ", std::to_string(1 + r % 6));
      put_amount("Graf", "1");
      put_amount("KTU", "1");
      put_amount("C250", "10");
      put_amount("C131", "15");
      put_amount("PX", "110");
      if (tnar == 3) put_amount("Okl", "60000");
      int hours = 0;
      for (int d = 1; d <= 30; ++d) {
        const bool weekend = (d + 5) % 7 == 0 || (d + 6) % 7 == 0;
        const std::string mark = weekend ? "50" : (d == 4 ? "-8" : r >= kRows - kShared ? "4" : "8");
        put_amount("C" + std::to_string(d), mark);
        // Days marked 50 add nothing and day 4 counts as 8 although its mark is -8. An ordinary
        // row gets 20 * 8 = 160 hours, a shared one 19 * 4 + 8 = 84.
        if (!weekend) hours += r >= kRows - kShared && d != 4 ? 4 : 8;
      }
      put_amount("C102F", std::to_string(hours));
      put_amount("C228", "8");
      put_amount("C280", "20");
      Dbfappend();
    }
    Dbf_close(nullptr);
  }
}

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_Paket(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Built inside the loop because the phases need a fresh month each time; the pause keeps the
    // generation out of the benchmark's time.
    PaketWorkdir w;
    make_month();
    int file = -1;
    platform::create_file("paket.prn", file);
    // Reset here so that protocol_lines counts only what the three phases add.
    err_count = 0;
    const int iper = read_iper();
    state.ResumeTiming();

    auto t = std::chrono::steady_clock::now();
    // files_opened is a running count, so each phase takes the difference from its own starting
    // value.
    std::uint64_t opens = platform::files_opened();
    paket_orders(iper, file);
    state.counters["orders_s"] = seconds_since(t);
    state.counters["orders_opens"] = static_cast<double>(platform::files_opened() - opens);

    t = std::chrono::steady_clock::now();
    opens = platform::files_opened();
    paket_timesheet(file);
    state.counters["timesheet_s"] = seconds_since(t);
    state.counters["timesheet_opens"] = static_cast<double>(platform::files_opened() - opens);

    t = std::chrono::steady_clock::now();
    opens = platform::files_opened();
    paket_overtime(file);
    state.counters["overtime_s"] = seconds_since(t);
    state.counters["overtime_opens"] = static_cast<double>(platform::files_opened() - opens);
    state.counters["total_s"] =
        state.counters["orders_s"] + state.counters["timesheet_s"] + state.counters["overtime_s"];
    state.counters["protocol_lines"] = err_count;

    // Closed before w goes out of scope and its destructor removes the directory holding
    // paket.prn.
    platform::close_file(file);
  }
}
// The counters are assigned, not summed, so with more iterations they would show only the last
// one.
BENCHMARK(BM_Paket)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
