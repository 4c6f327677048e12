// A working directory whose printer is the file sink "out.prn", a console
// without a terminal, and print files made from lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/print_output.h"
#include "platform/printer_port.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace print_test {

// The lines joined with CR LF, as the reports write them.
inline std::string prn_text(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

class PrintTest : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    fixture::TempDirTest::SetUp();
    test_console::reset_console();
    fixture::put_file(platform::kPrinterSettingFile, "file out.prn\n");
    platform::set_printer_status_source([this] { return status_ ? status_() : platform::kPrinterReady; });
    set_printer_poll_pause([this](int ms) {
      ++pauses_;
      EXPECT_EQ(ms, 10);
    });
  }
  void TearDown() override {
    platform::printer_close();
    platform::set_printer_status_source(nullptr);
    set_printer_poll_pause(nullptr);
    fixture::TempDirTest::TearDown();
  }
  // What reached the printer ("" when nothing did).
  std::string printed() {
    const std::string path = dir_ + "/out.prn";
    return std::filesystem::exists(path) ? fixture::file_bytes(path) : "";
  }
  std::function<int()> status_;  // the printer's status; empty: always ready
  int pauses_ = 0;                // 10 ms pauses of the not-ready poll
};

}  // namespace print_test
