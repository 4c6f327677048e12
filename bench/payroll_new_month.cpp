// The change to a new month of a large enterprise: 10,000 cards with 15
// results each, their bases, 50 group work orders and 6 schedules. Each
// iteration changes a fresh copy of the closed month; the counters give the
// milliseconds of every step, the megabytes copied and their rate, and the
// number of syncs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "payroll/new_month.h"
#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "table/dbf.h"
#include "tests/payroll/new_month_fixture.h"
#include "tests/support/console_for_tests.h"

namespace {

namespace fs = std::filesystem;
using nm_test::Values;

constexpr int kCards = 10000;
constexpr int kResults = 15;
constexpr int kOrders = 50;
constexpr int kSchedules = 6;

// Pads to the five characters of the key: 42 becomes 00042. A number above 99999 would make the
// unsigned pad length wrap round, and the string constructor would throw.
std::string klus(int i) {
  std::string s = std::to_string(i);
  return std::string(5 - s.size(), '0') + s;
}

// The closed November 2026 of the large enterprise, in `dir`.
void write_enterprise(const fs::path& dir) {
  fs::create_directories(dir);
  // The table paths below are relative, so the directory is entered first. It stays current on
  // return, and the caller has to leave it.
  fs::current_path(dir);
  nm_test::Closed c;
  c.okrkop = 5;
  c.cards.clear();
  c.with_order = false;
  // Needs one code for each of the kResults results: raising the constant alone would leave null
  // pointers at the end, which cannot be made into strings.
  const char* kinds[kResults] = {"101", "130", "101", "205", "210", "601", "800", "850", "851",
                                 "852", "854", "855", "860", "870", "390"};
  for (int i = 1; i <= kCards; ++i) {
    c.cards.push_back({{"Tab_n", std::to_string(1000 + i)}, {"Zex", std::to_string(i % 20 + 1)},
                       {"Fio", "Работник "_cp + std::to_string(i)}, {"Unik_n", klus(i)}, {"Kop", "0.40"},
                       {"Savans", "4000.00"}, {"Oklad", "30000.00"}});
    // Sums vary with card and result between 100.55 and 9099.55; card 1 starts at 107.55. The
    // second 101 (r = 2) carries month 10, and the last result alone has the final mark 1.
    for (int r = 0; r < kResults; ++r)
      c.list.push_back({klus(i), kinds[r], std::to_string(100 + (i * 7 + r * 13) % 9000) + ".55",
                        r < 3 ? "8.00" : "", r == 2 ? "10" : "", r == 14 ? "1" : ""});
    // Every tenth card has no bases, which leaves 9,000 records in each of the two tables. The 500
    // cards given a boplat record below are all among those without bases.
    if (i % 10 != 0) {
      c.botp1.push_back({{"Klus", klus(i)}, {"S01", "1000.00"}, {"S06", "2000.00"}, {"S12", "3000.00"}});
      c.bsred1.push_back({{"Klus", klus(i)}, {"Dni2", "160.0"}, {"S02", "30000.00"}, {"S05b", "100.00"}});
    }
    if (i % 20 == 0)
      c.boplat.push_back({{"Tn", std::to_string(1000 + i)}, {"Klus", klus(i)}, {"Protp", "1"}, {"BO1", "210"},
                          {"Bo2", "211"}, {"Kld2", "5"}, {"Sum2", "5000.00"}, {"Sum2d", "500.00"}});
  }
  c.write();
  // 50 orders of 20 workers each.
  std::vector<Values> list;
  for (int o = 1; o <= kOrders; ++o) {
    // Five orders to each Uch: order 7 gives Uch 2, Brig 2. The pair also forms the table's file
    // name, so a repeated pair would overwrite an earlier order.
    const int uch = (o - 1) / 5 + 1, brig = (o - 1) % 5 + 1;
    list.push_back({{"Nameu", "Бригада "_cp + std::to_string(o)}, {"Uch", std::to_string(uch)},
                    {"Brig", std::to_string(brig)}, {"Tnar", "1"}, {"NGraf", "1"}, {"Sit", "99999.00"}});
    std::vector<Values> rows;
    // Order 1 takes cards 21 to 40 and order 50 cards 1001 to 1020, so no worker is in two orders.
    // Tn and Klus follow the same numbering as the cards above and must change together with it.
    for (int w = 1; w <= 20; ++w)
      rows.push_back({{"Tn", std::to_string(1000 + o * 20 + w)}, {"Fio", "Работник"_cp}, {"Graf", "1"},
                      {"C1", "8.00"}, {"S102", "4400.00"}, {"Klus", klus(o * 20 + w)}});
    nm_test::table("1126/gn" + itosr(uch, 2, '0') + std::to_string(brig) + ".dbf", nm_test::kit_fields("gnar_s"),
                   rows);
  }
  nm_test::table("1126/fsprav.dbf", nm_test::kit_fields("fsprav"), list);
  std::vector<Values> graf;
  for (int n = 1; n <= kSchedules; ++n) {
    Values g = {{"God", "2026"}, {"Mes", "11"}, {"Ngraf", std::to_string(n)}, {"Typ", std::to_string(n % 4 + 1)},
                {"Tarif", "8.00"}, {"Tarifv", "2.00"}, {"tarifn", "1.00"}};
    // Days 1, 7, 8, 14 and so on are the Saturdays and Sundays of November 2026: nine days get
    // 50.00, the other 21 get 8.00.
    for (int d = 1; d <= 30; ++d) g["S" + std::to_string(d)] = d % 7 == 0 || d % 7 == 1 ? "50.00" : "8.00";
    graf.push_back(g);
  }
  nm_test::table("sprav/grafik.dbf", nm_test::kit_fields("grafik"), graf);
}

void BM_NewMonth(benchmark::State& state) {
  platform::set_terminal_wanted(false);
  const fs::path old = fs::current_path();
  const fs::path root = fs::temp_directory_path() / ("quvbench-newmonth-" + std::to_string(std::random_device{}()));
  // Written once, before the timed loop; the iterations only copy from it, so each change starts
  // from the same closed month.
  write_enterprise(root / "base");
  long syncs = 0;
  newmonth_figures sum;
  for (auto _ : state) {
    state.PauseTiming();
    // Steps out of the previous iteration's run directory before deleting it, as some systems will
    // not remove the current directory. On the first pass there is nothing to delete.
    fs::current_path(root);
    fs::remove_all(root / "run");
    fs::copy(root / "base", root / "run", fs::copy_options::recursive);
    fs::current_path(root / "run");
    nm_test::Closed().enter();
    test_console::reset_console();
    test_console::type_keys("RIGHT ENTER");
    long run_syncs = 0;
    // Counts file and directory syncs alike and ignores other events. The lambda holds a reference
    // to run_syncs, a local of this iteration, so the observer has to be taken off before the
    // iteration ends.
    platform::set_file_change_observer([&run_syncs](const char* what) {
      const std::string w = what;
      if (w == "sync" || w == "dirsync") ++run_syncs;
    });
    state.ResumeTiming();
    const int rc = newmonth(11, 2026);
    state.PauseTiming();
    platform::set_file_change_observer(nullptr);
    // A failed change marks the whole benchmark as an error, so its times are not taken for a
    // result.
    if (rc != 0) state.SkipWithError("the change failed");
    syncs = run_syncs;
    const newmonth_figures& f = newmonth_last_figures();
    sum.check_ms += f.check_ms;
    sum.copy_ms += f.copy_ms;
    sum.bases_ms += f.bases_ms;
    sum.cards_ms += f.cards_ms;
    sum.vacation_ms += f.vacation_ms;
    sum.orders_ms += f.orders_ms;
    sum.schedules_ms += f.schedules_ms;
    sum.commit_ms += f.commit_ms;
    // Assigned, unlike the summed times: every iteration copies the same base, so one run's size
    // is enough.
    sum.bytes_copied = f.bytes_copied;
    // The next iteration begins with a pause, which expects a running timer.
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["check_ms"] = sum.check_ms / n;
  state.counters["copy_ms"] = sum.copy_ms / n;
  state.counters["bases_ms"] = sum.bases_ms / n;
  state.counters["cards_ms"] = sum.cards_ms / n;
  state.counters["vacation_ms"] = sum.vacation_ms / n;
  state.counters["orders_ms"] = sum.orders_ms / n;
  state.counters["schedules_ms"] = sum.schedules_ms / n;
  state.counters["commit_ms"] = sum.commit_ms / n;
  const double mb = static_cast<double>(sum.bytes_copied) / 1e6;
  state.counters["MB_copied"] = mb;
  // One run's megabytes over the mean copy time in seconds: 50 MB with 1,500 ms summed over 3 runs
  // is 50 / 0.5 = 100 MB/s. A copy time of zero gives 0 instead of a division by zero.
  state.counters["MB_per_s"] = sum.copy_ms > 0 ? mb / (sum.copy_ms / n / 1000.0) : 0;
  state.counters["syncs"] = static_cast<double>(syncs);
  // Tables are closed and the old directory restored first, so that nothing under root is in use
  // when it is removed.
  Dbf_closeall();
  fs::current_path(old);
  fs::remove_all(root);
}
// The fixed count keeps the library from choosing its own, since each iteration also copies the
// whole enterprise outside the measured time.
BENCHMARK(BM_NewMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
