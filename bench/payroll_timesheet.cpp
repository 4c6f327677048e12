// The month's timesheet and the absences.
//
// BM_TimesheetBuild: the build of the timesheet from 10,000 cards spread
// over the month's 6 schedules, with 1,500 absences (one in seven cards, a
// week each); the time of one card is the counter per_card.
// BM_SaveOneAbsence: the write of one absence through the absence form's
// check, carried into the timesheet and into 50 group work orders of 20 rows
// each (the employee in every one); the time is one save.
// Run on a quiet machine, Release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "bench/kit_workdir.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "payroll/cards.h"
#include "payroll/timesheet.h"
#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"

namespace {

constexpr int kCards = 10000;
constexpr int kAbsences = 1500;
constexpr int kOrders = 50;
constexpr int kRows = 20;

std::string right(const std::string& v, std::size_t w) { return v.size() >= w ? v : std::string(w - v.size(), ' ') + v; }
std::string zero(int n, std::size_t w) {
  std::string k = std::to_string(n);
  return std::string(w - k.size(), '0') + k;
}

struct TimesheetWorkdir : KitWorkdir {
  explicit TimesheetWorkdir(const char* tag) : KitWorkdir(tag) {
    mes_text = "11";
    god_text = "2026";
    shabl_dir = "shabl\\";
  }
};

void BM_TimesheetBuild(benchmark::State& state) {
  TimesheetWorkdir w("tabwyx");
  static const char* const schedules[] = {" 1", " 2", " 3", " 4", " 5", "11"};
  std::vector<fixture::Record> cards, absences;
  for (int n = 1; n <= kCards; ++n) {
    cards.push_back({false, {right(std::to_string(n), 5), "Employee " + std::to_string(n), zero(n, 5), schedules[n % 6]}});
    if (n % 7 == 0 && static_cast<int>(absences.size()) < kAbsences) {
      const int first = 1 + n % 20;
      absences.push_back({false, {right(std::to_string(n), 5), zero(n, 5), "202611" + zero(first, 2),
                                  "202611" + zero(first + 6, 2), "54"}});
    }
  }
  fixture::write_dbf("1126/kart1.dbf",
                     {{"Tab_n", 'N', 5, 0, ""}, {"Fio", 'C', 20, 0, ""}, {"Unik_n", 'C', 5, 0, ""},
                      {"Ngraf", 'N', 2, 0, ""}},
                     cards);
  fixture::write_dbf("1126/boplat.dbf",
                     {{"Tn", 'N', 5, 0, ""}, {"Klus", 'C', 5, 0, ""}, {"Datn", 'D', 8, 0, ""},
                      {"Datk", 'D', 8, 0, ""}, {"Kod", 'C', 2, 0, ""}},
                     absences);
  tabwyx_build();  // the indexes of the cards and absences built once
  for (auto _ : state) {
    if (tabwyx_build() != 0) state.SkipWithError("the build failed");
  }
  state.counters["per_card"] = benchmark::Counter(
      kCards, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimesheetBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveOneAbsence(benchmark::State& state) {
  TimesheetWorkdir w("absence");
  // 50 orders, each with the employee 1013 among 19 others.
  std::vector<fixture::Record> list;
  Dbfuse("gnar_s", nullptr, nullptr, 0);
  for (int o = 1; o <= kOrders; ++o) {
    const std::string file = "1126\\gn" + zero(o + 10, 2) + "1";
    cpstruct(file);
    list.push_back({false, {" ", "", "Order " + std::to_string(o), zero(o + 10, 2), "1"}});
  }
  Dbf_close(nullptr);
  for (int o = 1; o <= kOrders; ++o) {
    Dbfuse("1126\\gn" + zero(o + 10, 2) + "1", nullptr, nullptr, 0);
    for (int r = 0; r < kRows; ++r) {
      Dbfblank();
      Putfld("Tn", 0, right(std::to_string(r == 0 ? 1013 : 2000 + r), 5));
      Putfld("Graf", 0, " 3");
      Dbfappend();
    }
    Dbf_close(nullptr);
  }
  fixture::write_dbf("1126/fsprav.dbf",
                     {{"Kodp", 'N', 1, 0, ""}, {"Nzag", 'C', 40, 0, ""}, {"Nameu", 'C', 30, 0, ""},
                      {"Uch", 'N', 2, 0, ""}, {"Brig", 'N', 1, 0, ""}},
                     list);
  tabwyx_build();
  graf_lists_load();
  frm_push();
  frm_rec* form = nullptr;
  M_ARRAY l1, l2;
  opf_read("form\\boplat", form, l1, l2);
  Dbfuse("1126\\boplat", nullptr, nullptr, 0);
  ed_mode = 0;
  last_key = static_cast<std::int16_t>(keycode("F2"));
  auto set = [&](const char* name, const std::string& v) {
    std::string& buf = fld_val(form, name);
    std::string t = cp866::from_utf8(v);
    t.resize(buf.size(), ' ');
    buf = t;
  };
  set("Tn", "1013");
  set("Klus", "00013");
  set("Datn", "02/11/2026");
  set("Datk", "04/11/2026");
  set("Sh", "НН");
  M_ARRAY words;
  M_AADD(words, "preins");
  M_AADD(words, "boplat");
  int verdict = 0;
  preins(form, words, verdict);  // the order files' indexes built once
  for (auto _ : state) {
    preins(form, words, verdict);
    if (verdict != 0) state.SkipWithError("the absence was refused");
  }
  frm_free(form);
  frm_pop();
  graf_lists_free();
}
BENCHMARK(BM_SaveOneAbsence)->Unit(benchmark::kMillisecond);

}  // namespace
