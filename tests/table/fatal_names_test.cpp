// The engine's fatal ends for a table or an index name the file on the line
// after the message, so that the user knows which file to restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/cp866.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "tests/support/fatal_console.h"
#include "dbf_test_util.h"
#include "ntx_test_util.h"

using namespace fixture;
using namespace tabletest;

namespace {

class FatalNames : public TempDirTest {
 protected:
  void TearDown() override {
    platform::set_file_change_fault(nullptr);
    TempDirTest::TearDown();
  }
};

// An index of "kod" over 20 records, closed in step with its table.
void make_indexed_table() {
  write_dbf("kody.dbf", ntxtest::kod_fields(), ntxtest::kod_records(20, [](int i) { return 21 - i; }));
  Dbfuse("kody", "kody", "kod", 0);
  Dbf_close(nullptr);
}

TEST_F(FatalNames, TheFileIsNamedOnTheLineAfterTheMessage) {
  std::filesystem::create_directories("0126");
  write_dbf("0126/KART1.DBF", people_fields(), people(2));
  std::string bad = dbf_image(people_fields(), people(1));
  bad[8] = 40;  // a header length below one descriptor
  bad[9] = 0;
  put_file("0126/BAD.DBF", bad);  // made on DOS: named as it is on the disk
  make_indexed_table();
  std::string page = file_bytes("kody.ntx");
  page[1024] = '\xFF';  // the root page's item count
  page[1025] = '\xFF';
  put_file("kody.ntx", page);

  struct Case {
    void (*fatal)();
    int status;
    const char* lines;
  } cases[] = {
      {[] { Dbfuse("0126\\none", nullptr, nullptr, 0); }, 2,
       "\nError: Dbfuse - Ошибка открытия файла 0126\\none.dbf.\n0126/none.dbf\nКод завеpшения=2\n"},
      {[] { Dbfuse("0126\\bad", nullptr, nullptr, 0); }, 13,
       "\nError: Dbfuse - Ошибка в заголовке....\n0126/BAD.DBF\nКод завеpшения=13\n"},
      {[] { Dbfuse("kody", "kody", "kod", 0); }, 13,
       "\nError: Ntxuse - Ошибка чтения узла....\nkody.ntx\nКод завеpшения=13\n"},
      {[] {
         Dbfuse("0126\\kart1", nullptr, nullptr, 0);
         cpstruct("nodir\\new");
       },
       4, "\nError: cpstruct - Ошибка создания файла !.\nnodir\\new.dbf\nКод завеpшения=4\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fatal_console(c.fatal, c.status), c.lines);
  }
}

// An index that cannot be built ends the program with the build's own
// failure, the first cause, not with the failed open or the empty header
// that would follow; and no empty index is left to be taken for one.
TEST_F(FatalNames, AFailedBuildIsTheCauseTheUserReads) {
  write_dbf("kody.dbf", ntxtest::kod_fields(), ntxtest::kod_records(20, [](int i) { return 21 - i; }));
  struct Case {
    const char* failing;  // the change that fails
    int code;             // with this DOS error
    bool stale_index;     // an index of another stamp is there to be rebuilt in place
    const char* lines;
  } cases[] = {
      // A full disk.
      {"write", 31, false, "\nError: Ntxbuild - Ошибка записи файла kody.ntx.\nkody.ntx\nКод завеpшения=31\n"},
      {"write", 31, true, "\nError: Ntxbuild - Ошибка записи файла kody.ntx.\nkody.ntx\nКод завеpшения=31\n"},
      {"sync", 31, false, "\nError: Ntxbuild - Ошибка записи файла kody.ntx.\nkody.ntx\nКод завеpшения=31\n"},
      // A read-only directory.
      {"create", 5, false, "\nError: Reindex_init: Ошибка создания файла !.\nkody.ntx\nКод завеpшения=5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.failing) + (c.stale_index ? ", in place" : ""));
    std::filesystem::remove("kody.ntx");
    if (c.stale_index) {
      Dbfuse("kody", "kody", "kod", 0);
      Dbf_close(nullptr);
      std::string bytes = file_bytes("kody.ntx");
      bytes.replace(279, 6, "\x01\x01\x01\x01\x01\x01");  // another table's sync stamp
      put_file("kody.ntx", bytes);
    }
    static const Case* now;
    now = &c;
    EXPECT_EQ(fatal_console(
                  [] {
                    platform::set_file_change_fault(
                        [](const char* what) { return std::string(what) == now->failing ? now->code : 0; });
                    Dbfuse("kody", "kody", "kod", 0);
                  },
                  c.code),
              c.lines);
    // Not there, or never taken for built: the next open builds it again.
    if (std::filesystem::exists("kody.ntx")) {
      EXPECT_TRUE(c.stale_index);
      const ntx_check::Report r = ntx_check::validate("kody.ntx");
      EXPECT_TRUE(r.root == 0 || std::all_of(r.stamp.begin(), r.stamp.end(), [](auto b) { return b == 0; }));
    }
    Dbfuse("kody", "kody", "kod", 0);
    Dbf_close(nullptr);
    ntxtest::expect_valid("kody.ntx", 20);
  }
}

}  // namespace
