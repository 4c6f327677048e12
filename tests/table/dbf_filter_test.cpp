// Which records a filter lets through.
#include <gtest/gtest.h>

#include "base/cp866.h"
#include "dbf_test_util.h"
#include "table/dbf.h"

using namespace fixture;

namespace {

class DbfFilter : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // kod N 5, Fam C 12, Porz N 1, Pper N 1
    std::vector<Record> recs = {
        {false, {"   54", "ИВАНОВ"_cp, "0", "1"}},
        {false, {"54.00", std::string(" ") + "ИВАНОВ"_cp, "0", "0"}},
        {false, {"   12", "Иванова"_cp, "2", "0"}},
        {false, {"   -3", "Петров"_cp, "2", "1"}},
        {true, {"   54", "ИВАНОВ"_cp, "0", "1"}},
        {false, {"", "", "1", "1"}},
    };
    write_dbf("f.dbf", {{"KOD", 'N', 5, 0, ""}, {"FAM", 'C', 12, 0, ""}, {"PORZ", 'N', 1, 0, ""},
                        {"PPER", 'N', 1, 0, ""}},
              recs);
    Dbfuse("f", nullptr, nullptr, 0);
  }
  // Record numbers that are visible under the filter.
  std::vector<int> visible(const char* filter) {
    Dbffilter(filter);
    std::vector<int> out;
    for (int n = 1; n <= Dbflastrec(); ++n) {
      Dbfgo(n);
      if (Dbfvisible()) out.push_back(n);
    }
    return out;
  }
};

TEST_F(DbfFilter, PassesTheRecordsTheConditionsName) {
  struct Case {
    std::string filter;
    std::vector<int> records;
  };
  const Case cases[] = {
      {"", {1, 2, 3, 4, 6}},
      {"kod=54", {1, 2}},                    // numeric equality on an "N" field
      {"KOD != 54", {3, 4, 6}},              // blanks stay in name and value, both forgiving them
      {"kod!=54", {3, 4, 6}},
      {"kod>0", {1, 2, 3}},
      {"kod<0", {4}},
      {"kod>=12&kod<=12", {3}},
      {"Fam=иванов"_cp, {1}},                // text: case and trailing blanks ignored, not leading ones
      {"Fam{ван"_cp, {1, 2, 3}},             // contains, in any case
      {"fam{", {}},                          // an empty text is never found
      {"RECNO>3", {4, 6}},
      {"recno<=2", {1, 2}},
      {"Porz=0&Pper=1|Porz=2", {1, 3, 4}},
      {"  porz=1  ", {6}},
      {"xyz=1", {1, 2, 3, 4, 6}},            // no such field: nothing changes
      {"porz", {1, 2, 3, 4, 6}},             // no operator: nothing changes
      {"porz=9|xyz=1", {}},                  // the failed result carries into the next alternative
      {"xyz=1|porz=9", {1, 2, 3, 4, 6}},     // the first alternative already passed
      {"*anything", {1, 2, 3, 4, 6}},        // the program's hook decides: it lets all through
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.filter);
    EXPECT_EQ(visible(k.filter.c_str()), k.records);
  }
}

TEST_F(DbfFilter, OperatorScanAndAlternativeCount) {
  EXPECT_EQ(Dbffilter("a=>5|b=1|"), 2);
  EXPECT_EQ(cur_db->filter[0], "a=>5");  // name a, operator "=", value ">5"
  EXPECT_EQ(Dbffilter(nullptr), 0);
  EXPECT_TRUE(cur_db->filter.empty());
  EXPECT_EQ(Dbffiltok(), 1);
}

TEST_F(DbfFilter, DeletedRecordsAreNeverVisibleAndTestsLeaveTheFieldGlobals) {
  Dbffilter("kod=54");
  Dbfgo(5);
  EXPECT_EQ(Dbffiltok(), 1);
  EXPECT_EQ(Dbfvisible(), 0);
  Getfld("fam", 0);
  Dbfgo(1);
  Dbfvisible();
  EXPECT_EQ(db_ftype, 'C');
  EXPECT_EQ(db_fwidth, 12);
}

TEST_F(DbfFilter, OpeningGoesToTheFirstVisibleRecord) {
  Dbf_close(nullptr);
  write_dbf("d.dbf", tabletest::people_fields(),
            {{true, {"1", "a", "1"}}, {true, {"2", "b", "2"}}, {false, {"3", "c", "3"}}});
  Dbfuse("d", nullptr, nullptr, 0);
  EXPECT_EQ(Dbfrecno(), 3);
  EXPECT_EQ(Dbfeof(), 0);
  write_dbf("e.dbf", tabletest::people_fields(), {{true, {"1", "a", "1"}}, {true, {"2", "b", "2"}}});
  Dbfuse("e", nullptr, nullptr, 0);
  EXPECT_EQ(Dbfrecno(), 1);  // nothing visible: the first record, at the end
  EXPECT_EQ(Dbfeof(), 1);
}

}  // namespace
