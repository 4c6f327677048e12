// Every record operation through an area with an index open leaves the index
// right: closed, it holds exactly one entry per record of the file, under the
// key the file holds (checked by the outside reader and the validator).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbf_test_util.h"
#include "ntx_test_util.h"
#include "table/dbf.h"

using namespace fixture;
using namespace tabletest;

namespace {

class DbfIndexUpkeep : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fresh();
  }
  // Four records, the third deleted.
  void fresh() {
    auto recs = people(4);
    recs[2].deleted = true;
    write_dbf("t.dbf", people_fields(), recs);
  }
};

TEST_F(DbfIndexUpkeep, EveryRecordOperationKeepsTheIndexRight) {
  struct Case {
    const char* name;
    void (*op)();
  } cases[] = {
      {"write of a key", [] { Dbfgoto(2), Putfld("tab_n", 0, "9"), Dbfwrite(); }},
      {"write of another field", [] { Dbfgoto(1), Putfld("fam", 0, "Petrov"), Dbfwrite(); }},
      {"append", [] { Putfld("tab_n", 0, "0"), Dbfappend(); }},
      {"delete", [] { Dbfgoto(4), Dbfdel(); }},
      {"insert", [] { Putfld("tab_n", 0, "7"), Dbfinsert(2); }},
      {"pack", Dbfpack},
      {"zap", [] { Dbfzap(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    std::filesystem::remove("t.ntx");
    Dbfuse("t", "t", "tab_n", 0);
    c.op();
    Dbf_closeall();
    const std::vector<std::string> numbers = tab_numbers("t.dbf");
    ntx_check::Expect e;
    e.allow_empty_pages = true;
    e.key_of = [&numbers](std::int32_t n) {
      return ntxtest::zero_filled(std::stol(numbers[static_cast<std::size_t>(n - 1)]), 5);
    };
    ntxtest::expect_valid("t.ntx", static_cast<std::int32_t>(numbers.size()), e);
  }
}

TEST_F(DbfIndexUpkeep, WithoutAnIndexNoIndexFileIsMade) {
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfgoto(2);
  Putfld("tab_n", 0, "9");
  Dbfwrite();
  Dbfappend();
  Dbfinsert(1);
  Dbfpack();
  Dbf_closeall();
  EXPECT_FALSE(std::filesystem::exists("t.ntx"));
  EXPECT_EQ(tab_numbers("t.dbf"), (std::vector<std::string>{"9", "1", "9", "4", "9"}));
}

}  // namespace
