// The printer port: the setting, the bytes each sink receives, and failures
// that must read as "not ready".
#include "platform/printer_port.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using platform::PrinterSinkKind;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with text also proves that
// the file exists.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Old content is replaced, so a later setting does not mix with an earlier one. The stream is
// flushed and closed on return, before the printer code reads the file.
void write_file(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Runs each test in a fresh working directory with PATH pointing at its own
// bin folder, where a test puts a stand-in spooler command.
class PrinterPort : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    std::string name = (fs::temp_directory_path() / "printer_port_XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string, so it needs the writable buffer.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
    fs::create_directories(dir_ / "bin");
    fs::current_path(dir_);
    const char* path = std::getenv("PATH");
    // Copied at once, because setenv may invalidate the pointer from getenv.
    old_path_ = path ? path : "";
    // With nothing but this folder on PATH, a test cannot send a job to a real spooler on the
    // machine.
    setenv("PATH", (dir_ / "bin").c_str(), 1);
  }
  void TearDown() override {
    // The open job and the status source belong to the process, not to the fixture, so they must
    // be reset here or they would leak into the next test. The working directory is restored
    // before the folder is deleted.
    platform::printer_close();
    platform::set_printer_status_source(nullptr);
    setenv("PATH", old_path_.c_str(), 1);
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }
  void setting(const std::string& text) { write_file(platform::kPrinterSettingFile, text); }
  // A stand-in "lp" that stores its arguments and its standard input.
  void fake_spooler(const std::string& name, int exit_code) {
    const fs::path p = dir_ / "bin" / name;
    // The script sets its own PATH because it inherits the narrowed one, in which cat would not be
    // found. Its line on standard output imitates the reply of a real spooler.
    write_file(p, "#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$@\" > \"" + (dir_ / "args").string() + "\"\ncat > \"" +
                      (dir_ / "job").string() + "\"\necho request id is x\nexit " +
                      std::to_string(exit_code) + "\n");
    fs::permissions(p, fs::perms::owner_all);
  }
  fs::path dir_;
  fs::path old_cwd_;
  std::string old_path_;
};

// An empty setting means the spooler. Keywords ignore case, comment lines and blank lines are
// skipped, and blanks or a CR at the end are cut, but blanks inside a path stay, as in "my
// out.prn". A sink without its path, a path after "spool" or an unknown word gives invalid with an
// empty path.
TEST(PrinterSetting, ParsesTheSinkLine) {
  struct Case {
    const char* text;
    PrinterSinkKind kind;
    const char* path;
  } cases[] = {
      {"", PrinterSinkKind::spooler, ""},
      {"spool\n", PrinterSinkKind::spooler, ""},
      {"# printer of the office\n\n  SPOOL \r\n", PrinterSinkKind::spooler, ""},
      {"device /dev/usb/lp0\n", PrinterSinkKind::device, "/dev/usb/lp0"},
      {"Device\t/dev/lp0 \r\n", PrinterSinkKind::device, "/dev/lp0"},
      {"file out.prn\n", PrinterSinkKind::file, "out.prn"},
      {"file my out.prn\n", PrinterSinkKind::file, "my out.prn"},
      {"file\n", PrinterSinkKind::invalid, ""},
      {"device\n", PrinterSinkKind::invalid, ""},
      {"spool lp0\n", PrinterSinkKind::invalid, ""},
      {"laser\n", PrinterSinkKind::invalid, ""},
  };
  for (const auto& c : cases) {
    const auto s = platform::parse_printer_setting(c.text);
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.path, c.path) << c.text;
  }
}

TEST_F(PrinterPort, FileSinkTurnsLineFeedsIntoCrLfAndSendsRawBytesAsTheyAre) {
  setting("file out.prn\n");
  EXPECT_EQ(platform::printer_status(), platform::kPrinterReady);
  ASSERT_TRUE(platform::printer_open());
  // The literal is split because C is a hex digit and would be read into the escape. Its LF must
  // arrive alone, since raw bytes get no CR.
  EXPECT_TRUE(platform::printer_write_raw(std::string("\x1b" "C\n", 3)));
  EXPECT_TRUE(platform::printer_write("line 1\n\nline 2\n"));
  EXPECT_TRUE(platform::printer_close());
  EXPECT_EQ(read_file("out.prn"), std::string("\x1b" "C\n", 3) + "line 1\r\n\r\nline 2\r\n");

  // A second job is appended: nothing printed before is lost.
  ASSERT_TRUE(platform::printer_open());
  EXPECT_TRUE(platform::printer_write("\f"));
  EXPECT_TRUE(platform::printer_close());
  // 3 raw bytes, then 8, 2 and 8 for the three lines with their CR LF, then the form feed: 22.
  EXPECT_EQ(read_file("out.prn").size(), 22u);
}

TEST_F(PrinterPort, FailuresReadAsNotReady) {
  // No job open: writing and closing fail.
  setting("file out.prn\n");
  EXPECT_FALSE(platform::printer_write("x"));
  EXPECT_FALSE(platform::printer_close());

  struct Case {
    const char* setting;
  } cases[] = {
      {"file no/such/dir/out.prn\n"},
      {"device /no/such/device\n"},
      {"printer lpt1\n"},
      {"spool\n"},  // no submission command on PATH
  };
  // The order matters: the status is asked before the open, and again after it with a source that
  // claims to be ready, to show that the failed open outweighs the source.
  for (const auto& c : cases) {
    setting(c.setting);
    EXPECT_NE(platform::printer_status(), platform::kPrinterReady) << c.setting;
    EXPECT_FALSE(platform::printer_open()) << c.setting;
    EXPECT_FALSE(platform::printer_write("x")) << c.setting;
    // Even a status that says "ready" does not hide the failed open.
    platform::set_printer_status_source([] { return platform::kPrinterReady; });
    EXPECT_NE(platform::printer_status(), platform::kPrinterReady) << c.setting;
    // Without this the next case would get its first status from the script and not from its own
    // sink.
    platform::set_printer_status_source({});
    EXPECT_FALSE(platform::printer_close()) << c.setting;
  }
}

TEST_F(PrinterPort, DeviceWithoutStatusCallTakesData) {
  setting("device /dev/null\n");
  EXPECT_EQ(platform::printer_status(), platform::kPrinterReady);
  ASSERT_TRUE(platform::printer_open());
  EXPECT_TRUE(platform::printer_write("text\n"));
  EXPECT_EQ(platform::printer_initialise(), platform::kPrinterReady);
  EXPECT_TRUE(platform::printer_close());
}

TEST_F(PrinterPort, FullDeviceFailsTheJobUntilItCloses) {
  // Linux fails writes to this device with "no space left", while opening it succeeds, so the
  // error first appears during the job.
  setting("device /dev/full\n");
  ASSERT_TRUE(platform::printer_open());
  platform::set_printer_status_source([] { return platform::kPrinterReady; });
  EXPECT_FALSE(platform::printer_write("text\n"));
  // The scripted status cannot hide the failed job.
  EXPECT_EQ(platform::printer_status(), platform::kPrinterFailed);
  // The failure sticks: later writes fail too, and the close reports it once more.
  EXPECT_FALSE(platform::printer_write("more\n"));
  EXPECT_FALSE(platform::printer_close());
  // Closing ends the failed state, and the scripted status, still installed, shows through again.
  EXPECT_EQ(platform::printer_status(), platform::kPrinterReady);
}

TEST_F(PrinterPort, ScriptedStatusReplacesTheSinks) {
  setting("file out.prn\n");
  // Codes that mean ready and codes that do not must both come back unchanged from the source.
  for (int status : {0x10, 0x18, 0x30, 0x90, 0x01}) {
    platform::set_printer_status_source([status] { return status; });
    EXPECT_EQ(platform::printer_status(), status);
  }
  platform::set_printer_status_source(nullptr);
  EXPECT_EQ(platform::printer_status(), platform::kPrinterReady);
}

TEST_F(PrinterPort, SpoolerGetsARawJobOnItsInputWithoutAShell) {
  fake_spooler("lp", 0);
  EXPECT_EQ(platform::printer_status(), platform::kPrinterReady);  // no setting: the spooler
  ASSERT_TRUE(platform::printer_open());
  // A shell would act on the semicolon and on $(x); here the text has to reach the job as it
  // stands.
  EXPECT_TRUE(platform::printer_write("a;b $(x)\n"));
  EXPECT_TRUE(platform::printer_write_raw("\n"));
  EXPECT_FALSE(fs::exists(dir_ / "job"));  // submitted only when the job ends
  EXPECT_TRUE(platform::printer_close());
  // The options ask lp to stay quiet and to pass the data on without filtering.
  EXPECT_EQ(read_file(dir_ / "args"), "-s -o raw\n");
  EXPECT_EQ(read_file(dir_ / "job"), "a;b $(x)\r\n\n");
}

TEST_F(PrinterPort, SpoolerFallsBackToLprAndReportsAFailedSubmission) {
  fake_spooler("lpr", 1);
  setting("spool\n");
  ASSERT_TRUE(platform::printer_open());
  EXPECT_TRUE(platform::printer_write("page\n"));
  // The open and the writes succeed because the text is held back until the close. The spooler's
  // exit code 1 is first known there, so a caller that ignores the result of the close loses the
  // error.
  EXPECT_FALSE(platform::printer_close());
  EXPECT_EQ(read_file(dir_ / "args"), "-l\n");
  EXPECT_EQ(read_file(dir_ / "job"), "page\r\n");
}

TEST_F(PrinterPort, SpoolerIsNeverTakenFromTheWorkingDirectory) {
  // An "lp" among the data, reached through an empty or relative PATH entry.
  write_file(dir_ / "lp", "#!/bin/sh\ntouch \"" + (dir_ / "ran").string() + "\"\n");
  fs::permissions(dir_ / "lp", fs::perms::owner_all);
  // An empty PATH entry traditionally means the working directory, and "bin/.." leads there as
  // well. These entries have to be skipped, although a runnable lp lies in that directory.
  for (const char* path : {"", ":", ".", "bin/..", "/no/such/dir::"}) {
    setenv("PATH", path, 1);
    EXPECT_NE(platform::printer_status(), platform::kPrinterReady) << path;
    EXPECT_FALSE(platform::printer_open()) << path;
    EXPECT_FALSE(platform::printer_close()) << path;
  }
  EXPECT_FALSE(fs::exists(dir_ / "ran"));
}

TEST_F(PrinterPort, InitialiseDropsTheUnsubmittedPartOfASpoolerJob) {
  fake_spooler("lp", 0);
  ASSERT_TRUE(platform::printer_open());
  EXPECT_TRUE(platform::printer_write("first lines\n"));
  // Initialising throws away the text collected so far but keeps the job open, so the next write
  // needs no new open.
  EXPECT_EQ(platform::printer_initialise(), platform::kPrinterReady);
  EXPECT_TRUE(platform::printer_write("after\n"));
  EXPECT_TRUE(platform::printer_close());
  EXPECT_EQ(read_file(dir_ / "job"), "after\r\n");
}

}  // namespace
