// The built program `quv` on a pseudo-terminal of 80 by 25, in a working
// directory made from the kit: it starts in the menu and ends with Shift+F10;
// "Сохранить данные месяца" writes "tmp_dos.bat", runs the copy command
// standing next to the program and comes back on the same page and line; a
// second program in the same directory is refused.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/builder/kit_build.h"
#include "platform/dos_files.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/program_on_pty.h"

namespace fs = std::filesystem;

using test_pty::count_of;
using test_pty::ProgramOnPty;

namespace {

const std::string kShiftF10 = "\x1b[21;2~";
const std::string kDown = "\x1b[B";
// Part of the period box: drawn once by every start of the program.
const std::string kStartMark = "Изменить дату - F3";
// The saving of the month: the box while the copy runs, the end messages.
const std::string kSaving = "Сохраняются данные месяца";
const std::string kSaved = "Данные месяца сохранены в архив";
// A copy command that runs until the test creates "go" in the working
// directory (30 s at most, should the test never get there), so that the
// test acts while the copy is surely running.
const std::string kGatedCopy =
    "i=0\nwhile [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done\n"
    "echo \"$@\" >>copy.log\necho \"copydquv: backup/quv-$1$2-test.tar.gz\"\n";
const std::string kNotSaved = "Данные месяца не сохранены";

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A user that a directory made read-only keeps out: this process's own user
// when it is not root (-1, nothing to switch), else "nobody" when this process
// can become that user. -2 when there is none.
int user_kept_out() {
  if (geteuid() != 0) return -1;
  constexpr int kNobody = 65534;
  const pid_t child = fork();
  if (child == 0) _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() != 0 ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kNobody : -2;
}

class QuvOnTerminal : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    work = fs::path(dir_) / "work";
    bin = fs::path(dir_) / "bin";
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", work.string()), 0);
    fs::create_directories(bin);
    fs::copy_file(QUV_PROGRAM, bin / "quv");
    // The copy command next to the program records its arguments and
    // names its archive as the kit's command does.
    copy_command("echo \"$@\" >>copy.log\necho \"copydquv: backup/quv-$1$2-test.tar.gz\"\n");
    program = (bin / "quv").string();
  }
  void copy_command(const std::string& body) {
    std::ofstream(bin / "copydquv") << "#!/bin/sh\n" << body;
    fs::permissions(bin / "copydquv", fs::perms::owner_all);
  }
  fs::path work, bin;
  std::string program;
};

TEST_F(QuvOnTerminal, StartsInTheMenuAndEndsWithShiftF10) {
  ProgramOnPty quv(program, work.string());
  ASSERT_GT(quv.pid, 0);
  ASSERT_TRUE(quv.read_until(kStartMark)) << quv.out;
  ASSERT_TRUE(quv.read_until("Кадры и графики работы")) << quv.out;
  quv.type(kShiftF10);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 0) << quv.out;
  EXPECT_EQ(quv.out.substr(quv.out.size() - 8), "\x1b[?1049l");  // the terminal given back
  const fixture::Contents grafru = fixture::read_dbf((work / "grafru.dbf").string());
  ASSERT_EQ(grafru.records.size(), 1u);
  EXPECT_EQ(grafru.records[0].values[0], "  ");
}

TEST_F(QuvOnTerminal, TerminationClosesTheTablesAndGivesTheTerminalBack) {
  ProgramOnPty quv(program, work.string());
  ASSERT_GT(quv.pid, 0);
  ASSERT_TRUE(quv.read_until("Кадры и графики работы")) << quv.out;
  kill(quv.pid, SIGTERM);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 128 + SIGTERM);
  EXPECT_EQ(quv.out.substr(quv.out.size() - 8), "\x1b[?1049l");
  // Not a normal end: grafru keeps the period it was started with.
  const fixture::Contents grafru = fixture::read_dbf((work / "grafru.dbf").string());
  ASSERT_EQ(grafru.records.size(), 1u);
  EXPECT_EQ(grafru.records[0].values[0], "11");
}

TEST_F(QuvOnTerminal, SavingTheMonthComesBackOnTheSamePageAndLine) {
  ProgramOnPty quv(program, work.string());
  ASSERT_GT(quv.pid, 0);
  ASSERT_TRUE(quv.read_until(kStartMark)) << quv.out;
  // Line 9 of MAIN, "Сервис"; its line 1 saves the month.
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += kDown;
  // While the copy runs a box says so; then a message names the archive.
  copy_command(kGatedCopy);
  quv.type(keys + "\r\r");
  ASSERT_TRUE(quv.read_until(kSaving)) << quv.out;
  EXPECT_FALSE(fs::exists(work / "copy.log")) << "the box is up while the copy runs";
  std::ofstream(work / "go").close();
  ASSERT_TRUE(quv.read_until(kSaved)) << quv.out;
  ASSERT_TRUE(quv.read_until("backup/quv-1126-test.tar.gz")) << quv.out;
  EXPECT_EQ(count_of(quv.out, kStartMark), 1);
  quv.type(" ");
  ASSERT_TRUE(quv.read_until(kStartMark, 2)) << quv.out;
  EXPECT_EQ(file_text(work / "tmp_dos.bat"), "@echo off\r\ncall copydquv 11 26\r\n" + program + " MAIN*SERV 9*1\r\n");
  EXPECT_EQ(file_text(work / "copy.log"), "11 26\n");
  // The restarted program stands on that line again: Enter saves once more.
  quv.type("\r");
  ASSERT_TRUE(quv.read_until(kSaved, 2)) << quv.out;
  quv.type(" ");
  ASSERT_TRUE(quv.read_until(kStartMark, 3)) << quv.out;
  EXPECT_EQ(file_text(work / "copy.log"), "11 26\n11 26\n");
  quv.type(kShiftF10);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 0) << quv.out;
}

TEST_F(QuvOnTerminal, AFailedSaveSaysSoAndLeavesNoPartialArchive) {
  struct Case {
    const char* body;  // of the copy command; null: there is none
    const char* reason;
  } cases[] = {
      // A full disk: the archive is cut short and the command fails.
      {"mkdir -p backup\necho part >backup/quv-1126-test.tar.gz.part\necho 'tar: No space left on device' >&2\nexit 2\n",
       "copydquv: код завершения 2"},
      // Killed half-way: its own clean-up never ran.
      {"mkdir -p backup\necho part >backup/quv-1126-test.tar.gz.part\nkill -9 $$\n", "copydquv: код завершения 137"},
      {nullptr, "copydquv: не найдена"},
  };
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += kDown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    if (c.body) copy_command(c.body);
    else fs::remove(bin / "copydquv");
    ProgramOnPty quv(program, work.string());
    ASSERT_GT(quv.pid, 0);
    ASSERT_TRUE(quv.read_until(kStartMark)) << quv.out;
    quv.type(keys + "\r\r");
    ASSERT_TRUE(quv.read_until(kNotSaved)) << quv.out;
    ASSERT_TRUE(quv.read_until(c.reason)) << quv.out;
    EXPECT_FALSE(fs::exists(work / "backup/quv-1126-test.tar.gz.part"));
    EXPECT_EQ(quv.out.find(kSaved), std::string::npos);
    quv.type(" ");
    ASSERT_TRUE(quv.read_until(kStartMark, 2)) << quv.out;
    quv.type(kShiftF10);
    quv.read_until("");
    EXPECT_EQ(quv.wait(), 0) << quv.out;
  }
}

TEST_F(QuvOnTerminal, TerminationDuringTheCopyEndsTheProgramAfterIt) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    fs::remove(work / "copy.log");
    fs::remove(work / "go");
    copy_command(kGatedCopy);
    ProgramOnPty quv(program, work.string());
    ASSERT_GT(quv.pid, 0);
    ASSERT_TRUE(quv.read_until(kStartMark)) << quv.out;
    std::string keys;
    for (int i = 0; i < 8; ++i) keys += kDown;
    quv.type(keys + "\r\r");
    ASSERT_TRUE(quv.read_until(kSaving)) << quv.out;
    kill(quv.pid, sig);
    std::ofstream(work / "go").close();
    quv.read_until("");
    EXPECT_EQ(quv.wait(), 128 + sig) << quv.out;
    EXPECT_EQ(file_text(work / "copy.log"), "11 26\n") << "the copy ran to its end";
    EXPECT_EQ(count_of(quv.out, kStartMark), 1) << "not started again";
    EXPECT_EQ(quv.out.substr(quv.out.size() - 8), "\x1b[?1049l");  // the terminal given back
  }
}

TEST_F(QuvOnTerminal, RefusesADirectoryThatAnotherProgramHolds) {
  ASSERT_EQ(platform::lock_working_directory(work.string()), 0);
  const std::string before = file_text(work / "grafru.dbf");
  ProgramOnPty quv(program, work.string());
  ASSERT_GT(quv.pid, 0);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 1);
  EXPECT_NE(quv.out.find("уже работает другая программа"), std::string::npos) << quv.out;
  EXPECT_EQ(file_text(work / "grafru.dbf"), before);
}

TEST_F(QuvOnTerminal, KeysTypedUnderTheSmallWindowNoticeAreThrownAway) {
  ProgramOnPty quv(program, work.string());
  ASSERT_GT(quv.pid, 0);
  ASSERT_TRUE(quv.read_until("Кадры и графики работы")) << quv.out;
  quv.resize(60, 20);
  ASSERT_TRUE(quv.read_until("сейчас 60x20.")) << quv.out;
  // Down Down Enter would open the third line's page, unseen.
  quv.type(kDown + kDown + "\r");
  usleep(300 * 1000);
  quv.resize(70, 24);
  ASSERT_TRUE(quv.read_until("сейчас 70x24.")) << quv.out;
  // The keys are read at the latest right after that notice was drawn.
  usleep(300 * 1000);
  const std::size_t shown = quv.out.size();
  quv.resize(80, 25);
  ASSERT_TRUE(quv.read_until("\x1b[2J", count_of(quv.out, "\x1b[2J") + 1)) << quv.out;  // the redraw
  // The menu still stands on its first line of MAIN: line 9, "Сервис", and
  // its line 1 save the month.
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += kDown;
  // The period box, drawn again by the redraw, is drawn once more by the
  // restart after the copy.
  quv.type(keys + "\r\r");
  ASSERT_TRUE(quv.read_until(kSaved)) << quv.out.substr(shown);
  const int starts = count_of(quv.out, kStartMark);
  quv.type(" ");
  ASSERT_TRUE(quv.read_until(kStartMark, starts + 1)) << quv.out.substr(shown);
  EXPECT_EQ(file_text(work / "copy.log"), "11 26\n");
  EXPECT_EQ(quv.out.find("Расчётный лист работника"), std::string::npos) << "the third line's page was opened";
  quv.type(kShiftF10);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 0) << quv.out.substr(shown);
}

TEST_F(QuvOnTerminal, ALockFileThatCannotBeMadeIsReportedWithItsCause) {
  const int uid = user_kept_out();
  if (uid == -2) GTEST_SKIP() << "runs as root and cannot switch to a user that a read-only directory keeps out";
  struct Case {
    bool lock_file_there;  // a read-only quv.lck, else a read-only directory without one
    const char* line;
  } cases[] = {
      {false, "quv: не удаётся создать файл блокировки рабочего каталога quv.lck: Доступ запрещен."},
      {true, "quv: не удаётся открыть файл блокировки рабочего каталога quv.lck: Доступ запрещен."},
  };
  for (const Case& c : cases) {
    if (c.lock_file_there) {
      std::ofstream(work / "quv.lck").put('\0');
      fs::permissions(work / "quv.lck", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    if (uid >= 0) {
      for (const auto& e : fs::recursive_directory_iterator(work)) ASSERT_EQ(chown(e.path().c_str(), uid, uid), 0);
      ASSERT_EQ(chown(work.c_str(), uid, uid), 0);
    }
    if (!c.lock_file_there) fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    ProgramOnPty quv(program, work.string(), uid);
    ASSERT_GT(quv.pid, 0);
    quv.read_until("");
    EXPECT_EQ(quv.wait(), 1) << quv.out;
    EXPECT_NE(quv.out.find(c.line), std::string::npos) << quv.out;
    EXPECT_EQ(quv.out.find("уже работает"), std::string::npos) << quv.out;
    EXPECT_EQ(fs::exists(work / "quv.lck"), c.lock_file_there);
    fs::permissions(work, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
}

TEST_F(QuvOnTerminal, ADirectoryWithoutTheControlTablesIsRefusedAndLeftEmpty) {
  const fs::path empty = fs::path(dir_) / "empty";
  fs::create_directories(empty);
  ProgramOnPty quv(program, empty.string());
  ASSERT_GT(quv.pid, 0);
  quv.read_until("");
  EXPECT_EQ(quv.wait(), 1) << quv.out;
  EXPECT_NE(quv.out.find("quv: каталог не является рабочим каталогом системы: в нём нет grafru.dbf.\r\n"),
            std::string::npos)
      << quv.out;
  EXPECT_TRUE(fs::is_empty(empty));
}

}  // namespace
