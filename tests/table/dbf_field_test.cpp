// Field values by name and number, the structure lists and field groups.
#include <gtest/gtest.h>

#include "base/cp866.h"
#include "dbf_test_util.h"
#include "table/dbf.h"
#include "tests/support/fatal_exit.h"

using namespace fixture;
using namespace tabletest;

namespace {

// Exercises access to the current record's fields by name or number, the way a value passes
// through the field buffer to the file, and the lists that describe or carry several fields. SetUp
// writes p.dbf but does not open it: each test calls Dbfuse itself, which lets one of them run
// with no table at all. A successful lookup leaves the field's type, width and decimals in the
// db_f globals, where the next one overwrites them.
class DbfFields : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    write_dbf("p.dbf",
              {{"FIO", 'C', 4, 0, std::string("Фамилия"_cp) + "\r@3x"}, {"TAB_N", 'N', 5, 0, ""}, {"WIDE", 'C', 300, 0, "Текст"_cp},
               {"SUM", 'N', 10, 2, "12345678901234"}},
              {{false, {"Petr", "   42", "w", "      1.50"}}});
  }
};

TEST_F(DbfFields, LookupByNameOrNumberReportsTypeWidthAndDecimals) {
  Dbfuse("p", nullptr, nullptr, 0);
  struct Case {
    const char* name;
    int num;
    char type;
    int width;
    int dec;
  };
  // An empty name leaves the choice to the number, and an empty name with number 0 falls on the
  // first field. Case and trailing blanks in a name do not count.
  const Case cases[] = {{"fio", 0, 'C', 4, 0},   {"FIO   ", 0, 'C', 4, 0}, {"", 0, 'C', 4, 0},
                        {"", 1, 'C', 4, 0},      {"", 3, 'C', 300, 0},     {"Sum", 0, 'N', 10, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + "/" + std::to_string(k.num));
    Getfld(k.name, k.num);
    EXPECT_EQ(db_ftype, k.type);
    EXPECT_EQ(db_fwidth, k.width);
    EXPECT_EQ(db_fdec, k.dec);
  }
  EXPECT_EQ(Fldnum("tab_n"), 2);
  EXPECT_EQ(db_fwidth, 5);
  // An unknown name gives 0 here, while Getfld ends the program on it, so Fldnum can probe for a
  // field.
  EXPECT_EQ(Fldnum("nosuch"), 0);
  EXPECT_EQ(db_fwidth, 5);  // unchanged
}

TEST_F(DbfFields, PutCutsToTheWidthAndPointersFollowEveryRead) {
  write_dbf("q.dbf", {{"FAM", 'C', 4, 0, ""}, {"LONG", 'C', 10, 0, ""}}, {{false, {"aaaa", "b"}}, {false, {"cc", "d"}}});
  Dbfuse("q", nullptr, nullptr, 0);
  char* fam = Getfld("fam", 0);
  EXPECT_STREQ(fam, "aaaa");
  Dbfgo(2);
  // The pointer was taken on record 1 and now shows record 2, padded to the width of 4: the buffer
  // is refilled in place.
  EXPECT_STREQ(fam, "cc  ");
  Putfld("fam", 0, "Иванов"_cp);
  EXPECT_EQ(std::string(fam), std::string("Иванов"_cp).substr(0, 4));
  Putfld("", 2, "Иванов"_cp);
  // In memory the six bytes stand without padding; the four blanks up to width 10 show up in the
  // file after Dbfwrite.
  EXPECT_STREQ(Getfld("long", 0), "Иванов"_cp);
  Dbfwrite();
  EXPECT_EQ(read_dbf("q.dbf").records[1].values[1], std::string("Иванов"_cp) + "    ");
  Dbfblank();
  EXPECT_STREQ(fam, "    ");
}

TEST_F(DbfFields, NoTableOpen) {
  EXPECT_STREQ(Getfld("x", 0), "");
  EXPECT_EQ(Putfld("x", 0, "y"), -1);
  EXPECT_EQ(Fldnum("x"), 0);
  DbStructure s;
  EXPECT_EQ(Dbstruct(s), 0);
  EXPECT_EQ(M_ALEN(s.names), -1);
}

TEST_F(DbfFields, UnknownFieldsAreFatalWithTheirCodes) {
  Dbfuse("p", nullptr, nullptr, 0);
  EXPECT_FILE_FATAL(Getfld("nosuch", 0), "Getfld - Нет поля с указанным именем : nosuch", 4, "p.dbf");
  EXPECT_FILE_FATAL(Getfld("", 5), "Getfld - Нет поля с указанным номером..", 4, "p.dbf");
  EXPECT_FILE_FATAL(Putfld("nosuch", 0, "x"), "Putfld - Нет поля с указанным именем nosuch", 4, "p.dbf");
  // The table has four fields, so 5 and 7 both lie past the end. The code is 4 from Getfld but 6
  // from Putfld.
  EXPECT_FILE_FATAL(Putfld("", 7, "x"), "Putfld - Нет поля с указанным номером...", 6, "p.dbf");
}

TEST_F(DbfFields, StructureLists) {
  Dbfuse("p", nullptr, nullptr, 0);
  DbStructure s;
  ASSERT_EQ(Dbstruct(s), 4);
  EXPECT_EQ(M_ALEN(s.notes), 4);
  EXPECT_EQ(s.names[3], "WIDE");
  EXPECT_EQ(s.types[2], "N");
  // Widths are text right-aligned to 5 characters and decimals to 3; the lists count from 1.
  EXPECT_EQ(s.widths[3], "  300");
  EXPECT_EQ(s.decimals[4], "  2");
  EXPECT_EQ(s.decimals[3], "  0");
  EXPECT_EQ(s.notes[1], "Фамилия"_cp);  // up to the carriage return
  EXPECT_EQ(s.notes[2], "");
  EXPECT_EQ(s.notes[4], "12345678901234");
}

TEST_F(DbfFields, FieldGroupsCopyBetweenTables) {
  write_dbf("dst.dbf", {{"TAB_N", 'N', 5, 0, ""}, {"FIO", 'C', 10, 0, ""}}, {{false, {"", ""}}});
  Dbfuse("p", nullptr, nullptr, 0);
  FieldRefs refs;
  EXPECT_EQ(Getflds(refs, {"fio", "tab_n"}), 2);
  EXPECT_EQ(refs[1], Getfld("fio", 0));
  M_ARRAY saved;
  EXPECT_EQ(Savflds(saved, {"tab_n"}), 2);
  EXPECT_EQ(M_ALEN(saved), 4);
  Dbfuse("dst", nullptr, nullptr, 0);
  Putflds(refs, {"fio", "tab_n"});
  EXPECT_STREQ(Getfld("fio", 0), "Petr");
  // Emptied first, so that the 42 checked below can only come from the saved list.
  Putfld("tab_n", 0, "");
  Putflds(saved, {"tab_n"});
  EXPECT_STREQ(Getfld("tab_n", 0), "   42");
}

}  // namespace
