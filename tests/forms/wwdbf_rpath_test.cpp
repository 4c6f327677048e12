// The engine's directories from rpath: trimmed, "\" added, Sprav only when
// the table has it, nothing without the file; the area current before stays
// current, also when it holds a table of the same name.
#include "forms/wwdbf_rpath.h"

#include <gtest/gtest.h>

#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;

class Rpath : public fixture::TempDirTest {};

const std::vector<FieldSpec> kFour = {{"ROOT", 'C', 20, 0, ""}, {"FORM", 'C', 20, 0, ""}, {"BASE", 'C', 20, 0, ""}, {"SPRAV", 'C', 20, 0, ""}};

TEST_F(Rpath, DirectoriesTrimmedAndEnded) {
  fixture::write_dbf("rpath.dbf", kFour,
                     {{false, {"  c:\\quv   ", "form\\", "", " sprav\\ "}}, {false, {"x", "y", "z", "w"}}});
  const RpathDirs d = read_rpath();
  EXPECT_EQ(d.root, "c:\\quv\\");
  EXPECT_EQ(d.form, "form\\\\");  // a doubled separator counts as one where a path is opened
  EXPECT_EQ(d.base, "");
  EXPECT_EQ(d.ref, "sprav\\\\");
  EXPECT_EQ(cur_area, nullptr);  // nothing was open before, nothing is open after
}

TEST_F(Rpath, WithoutSpravOrWithoutTheFile) {
  EXPECT_EQ(read_rpath().form, "");
  fixture::write_dbf("rpath.dbf", {{"ROOT", 'C', 5, 0, ""}, {"FORM", 'C', 5, 0, ""}, {"BASE", 'C', 5, 0, ""}},
                     {{false, {"r", "f", "b"}}});
  const RpathDirs d = read_rpath();
  EXPECT_EQ(d.root + d.form + d.base, "r\\f\\b\\");
  EXPECT_EQ(d.ref, "");
}

TEST_F(Rpath, TheCurrentAreaStaysCurrentEvenWhenRpathIsOpenElsewhere) {
  fixture::write_dbf("rpath.dbf", kFour, {{false, {"", "f", "", ""}}, {false, {"", "g", "", ""}}});
  Dbfuse("rpath", nullptr, nullptr, 0);
  Dbfgo(2);
  T_obl* outer = cur_area;
  EXPECT_EQ(read_rpath().form, "f\\");
  EXPECT_EQ(cur_area, outer);
  EXPECT_EQ(Dbfrecno(), 2);
  EXPECT_EQ(std::string(Getfld("Form", 0)).substr(0, 1), "g");
  Dbf_close(nullptr);
}

}  // namespace
