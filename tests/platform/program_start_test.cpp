// Finding and starting programs: DOS names mapped to the host's, the search
// in the program's own directory and then along PATH (never a relative
// entry), and a program run to its end with its exit code.
#include "platform/program_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_files.h"
#include "tests/support/dbf_fixture.h"

namespace fs = std::filesystem;

namespace {

class ProgramStart : public fixture::TempDirTest {
 protected:
  // Writes a script that ends with code 3, an uncommon value that a default result would not
  // match.
  std::string make_program(const std::string& dir, const std::string& name, bool executable = true) {
    fs::create_directories(fs::path(dir_) / dir);
    const fs::path p = fs::path(dir_) / dir / name;
    // The unnamed stream closes at the end of this statement. A file still open for writing could
    // not be executed.
    std::ofstream(p) << "#!/bin/sh\nexit 3\n";
    fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return p.string();
  }
  std::string at(const std::string& dir) { return (fs::path(dir_) / dir).string(); }
};

TEST_F(ProgramStart, MapsDosNamesAndSearchesOwnDirectoryThenPath) {
  const std::string own_orders = make_program("own", "orders");
  const std::string path_orders = make_program("path", "orders");
  const std::string path_reports = make_program("path", "Reports");
  make_program("path", "plain", false);
  make_program(".", "local");  // in the working directory only
  // The relative entry and the missing directory come first, so the search must pass over both to
  // reach the last one.
  const std::string path = "relative:" + at("missing") + ":" + at("path");
  struct Case {
    const char* dos_name;
    std::string found;
  };
  // Drive, directories, the ".EXE" ending and blanks at the end are removed and case is ignored,
  // so "C:\QUV\Orders.Exe  " finds orders. The own directory wins over PATH. An empty result
  // stands for not found, which includes a file without execute permission and one lying just in
  // the working directory.
  const Case cases[] = {
      {"orders", own_orders},          {"ORDERS.EXE", own_orders}, {"C:\\QUV\\Orders.Exe  ", own_orders},
      {"reports.exe", path_reports},   {"plain", ""},              {"local", ""},
      {"", ""},                        {"..", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::find_program(c.dos_name, at("own"), path), c.found) << c.dos_name;
  EXPECT_EQ(platform::find_program("orders", at("none"), path), path_orders);
}

TEST_F(ProgramStart, RunsAProgramToItsEndAndReportsOneThatCannotStart) {
  const std::string prog = make_program("bin", "three");
  // Starts at -1 so that the 3 below can come from nowhere but the program.
  int status = -1;
  EXPECT_EQ(platform::run_program(prog, {"three"}, status), 0);
  EXPECT_EQ(status, 3);
  // The return value tells whether the program started; its exit code travels separately through
  // status.
  EXPECT_EQ(platform::run_program(at("bin/none"), {"none"}, status), platform::kDosFileNotFound);
  // On success this call would replace the test program, so just the failure can be tested here.
  EXPECT_EQ(platform::exec_program(at("bin/none"), {"none"}), platform::kDosFileNotFound);
  EXPECT_FALSE(platform::own_program_directory().empty());
}

}  // namespace
