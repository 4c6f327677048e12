// The kit's working directory has the first month's directories and the
// printer setting; its copy command packs a month into the backup folder and
// takes its two arguments only as two-digit numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/builder/kit_build.h"
#include "platform/printer_port.h"
#include "tests/support/dbf_fixture.h"

namespace fs = std::filesystem;

namespace {

class KitWorkingDirectory : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
  }
  // Runs the kit's copy command in the working directory; its exit code.
  int copydquv(const std::string& args) {
    const std::string cmd = "cd '" + dir_ + "' && '" QUV_SOURCE_DIR "/kit/programs/copydquv' " + args + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::vector<std::string> backups() {
    std::vector<std::string> names;
    if (fs::exists("backup"))
      for (const auto& e : fs::directory_iterator("backup")) names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(KitWorkingDirectory, HoldsTheFirstMonthsDirectoriesAndThePrinterSetting) {
  for (const char* d : {"1126", "sprav", "sprav/1126", "shabl"}) EXPECT_TRUE(fs::is_directory(d)) << d;
  EXPECT_EQ(platform::printer_setting().kind, platform::PrinterSinkKind::spooler);
  EXPECT_EQ(fixture::file_bytes("printer.cfg"), "spool\n");
}

TEST_F(KitWorkingDirectory, CopyCommandPacksTheMonthIntoTheBackupFolder) {
  std::ofstream("1126/kart1.dbf") << "cards";
  std::ofstream("sprav/1126/s_iud.dbf") << "rates";
  ASSERT_EQ(copydquv("11 26"), 0);
  const std::vector<std::string> names = backups();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind("quv-1126-", 0), 0u) << names[0];
  const std::string list = "tar -tzf 'backup/" + names[0] + "' > list.txt";
  ASSERT_EQ(std::system(list.c_str()), 0);
  const std::string listed = fixture::file_bytes("list.txt");
  EXPECT_NE(listed.find("1126/kart1.dbf"), std::string::npos) << listed;
  EXPECT_NE(listed.find("sprav/1126/s_iud.dbf"), std::string::npos) << listed;
  // The control tables too: one archive restores the month.
  for (const char* table : {"grafru.dbf", "grafr.dbf", "rpath.dbf", "ustan.dbf", "passwd.dbf"})
    EXPECT_NE(listed.find("\n" + std::string(table) + "\n"), std::string::npos) << table << "\n" << listed;
}

TEST_F(KitWorkingDirectory, CopyCommandRefusesAnythingButTwoTwoDigitNumbers) {
  for (const char* args : {"", "11", "11 26 1", "1 26", "11 2026", "'1;' 26", "'$(touch x)' 26", "11 '2*'"})
    EXPECT_EQ(copydquv(args), 2) << args;
  EXPECT_TRUE(backups().empty());
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_EQ(copydquv("12 26"), 1);  // no directory of that month
  EXPECT_TRUE(backups().empty());
}

}  // namespace
