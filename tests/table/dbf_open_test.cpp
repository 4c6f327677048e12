// Opening, selecting, closing and copying tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp866.h"
#include "dbf_test_util.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"
#include "table/dbf.h"
#include "tests/support/fatal_exit.h"

using namespace fixture;
using namespace tabletest;

namespace {

// Follows a table's life from Dbfuse to Dbf_close: how a name finds its file, what is read from
// and written to the header, and which area is current after each step. Every open adds an area
// with its own record position and end flag, and cur_area points to the one the other calls work
// on. Closing can move a table from one area to another, so several tests compare area pointers as
// well as names. Tables and headers are built by the fixture helpers and read back from disk after
// closing, because the header is updated at that point.
class DbfOpen : public TempDirTest {};

TEST_F(DbfOpen, NamesWithOrWithoutExtensionOpenTheSameFile) {
  write_dbf("kart1.dbf", people_fields(), people(3));
  // The extension given is dropped, so even "kart1.old" opens kart1.dbf, and the name kept for the
  // area has none.
  for (const char* name : {"kart1.dbf", "kart1", "kart1.old"}) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(Dbfuse(name, nullptr, nullptr, 0), "kart1");
    EXPECT_STREQ(Dbfname(), "kart1");
    EXPECT_EQ(Dbfrecno(), 1);
    EXPECT_EQ(value("Fam"), "F1");
    Dbf_close(nullptr);
  }
  // With no area left the queries still answer, with an empty name and zeros.
  EXPECT_EQ(cur_area, nullptr);
  EXPECT_STREQ(Dbfname(), "");
  EXPECT_EQ(Dbfrecno(), 0);
  EXPECT_EQ(Dbfcount(), 0);
}

TEST_F(DbfOpen, UpperCaseFilesAndDirectoriesMadeOnDosOpen) {
  std::filesystem::create_directories("0126");
  write_dbf("0126/KART1.DBF", people_fields(), people(2));
  // The literal holds two backslashes in a row; both stay in the area's name, yet the file is
  // found.
  Dbfuse("0126\\\\kart1", nullptr, nullptr, 0);
  EXPECT_STREQ(Dbfname(), "0126\\\\kart1");
  EXPECT_EQ(Dbflastrec(), 2);
  // The write marks the table as changed, so closing has to update the header and would reveal a
  // second file if the path were built from the lower-case name.
  Dbfwrite();
  Dbf_close(nullptr);
  // No second file was made beside the upper-case one.
  EXPECT_FALSE(std::filesystem::exists("0126/kart1.dbf"));
}

TEST_F(DbfOpen, DotsInDirectoryNamesDoNotCutTheName) {
  std::filesystem::create_directories("data.old");
  write_dbf("data.old/kart1.dbf", people_fields(), people(1));
  // A dot counts as the start of an extension only after the last separator; cutting at the first
  // dot would leave just "data".
  EXPECT_STREQ(Dbfuse("data.old\\kart1.dbf", nullptr, nullptr, 0), "data.old\\kart1");
}

TEST_F(DbfOpen, CountComesFromTheFileSizeNotTheHeader) {
  Options o;
  o.header_count = 99;
  write_dbf("t.dbf", people_fields(), people(4), o);
  Dbfuse("t", nullptr, nullptr, 0);
  EXPECT_EQ(Dbfcount(), 4);
  EXPECT_EQ(Dbflastrec(), 4);
  Dbf_close(nullptr);
  // Not changed: the header stays as it was.
  EXPECT_EQ(read_dbf("t.dbf").count, 99u);
  Dbfuse("t", nullptr, nullptr, 0);
  // One write is enough to have the count replaced at close: 99 in the header becomes the 4
  // records the file really holds.
  Dbfwrite();
  Dbf_close(nullptr);
  EXPECT_EQ(read_dbf("t.dbf").count, 4u);
}

TEST_F(DbfOpen, FieldWidthsAndDecimals) {
  write_dbf("w.dbf", {{"TEXT", 'C', 300, 0, ""}, {"SUM", 'N', 10, 2, ""}, {"D", 'D', 8, 0, ""}}, {});
  Dbfuse("w", nullptr, nullptr, 0);
  Getfld("text", 0);
  EXPECT_EQ(db_ftype, 'C');
  EXPECT_EQ(db_fwidth, 300);
  EXPECT_EQ(db_fdec, 0);
  Getfld("", 2);
  EXPECT_EQ(db_ftype, 'N');
  EXPECT_EQ(db_fwidth, 10);
  EXPECT_EQ(db_fdec, 2);
  // The fields array counts from 0 while Getfld counts from 1, so this is D, the third field. Its
  // offset is 1 byte for the deletion mark plus 300 plus 10, which makes 311.
  EXPECT_EQ(cur_db->fields[2].offset, 311);
}

TEST_F(DbfOpen, ChangedTableGetsDateStampAndPhysicalCountAtClose) {
  write_dbf("t.dbf", people_fields(), people(5));
  platform::set_local_time_source([] {
    platform::LocalTime t;
    t.year = 2026, t.month = 3, t.day = 5, t.hour = 14, t.minute = 37, t.second = 52;
    return t;
  });
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfgoto(2);
  Dbfdel();  // lowers the count in memory, not the records in the file
  EXPECT_EQ(Dbfcount(), 4);
  // Must come before the time source is reset, because the stamp is taken during the close.
  Dbf_close(nullptr);
  platform::set_local_time_source(nullptr);
  const std::string h = file_bytes("t.dbf");
  // The year is stored as its last two digits, 26 for 2026.
  EXPECT_EQ(h[1], 26);
  EXPECT_EQ(h[2], 3);
  EXPECT_EQ(h[3], 5);
  EXPECT_EQ(h[12], 37);
  EXPECT_EQ(h[13], 52);
  EXPECT_EQ(h[14], 14);  // the hour, so that another hour never looks the same
  // Deleting only marks a record, so the header gets the 5 records in the file and not the 4
  // counted in memory.
  EXPECT_EQ(read_dbf("t.dbf").count, 5u);
  // The stamp keeps the order of the header bytes: year, month, day, then minute, second and hour,
  // with a zero at the end.
  const std::array<unsigned char, 7> stamp = {26, 3, 5, 37, 52, 14, 0};
  EXPECT_EQ(sync_stamp, stamp);
}

TEST_F(DbfOpen, ClosingTheFirstAreaMovesTheNextIntoIt) {
  for (const char* n : {"a.dbf", "b.dbf", "c.dbf"}) write_dbf(n, people_fields(), people(1));
  Dbfuse("a", nullptr, nullptr, 0);
  T_obl* first = cur_area;
  Dbfuse("b", nullptr, nullptr, 0);
  Dbfuse("c", nullptr, nullptr, 0);
  EXPECT_EQ(Dbf_close("a"), 0);
  // The area at this address now holds b, and it became current although c was current before the
  // close. A pointer kept to b's former area must not be used after this.
  EXPECT_EQ(cur_area, first);
  EXPECT_STREQ(Dbfname(), "b");
  // The name is matched without regard to case or extension, and closing an area that is not
  // current leaves the current one alone.
  EXPECT_EQ(Dbf_close("C.DBF"), 0);
  EXPECT_STREQ(Dbfname(), "b");
  Dbfuse("c", nullptr, nullptr, 0);
  Dbf_close(nullptr);  // the last area: the one opened before it becomes current
  EXPECT_STREQ(Dbfname(), "b");
}

TEST_F(DbfOpen, SelectingByName) {
  write_dbf("a.dbf", people_fields(), people(2));
  write_dbf("b.dbf", people_fields(), people(3));
  EXPECT_EQ(Dbfselect("a"), nullptr);  // nothing open
  Dbfuse("a", nullptr, nullptr, 0);
  // Going past the last of the 2 records sets the end flag, which belongs to this area: b, opened
  // next, starts with its own flag at 0.
  Dbfgoto(99);
  EXPECT_EQ(Dbfeof(), 1);
  Dbfuse("b", nullptr, nullptr, 0);
  EXPECT_EQ(Dbfeof(), 0);
  T_obl* b = cur_area;
  // An empty name returns the current area, and an unknown one gives nullptr without changing the
  // selection.
  EXPECT_EQ(Dbfselect(""), b);
  EXPECT_EQ(Dbfselect("nosuch"), nullptr);
  EXPECT_EQ(cur_area, b);
  ASSERT_NE(Dbfselect("A  "), nullptr);
  EXPECT_EQ(Dbfeof(), 1);  // the flags came back with the area
  EXPECT_EQ(Dbflastrec(), 2);
  Dbfselect("b");
  EXPECT_EQ(Dbflastrec(), 3);
}

TEST_F(DbfOpen, SelectingByAreaTellsAreasOfOneNameApart) {
  write_dbf("a.dbf", people_fields(), people(3));
  EXPECT_EQ(Dbfselect_area(nullptr), nullptr);
  Dbfuse("a", nullptr, nullptr, 0);
  T_obl* outer = cur_area;
  Dbfgoto(2);
  Dbfuse("a", nullptr, nullptr, 0);  // a second area of the same table
  T_obl* inner = cur_area;
  Dbfgoto(3);
  // Both areas have the name "a", so only the pointer can tell them apart; each keeps its own
  // record number, 2 and 3.
  EXPECT_EQ(Dbfselect_area(outer), outer);
  EXPECT_EQ(Dbfrecno(), 2);
  EXPECT_EQ(Dbfselect_area(inner), inner);
  EXPECT_EQ(Dbfrecno(), 3);
  Dbf_close(nullptr);
  EXPECT_EQ(Dbfselect_area(inner), nullptr);  // closed: the current area stays
  EXPECT_EQ(cur_area, outer);
  EXPECT_EQ(Dbfrecno(), 2);
}

// Closing the first area moves the next one into its place: the area
// remembered by its table is found again, not the one opened after it.
TEST_F(DbfOpen, SelectingByTableSurvivesTheFirstAreaClosed) {
  write_dbf("a.dbf", people_fields(), people(2));
  write_dbf("b.dbf", people_fields(), people(3));
  write_dbf("c.dbf", people_fields(), people(4));
  EXPECT_EQ(Dbfselect_db(nullptr), nullptr);
  Dbfuse("a", nullptr, nullptr, 0);
  Dbfuse("b", nullptr, nullptr, 0);
  Dbfgoto(2);
  // A plain pointer to a table that the area owns. It stays usable after the move below because
  // the same DB object passes to the first area.
  const DB* b = cur_area->db.get();
  Dbfselect("a");
  Dbf_close(nullptr);  // the first area
  Dbfuse("c", nullptr, nullptr, 0);
  ASSERT_NE(Dbfselect_db(b), nullptr);
  EXPECT_STREQ(Dbfname(), "b");
  EXPECT_EQ(Dbfrecno(), 2);
}

TEST_F(DbfOpen, ClosingANameThatIsNotOpenChangesNothing) {
  write_dbf("a.dbf", people_fields(), people(1));
  Dbfuse("a", nullptr, nullptr, 0);
  test_console::reset_console();
  const std::string before = test_console::screen_dump();
  // The key is queued and screen keeping switched on before the call, since the message box waits
  // for a key inside Dbf_close.
  test_console::type_keys("ENTER");
  test_console::keep_screens_at_keys();
  EXPECT_EQ(Dbf_close("zz"), -1);
  // The box waited for the key: the name centred in it, the prompt below.
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  const test_console::KeptScreen& seen = test_console::screens_at_keys()[0];
  // The arguments are row, column and length. The text has 26 characters, with 5 blanks and a
  // frame on each side that makes 38, and starting at column 21 centres it on 80 columns.
  EXPECT_EQ(seen.text(11, 21, 38), "║     Не обнаружено области zz !     ║") << seen.dump();
  EXPECT_EQ(seen.attr(11, 21), 0x1F);  // the frame in Б/С+: bright white on blue
  EXPECT_EQ(seen.attr(11, 30), 0x1E);  // the text in Ж/С+: yellow on blue
  EXPECT_EQ(seen.text(23, 17, 47), "Для продолжения работы нажмите любую клавишу...");
  // The box and the prompt are gone again and what they covered is restored.
  EXPECT_EQ(test_console::screen_dump(), before);
  EXPECT_STREQ(Dbfname(), "a");
}

TEST_F(DbfOpen, CpstructMakesAnEmptyCopyOfTheStructure) {
  write_dbf("a.dbf", {{"NAME", 'C', 20, 0, "Фамилия"_cp}, {"N", 'N', 4, 0, ""}}, people(0));
  Dbfuse("a", nullptr, nullptr, 0);
  EXPECT_EQ(cpstruct("NEW.dbf"), 0);
  EXPECT_STREQ(Dbfname(), "a");  // not opened
  const Contents c = read_dbf("new.dbf");
  EXPECT_EQ(c.count, 0u);
  // The file is the header plus the single end byte; the name given in upper case was created as
  // new.dbf.
  EXPECT_EQ(c.file_size, c.header_length + 1);
  ASSERT_EQ(c.fields.size(), 2u);
  EXPECT_EQ(c.fields[0].note, "Фамилия"_cp);
  EXPECT_TRUE(c.end_byte_after_records);
}

TEST_F(DbfOpen, CpstructOverAnOpenTableLeavesTheAreaOnTheNewFile) {
  write_dbf("a.dbf", people_fields(), people(3));
  write_dbf("b.dbf", people_fields(), people(1));
  Dbfuse("a", nullptr, nullptr, 0);
  Dbfuse("b", nullptr, nullptr, 0);
  cpstruct("a");
  Dbfselect("a");
  // The area of a was opened on 3 records and now sees none, so it has switched to the new file.
  // Had it stayed on the old one, the record appended below would be missing when a.dbf is read
  // back.
  EXPECT_EQ(Dbflastrec(), 0);
  Putfld("tab_n", 0, "7");
  Dbfappend();
  Dbf_closeall();
  EXPECT_EQ(tabletest::tab_numbers("a.dbf"), (std::vector<std::string>{"7"}));
}

TEST_F(DbfOpen, TablesOfOtherWritersOpen) {
  // A header with a 263-byte block behind the terminator, version 30h, and
  // fields of every common type.
  Options o;
  o.version = 0x30;
  o.extra_header = 263;
  write_dbf("other.dbf",
            {{"NAME", 'C', 12, 0, ""}, {"BORN", 'D', 8, 0, ""}, {"PAY", 'N', 9, 2, ""}, {"OK", 'L', 1, 0, ""}},
            {{false, {"Petrov", "19700101", "   123.45", "T"}}, {true, {"Sidorov", "19800202", "     1.00", "F"}}},
            o);
  Dbfuse("other", nullptr, nullptr, 0);
  EXPECT_EQ(cur_db->nfields, 4);
  // The records are found through the header length and not right behind the terminator, otherwise
  // the 263 extra bytes would be taken for data.
  EXPECT_EQ(Dbflastrec(), 2);
  EXPECT_EQ(value("name"), "Petrov");
  EXPECT_EQ(value("BORN"), "19700101");
  EXPECT_EQ(value("pay"), "123.45");
  Dbfgoto(2);
  EXPECT_TRUE(cur_db->deleted);
  EXPECT_EQ(value("ok"), "F");
}

using DbfOpenDeath = DbfOpen;

TEST_F(DbfOpenDeath, MissingFileAndImpossibleHeaderAreFatal) {
  EXPECT_FILE_FATAL(Dbfuse("none", nullptr, nullptr, 0), "Dbfuse - Ошибка открытия файла none.dbf", 2, "none.dbf");
  // Header length below one descriptor.
  std::string bad = dbf_image(people_fields(), people(1));
  // Bytes 8 and 9 hold the header length, low byte first. 40 is less than the 32-byte start plus
  // one 32-byte descriptor.
  bad[8] = 40;
  bad[9] = 0;
  put_file("bad1.dbf", bad);
  EXPECT_FILE_FATAL(Dbfuse("bad1", nullptr, nullptr, 0), "Dbfuse - Ошибка в заголовке...", 13, "bad1.dbf");
  // Fields wider than the record.
  bad = dbf_image(people_fields(), people(1));
  // Bytes 10 and 11 hold the record length. The image was rebuilt first, so this is its only
  // error.
  bad[10] = 10;
  bad[11] = 0;
  put_file("bad2.dbf", bad);
  EXPECT_FILE_FATAL(Dbfuse("bad2", nullptr, nullptr, 0), "Dbfuse - Ошибка в заголовке...", 13, "bad2.dbf");
  // Shorter than its header.
  put_file("bad3.dbf", dbf_image(people_fields(), people(1)).substr(0, 60));
  // 60 bytes end inside the first field descriptor, so the length stored in the header points past
  // the end of the file.
  EXPECT_FILE_FATAL(Dbfuse("bad3", nullptr, nullptr, 0), "Dbfuse - Ошибка в заголовке...", 13, "bad3.dbf");
}

}  // namespace
