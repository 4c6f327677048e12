// A 200,000-line print file: opening it in the viewer and jumping to its end
// (Ctrl+PgDn numbers every line), and sending it whole to a file sink.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/cp866.h"
#include "base/pcl_strip.h"
#include "forms/print_output.h"
#include "forms/print_viewer.h"
#include "platform/keyboard.h"
#include "platform/printer_port.h"
#include "platform/terminal.h"

// The main program's stripper, which the viewer calls on every line.
dstr& nopcl(dstr& text) { return strip_pcl_sequences(text); }

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 200000;
constexpr int kCtrlPgDn = 1118;
constexpr int kEsc = 27;
constexpr int kEnter = 13;

// A report-like file in a fresh directory, made current: a PCL set-up line,
// then payroll rows with a page-length control line and a form feed every
// 60 rows.
struct Workdir {
  fs::path dir;
  fs::path old;
  Workdir() {
    old = fs::current_path();
    dir = fs::temp_directory_path() / ("quvbench-prn-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream out("big.prn", std::ios::binary);
    out << "\x1b&l1O\x1b(3R\x1b(s0p16.67h8.5v0s0b0T\r\n";
    for (int k = 1; k < kLines; ++k) {
      if (k % 60 == 0) out << "\xF6PASIZE=60\r\n\x0C\x1b&a0C\r\n";
      out << "  " << k << "  " << "Иванов Иван Иванович"_cp << "    12345.67    2345.00    "
          << "\x1b(s3B" << "10000.67" << "\x1b(s0B" << "\r\n";
    }
    std::ofstream(platform::kPrinterSettingFile) << "file out.prn\n";
  }
  ~Workdir() {
    fs::current_path(old);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_OpenAndJumpToEnd(benchmark::State& state) {
  platform::set_terminal_wanted(false);
  Workdir w;
  for (auto _ : state) {
    platform::set_scripted_keys({kCtrlPgDn, kEsc});
    FTXT_EDIT("big.prn", 256, 1, 0, 0, 22, 79, "", 0);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_OpenAndJumpToEnd)->Unit(benchmark::kMillisecond);

void BM_SendWholeFileToFileSink(benchmark::State& state) {
  platform::set_terminal_wanted(false);
  Workdir w;
  platform::set_printer_status_source([] { return platform::kPrinterReady; });
  for (auto _ : state) {
    fs::remove("out.prn");
    platform::set_scripted_keys({kEnter});  // the wait line at the end
    benchmark::DoNotOptimize(F_PRINTF("big.prn", 256, 0, 0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size("big.prn")));
  platform::set_printer_status_source(nullptr);
}
BENCHMARK(BM_SendWholeFileToFileSink)->Unit(benchmark::kMillisecond);

}  // namespace
