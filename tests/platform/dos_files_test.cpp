// DOS paths, listings, error numbers and checked transfers over host files.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/fexist.h"
#include "tests/support/dbf_fixture.h"

using namespace platform;
using fixture::file_bytes;
using fixture::put_file;

namespace {

// Lays out a small tree in a temporary directory before each test. The tests use relative paths,
// so they depend on the base SetUp having made that directory the working one.
class DosFiles : public fixture::TempDirTest {
 protected:
  // The names mix cases on purpose: an upper-case file under upper-case directories and a
  // lower-case one at the top. The directory dir.dbf matches "*.dbf", so a listing that forgets to
  // check the file type picks it up.
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories("SPRAV/0126");
    put_file("SPRAV/0126/S_IUD.DBF", "x");
    put_file("kart1.dbf", "k");
    std::filesystem::create_directories("dir.dbf");
  }
};

TEST_F(DosFiles, ResolvesDosPathsIgnoringCase) {
  struct Case {
    const char* dos;
    bool for_create;
    int rc;
    const char* host;
  };
  // Doubled and mixed separators collapse to one slash, while "." and ".." stay in the result:
  // ".\sprav\..\KART1.dbf" gives "./SPRAV/../kart1.dbf". A new name still returns kDosFileNotFound
  // when it is meant for creation, but the host path is then filled in, with the existing
  // directories in their real case and the new last part in lower case. A missing directory or a
  // drive letter gives kDosPathNotFound.
  const Case cases[] = {
      {"kart1.dbf", false, 0, "kart1.dbf"},
      {"KART1.DBF", false, 0, "kart1.dbf"},
      {"sprav\\0126\\s_iud.dbf", false, 0, "SPRAV/0126/S_IUD.DBF"},
      {"sprav\\0126\\\\s_iud.dbf", false, 0, "SPRAV/0126/S_IUD.DBF"},
      {"Sprav\\\\0126/S_iud.dbf", false, 0, "SPRAV/0126/S_IUD.DBF"},
      {".\\sprav\\..\\KART1.dbf", false, 0, "./SPRAV/../kart1.dbf"},
      {"sprav\\0126\\NEW.DBF", false, kDosFileNotFound, ""},
      {"sprav\\0126\\NEW.DBF", true, kDosFileNotFound, "SPRAV/0126/new.dbf"},
      {"nodir\\x.dbf", true, kDosPathNotFound, ""},
      {"C:\\kart1.dbf", false, kDosPathNotFound, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dos);
    std::string host;
    EXPECT_EQ(resolve_dos_path(k.dos, k.for_create, host), k.rc);
    // After a failed lookup that is not for creation the content of host is left unchecked; for
    // creation it counts even on failure, and must be empty when the directory is missing.
    if (k.rc == 0 || k.for_create) {
      EXPECT_EQ(host, k.host);
    }
  }
}

TEST_F(DosFiles, ListsOrdinaryFilesByWildcardIgnoringCase) {
  put_file("kart2.DBF", "");
  put_file("kart10.dbf", "");
  put_file("other.txt", "");
  put_file("kart3", "");
  // The order is by byte value, so "kart1.dbf" comes before "kart10.dbf" ('.' is below '0') and
  // both before "kart2.DBF".
  EXPECT_EQ(find_files("*.dbf"), (std::vector<std::string>{"kart1.dbf", "kart10.dbf", "kart2.DBF"}));
  // As in DOS, ".*" also matches a name with no extension, so kart3 is listed. "?" stands for one
  // character, which leaves kart10 out.
  EXPECT_EQ(find_files("KART?.*"), (std::vector<std::string>{"kart1.dbf", "kart2.DBF", "kart3"}));
  // Here the extension must begin with "d", so kart3 drops out again.
  EXPECT_EQ(find_files("kart?.d*"), (std::vector<std::string>{"kart1.dbf", "kart2.DBF"}));
  // Results are bare names without the directory; a caller that opens them has to put the path
  // back in front.
  EXPECT_EQ(find_files("sprav\\0126\\*"), (std::vector<std::string>{"S_IUD.DBF"}));
  EXPECT_TRUE(find_files("nodir\\*").empty());
  EXPECT_EQ(fexist("Kart1.Dbf"), 1);
  EXPECT_EQ(fexist("sprav\\\\0126\\s_*.dbf"), 1);
  EXPECT_EQ(fexist("dir.dbf"), 0);  // a directory is no file
  EXPECT_EQ(fexist("sprav"), 0);
  EXPECT_EQ(fexist("none.dbf"), 0);
}

TEST(DosErrors, MapsErrnoToDosNumbers) {
  // Several errno values share one DOS number: EACCES, EPERM and EROFS all become 5. A full disk
  // and an I/O error both end as the general failure.
  const std::pair<int, int> cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5}, {EPERM, 5},
                                       {EROFS, 5},  {EBADF, 6},   {ENOMEM, 8}, {ENOSPC, kDosGeneralFailure},
                                       {EIO, kDosGeneralFailure}};
  for (auto [err, dos] : cases) EXPECT_EQ(dos_error_from_errno(err), dos) << err;
}

TEST_F(DosFiles, NewFilesGetLowerCaseNamesAndExistingOnesKeepTheirs) {
  int h;
  ASSERT_EQ(create_file("SPRAV\\NEW.TXT", h), 0);
  // write_text puts a CR before each LF without looking at what precedes it, so "b\r\n" becomes
  // "b\r\r\n". The 0x1A byte passes through unchanged, and the six bytes given become eight.
  ASSERT_EQ(write_text(h, "a\nb\r\n\x1A"), 0);
  ASSERT_EQ(close_file(h), 0);
  EXPECT_EQ(file_bytes("SPRAV/new.txt"), "a\r\nb\r\r\n\x1A");
  ASSERT_EQ(create_file("sprav\\0126\\s_iud.dbf", h), 0);  // truncates the upper-case one
  close_file(h);
  EXPECT_EQ(file_bytes("SPRAV/0126/S_IUD.DBF"), "");
  EXPECT_FALSE(std::filesystem::exists("SPRAV/0126/s_iud.dbf"));
  EXPECT_EQ(open_file("missing.dbf", OpenMode::read_write, h), kDosFileNotFound);
  // A failed open sets the handle to -1, so the number left from the file closed above cannot be
  // used by mistake.
  EXPECT_EQ(h, -1);
}

TEST_F(DosFiles, DirectoriesRenamesDeletesAndCopies) {
  EXPECT_EQ(make_dir("0226"), 0);
  EXPECT_TRUE(std::filesystem::is_directory("0226"));
  // Making a directory that exists already is an error, not a silent success.
  EXPECT_EQ(make_dir("0226"), kDosAccessDenied);
  EXPECT_EQ(copy_file("KART1.DBF", "0226\\KART1.DBF"), 0);
  EXPECT_EQ(file_bytes("0226/kart1.dbf"), "k");
  // A missing source is reported as a missing file, and a missing target directory as a missing
  // path. Neither failure may leave a partial copy; the emptiness check at the end would find
  // x.dbf.
  EXPECT_EQ(copy_file("none.dbf", "0226\\x.dbf"), kDosFileNotFound);
  EXPECT_EQ(copy_file("kart1.dbf", "nodir\\x.dbf"), kDosPathNotFound);
  // The host's own rename would replace the target without a word, so the refusal has to come from
  // rename_file.
  EXPECT_EQ(rename_file("0226\\kart1.dbf", "kart1.dbf"), kDosAccessDenied);  // target exists
  EXPECT_EQ(rename_file("0226\\KART1.dbf", "0226\\old.dbf"), 0);
  EXPECT_EQ(delete_file("0226\\OLD.DBF"), 0);
  EXPECT_EQ(delete_file("0226\\OLD.DBF"), kDosFileNotFound);
  // Nothing but what was asked for is left in the directory.
  EXPECT_TRUE(std::filesystem::is_empty("0226"));
}

// Only temporaries of the file itself go: the file's name, six letters or
// digits and ".tmp"; nothing else that looks alike, and no link.
TEST_F(DosFiles, TemporariesLeftBesideAFileAreRemoved) {
  struct Case {
    const char* name;
    bool removed;
  } cases[] = {
      {"t.dbf.a1b2c3.tmp", true},  {"t.dbf.zzzzzz.tmp", true},   {"t.dbf.A1B2C3.tmp", false},
      {"t.dbf.a1b2c.tmp", false},  {"t.dbfx.a1b2c3.tmp", false}, {"u.dbf.a1b2c3.tmp", false},
      {"t.dbf.a1b2c3.tm", false},  {"t.dbf", false},
  };
  // The near misses each break one part of the pattern: capitals in the six characters, five
  // instead of six, another base name, or a cut ending.
  for (const Case& c : cases) put_file(c.name, "x");
  // The link's name fits the pattern fully, so it survives just because it is a link.
  std::filesystem::create_symlink("t.dbf", "t.dbf.l1n2k3.tmp");
  // Two of the names qualify, a1b2c3 and zzzzzz, and the count returned must agree with what has
  // gone from the directory.
  EXPECT_EQ(remove_temps_beside(dir_ + "/t.dbf"), 2);
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_symlink("t.dbf.l1n2k3.tmp"));
}

// A read from a pipe returns what has arrived so far, perhaps 3 bytes of the 150 asked for, so
// read_file has to go on until the buffer is full or the input ends.
TEST_F(DosFiles, ReadsLoopOverShortTransfers) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    for (int i = 0; i < 50; ++i) {
      const char piece[3] = {'a', 'b', 'c'};
      // The child leaves through _exit, so it does not go on to run the rest of the test program
      // as a second copy.
      if (write(fds[1], piece, 3) != 3) _exit(1);
    }
    _exit(0);
  }
  // The parent must drop its own write end. While it stays open the pipe has no end of file, and
  // the second read below would wait for ever.
  close(fds[1]);
  char buf[150];
  std::size_t got = 0;
  EXPECT_EQ(read_file(fds[0], buf, sizeof buf, got), 0);
  EXPECT_EQ(got, sizeof buf);
  // End of input is a success with zero bytes, not an error, so callers have to look at got.
  EXPECT_EQ(read_file(fds[0], buf, sizeof buf, got), 0);
  EXPECT_EQ(got, 0u);
  close(fds[0]);
  int status;
  waitpid(child, &status, 0);
}

TEST_F(DosFiles, FailuresAreReportedNotTakenForSuccess) {
  int h;
  ASSERT_EQ(open_file("kart1.dbf", OpenMode::read, h), 0);
  EXPECT_NE(write_file(h, "x", 1), 0);  // opened for reading only
  close_file(h);
  // The descriptor number is free by now. This holds as long as nothing opens another file in
  // between, since the number would be handed out again.
  EXPECT_EQ(close_file(h), kDosBadHandle);
  std::size_t got;
  char c;
  EXPECT_EQ(read_file(h, &c, 1, got), kDosBadHandle);
}

// How many descriptors of the process are open on the lock file.
int lock_descriptors() {
  struct stat want;
  if (stat("quv.lck", &want) != 0) return 0;
  int count = 0;
  // The entries are links to the open files, and stat follows them. Comparing device and inode
  // finds the lock file whatever path it was opened by.
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    struct stat st;
    if (stat(e.path().c_str(), &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino) ++count;
  }
  return count;
}

TEST_F(DosFiles, WorkingDirectoryLockRefusesASecondProcess) {
  ASSERT_EQ(lock_working_directory(""), 0);
  EXPECT_EQ(lock_working_directory(""), 0);  // the same process again, as after an exec
  EXPECT_EQ(lock_descriptors(), 1);          // on the descriptor it holds already
  const pid_t child = fork();
  // The child inherits the parent's descriptors through fork and must still be refused, so the
  // lock has to count per process. Its exit code carries the answer, because a failed expectation
  // in the child would not reach the parent's results.
  if (child == 0) _exit(lock_working_directory("") == kDosLockViolation ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Run in the program that took over by exec (see below): before it takes
// the lock again, another process is already refused; then it takes it.
TEST(DosLockAfterExec, TakenAgainByTheNewProgram) {
  // In a normal run the variable is unset and the test is skipped. Otherwise the _exit at the end
  // would stop the whole test program.
  if (!std::getenv("QUV_LOCK_AFTER_EXEC")) GTEST_SKIP() << "only run by the exec test";
  const pid_t other = fork();
  if (other == 0) _exit(lock_working_directory("") == kDosLockViolation ? 0 : 1);
  int status = 0;
  waitpid(other, &status, 0);
  // The codes add up so that their sum names the failed steps: 20 when the other process was not
  // refused, 10 when the lock was not retaken, 40 when the descriptor count is wrong. For example,
  // 50 means 10 and 40.
  int code = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 20;
  if (lock_working_directory("") != 0) code += 10;
  if (lock_descriptors() != 1) code += 40;
  _exit(code);
}

TEST_F(DosFiles, WorkingDirectoryLockPassesOnAcrossExec) {
  // The exec happens in a child so that the test runner itself is not replaced.
  const pid_t child = fork();
  if (child == 0) {
    if (lock_working_directory("") != 0) _exit(2);
    // The environment and the working directory both survive execv, so the new program sees the
    // variable and finds the same lock file.
    setenv("QUV_LOCK_AFTER_EXEC", "1", 1);
    const char* argv[] = {"test_platform", "--gtest_filter=DosLockAfterExec.TakenAgainByTheNewProgram", nullptr};
    execv("/proc/self/exe", const_cast<char* const*>(argv));
    // Reached when execv fails, since on success it does not return.
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
