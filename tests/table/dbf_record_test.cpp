// Reading, going, writing, appending, inserting, deleting, packing, zapping.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp866.h"
#include "dbf_test_util.h"
#include "platform/keyboard.h"
#include "tests/support/console_for_tests.h"
#include "table/dbf.h"

using namespace fixture;
using namespace tabletest;

namespace {

// Runs the record operations on small people tables in a temporary directory and checks each
// result from two sides: through the engine's own calls, and by reading t.dbf back with the
// fixture's reader. A typical test opens a table, goes to a record, fills the field buffers with
// Putfld and then calls the operation, which takes the new record from those buffers. All calls
// act on the current area, so the tests with two areas on one file must select the right one
// before each step.
class DbfRecords : public TempDirTest {
 protected:
  void open_people(int n, const Options& o = {}) {
    write_dbf("t.dbf", people_fields(), people(n), o);
    Dbfuse("t", nullptr, nullptr, 0);
  }
  std::vector<std::string> on_disk() { return tab_numbers("t.dbf", true); }
  // Fills only the field buffers; the record reaches the table with the Dbfappend or Dbfinsert
  // that follows.
  void put_person(const char* tab) {
    Putfld("tab_n", 0, tab);
    Putfld("fam", 0, std::string("N") + tab);
    Putfld("summa", 0, "1");
  }
  // Walks by record number, so deleted records are listed too, with a star. It leaves the last
  // record current: a caller that needs another position must go there again.
  std::vector<std::string> engine_order() {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= Dbflastrec(); ++n) {
      Dbfgo(n);
      out.push_back((cur_db->deleted ? "*" : "") + value("tab_n"));
    }
    return out;
  }
};

TEST_F(DbfRecords, EmptyTableSetsBothFlagsAndBlanksTheBuffers) {
  open_people(0);
  EXPECT_EQ(Dbfeof(), 1);
  EXPECT_EQ(Dbfbof(), 1);
  EXPECT_STREQ(Getfld("fam", 0), "          ");
  Dbfgoto(5);
  EXPECT_EQ(Dbfeof(), 1);
  EXPECT_EQ(Dbfbof(), 1);
  Dbfwrite();  // nothing to write
  EXPECT_EQ(file_bytes("t.dbf").size(), static_cast<std::size_t>(read_dbf("t.dbf").header_length + 1));
}

TEST_F(DbfRecords, GoingBelowAndBeyondTheRecords) {
  open_people(5);
  Dbfgoto(0);
  EXPECT_EQ(Dbfrecno(), 1);
  EXPECT_EQ(Dbfbof(), 1);
  EXPECT_EQ(Dbfeof(), 0);
  // Beyond the end the position stops at record 5 with the end flag set, and the buffers hold that
  // record rather than blanks.
  Dbfgoto(9);
  EXPECT_EQ(Dbfrecno(), 5);
  EXPECT_EQ(Dbfeof(), 1);
  EXPECT_EQ(Dbfbof(), 0);
  EXPECT_EQ(value("tab_n"), "5");
}

TEST_F(DbfRecords, ReadsThroughBlocksInBothDirections) {
  write_dbf("t.dbf", people_fields(), people(40));
  Dbfuse("t", nullptr, nullptr, 3);  // three records per block
  // With three records to a block, the run 12, 11, 10, 9 cannot fit in one block, so going
  // backward has to read another one.
  for (int n : {1, 2, 3, 4, 40, 39, 12, 11, 10, 9, 1, 25}) {
    Dbfgo(n);
    EXPECT_EQ(value("tab_n"), std::to_string(n)) << n;
    EXPECT_EQ(value("fam"), "F" + std::to_string(n));
  }
}

TEST_F(DbfRecords, WritingStoresShortValuesBlankFilledAndMakesTheRecordLive) {
  open_people(3);
  Dbfgoto(2);
  // Deleted first, so that the write below has a mark to clear.
  Dbfdel();
  Putfld("fam", 0, "Иванов"_cp);
  Putfld("summa", 0, "5");
  Dbfwrite();
  Dbf_close(nullptr);
  const Contents c = read_dbf("t.dbf");
  EXPECT_FALSE(c.records[1].deleted);
  // Six CP866 bytes and four blanks fill the ten of FAM.
  EXPECT_EQ(c.records[1].values[1], std::string("Иванов"_cp) + "    ");
  EXPECT_EQ(c.records[1].values[2], "5         ");  // left-aligned, also in an "N" field
}

TEST_F(DbfRecords, AppendingGivesTheNextRecordAndTheEndByte) {
  open_people(10);
  put_person("77");
  Dbfappend();
  EXPECT_EQ(Dbfrecno(), 11);
  EXPECT_EQ(Dbfcount(), 11);
  EXPECT_EQ(Dbfeof(), 0);
  EXPECT_EQ(value("tab_n"), "77");
  const std::string bytes = file_bytes("t.dbf");
  const Contents c = read_dbf("t.dbf");
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(c.header_length + 11 * c.record_length + 1));
  EXPECT_EQ(bytes.back(), '\x1A');
  // Going away and back refills the buffers, so the value checked comes from the stored record and
  // not from what Putfld left there.
  Dbfgo(1);
  Dbfgo(11);
  EXPECT_EQ(value("fam"), "N77");
}

TEST_F(DbfRecords, MissingEndByteAndPartialLastRecordAreTolerated) {
  struct Case {
    const char* what;
    bool end_byte;
    std::string trailing;
  };
  // Deletion mark, TAB_N, FAM and SUMMA: 26 bytes. The partial tails of 25 and 24 bytes therefore
  // stay short of a whole record and must not be counted as a fourth.
  const int rl = 1 + 5 + 10 + 10;
  const Case cases[] = {
      {"no end byte", false, ""},
      {"partial record, no end byte", false, std::string(rl - 1, 'x')},
      {"end byte then junk", true, "junk"},
      {"partial record after the end byte", true, std::string(rl - 2, 'y')},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Options o;
    o.end_byte = k.end_byte;
    o.trailing = k.trailing;
    open_people(3, o);
    EXPECT_EQ(Dbflastrec(), 3);
    Dbfgoto(3);
    EXPECT_EQ(value("tab_n"), "3");
    put_person("4");
    Dbfappend();
    Dbf_close(nullptr);
    const Contents c = read_dbf("t.dbf");
    EXPECT_EQ(c.count, 4u);
    EXPECT_EQ(tab_numbers("t.dbf"), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The append replaces the leftovers: 4 * 26 + 1 = 105 bytes after the header, whatever trailed
    // the third record before.
    EXPECT_EQ(c.file_size, c.header_length + 4 * c.record_length + 1);
    EXPECT_TRUE(c.end_byte_after_records);
  }
}

TEST_F(DbfRecords, RecordNumbersOutsideTheTableAreNeverWritten) {
  open_people(3);
  const std::string before = file_bytes("t.dbf");
  for (int32_t n : {0, 4}) {  // 0: as after a pack
    // Set directly, because Dbfgoto would bring 0 to record 1 and 4 to record 3.
    cur_db->recno = n;
    Putfld("fam", 0, "XXXX");
    for (auto op : {Dbfwrite, Dbfdel}) {
      test_console::type_keys("ENTER");  // the refusal is reported
      op();
      // No key left means that the refusal waited for the ENTER; a silent return would leave it in
      // the queue.
      EXPECT_EQ(platform::scripted_keys_left(), 0);
      platform::reset_keyboard();
    }
  }
  EXPECT_EQ(file_bytes("t.dbf"), before);
}

TEST_F(DbfRecords, InsertingPlacesTheRecord) {
  struct Case {
    int at;
    std::vector<std::string> order;
    int32_t recno_after;
  };
  const Case cases[] = {
      {3, {"1", "2", "9", "3", "4", "5"}, 3},
      {1, {"9", "1", "2", "3", "4", "5"}, 1},
      {0, {"9", "1", "2", "3", "4", "5"}, 1},
      {5, {"1", "2", "3", "4", "9", "5"}, 5},   // at the last: before the old last record
      {8, {"1", "2", "3", "4", "9", "5"}, 6},   // beyond: the same place; goes to the last
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.at);
    open_people(5);
    // Callers may keep this pointer, so an insert must not move the buffers.
    const char* fam = Getfld("fam", 0);
    Dbffilter("tab_n>0");
    put_person("9");
    Dbfinsert(k.at);
    EXPECT_EQ(engine_order(), k.order);
    // engine_order ended on record 6, so the position is set anew.
    Dbfgoto(k.recno_after);
    EXPECT_EQ(Dbfcount(), 6);
    EXPECT_EQ(Getfld("fam", 0), fam);  // the buffers stay where they were
    EXPECT_EQ(cur_db->filter.size(), 1u);
    Dbf_close(nullptr);
    EXPECT_EQ(tab_numbers("t.dbf"), k.order);
  }
}

TEST_F(DbfRecords, InsertingIntoAnEmptyTable) {
  open_people(0);
  put_person("1");
  Dbfinsert(1);
  EXPECT_EQ(Dbflastrec(), 1);
  EXPECT_EQ(value("fam"), "N1");
  Dbf_close(nullptr);
  EXPECT_EQ(read_dbf("t.dbf").count, 1u);
}

TEST_F(DbfRecords, DeletingTwiceLowersTheCountOnce) {
  open_people(4);
  Dbfgoto(2);
  Dbfdel();
  // The second call finds the mark already set: the count goes from 4 to 3, not to 2, and the
  // record stays in the file.
  Dbfdel();
  EXPECT_EQ(Dbfcount(), 3);
  EXPECT_EQ(on_disk(), (std::vector<std::string>{"1", "*2", "3", "4"}));
}

TEST_F(DbfRecords, PackRemovesDeletedRecords) {
  open_people(5);
  for (int n : {2, 4}) {
    Dbfgoto(n);
    Dbfdel();
  }
  Dbfpack();
  EXPECT_EQ(Dbfcount(), 3);
  EXPECT_EQ(Dbflastrec(), 3);
  // No record is current after a pack; a go is needed before the next write or delete, which
  // refuse record 0.
  EXPECT_EQ(Dbfrecno(), 0);
  EXPECT_EQ(engine_order(), (std::vector<std::string>{"1", "3", "5"}));
  const Contents c = read_dbf("t.dbf");
  EXPECT_EQ(c.file_size, c.header_length + 3 * c.record_length + 1);
  EXPECT_TRUE(c.end_byte_after_records);
  EXPECT_EQ(c.count, 3u);  // the new file tells other readers its count at once
}

TEST_F(DbfRecords, RewrittenTablesKeepTheirPermissions) {
  open_people(3);
  std::filesystem::permissions("t.dbf", std::filesystem::perms(0640));
  Dbfgoto(1);
  // Gives the pack a record to remove, so that it has to rewrite the table and not just mend its
  // end.
  Dbfdel();
  Dbfpack();
  Dbfinsert(1);
  EXPECT_EQ(std::filesystem::status("t.dbf").permissions(), std::filesystem::perms(0640));
}

TEST_F(DbfRecords, PackWithoutDeletedRecordsOnlyMendsTheEnd) {
  Options o;
  o.end_byte = false;
  o.trailing = "abc";
  open_people(3, o);
  Dbfpack();
  const std::string bytes = file_bytes("t.dbf");
  const Contents c = read_dbf("t.dbf");
  // Compares as far as the packed file reaches; the size check that follows fixes its length.
  EXPECT_EQ(bytes, dbf_image(people_fields(), people(3), Options{}).substr(0, bytes.size()));
  EXPECT_EQ(c.file_size, c.header_length + 3 * c.record_length + 1);
  EXPECT_EQ(Dbfcount(), 3);
}

TEST_F(DbfRecords, ZapLeavesTheHeaderAndTheEndByte) {
  open_people(6);
  EXPECT_EQ(Dbfzap(), 0);
  EXPECT_EQ(Dbfcount(), 0);
  EXPECT_EQ(Dbfeof(), 1);
  EXPECT_EQ(Dbfbof(), 1);
  const Contents c = read_dbf("t.dbf");
  EXPECT_EQ(c.file_size, c.header_length + 1);
  EXPECT_EQ(c.count, 0u);
  EXPECT_EQ(c.fields.size(), 3u);
  // The emptied table stays open and takes new records from number 1.
  put_person("1");
  Dbfappend();
  EXPECT_EQ(Dbflastrec(), 1);
}

TEST_F(DbfRecords, AppendsThroughTwoAreasOfOneTableKeepBoth) {
  open_people(2);
  Dbfuse("t", nullptr, nullptr, 0);
  put_person("3");
  Dbfappend();
  Dbfselect("t");  // the first area, which has not seen the new record
  put_person("4");
  Dbfappend();
  // The first area was opened with two records. It must notice the third before appending, or
  // record 4 would land on top of it.
  EXPECT_EQ(Dbfrecno(), 4);
  Dbf_closeall();
  EXPECT_EQ(tab_numbers("t.dbf"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(DbfRecords, AChangeThroughOneAreaIsSeenInTheOther) {
  open_people(3);
  Dbfgoto(1);  // the first area's block now holds all three records
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfgoto(1);
  Putfld("fam", 0, "Changed");
  Dbfwrite();
  Dbfgoto(3);
  Dbfdel();
  Dbfselect("t");
  Dbfgoto(1);
  // A block kept from before the write would still give "F1".
  EXPECT_EQ(value("fam"), "Changed");
  Dbfgoto(3);
  EXPECT_TRUE(cur_db->deleted);
}

TEST_F(DbfRecords, AZapThroughOneAreaEmptiesTheOther) {
  open_people(3);
  Dbfuse("t", nullptr, nullptr, 0);
  Dbfzap();
  Dbfselect("t");
  EXPECT_EQ(Dbflastrec(), 0);
}

TEST_F(DbfRecords, SecondAreaOfTheSameTableFollowsARewrite) {
  open_people(3);
  Dbfuse("t", nullptr, nullptr, 0);  // a second area on the same file
  Dbfgoto(1);
  Dbfdel();
  // Record 1 goes, so the old records 2 and 3 become 1 and 2.
  Dbfpack();
  Dbfselect("t");  // the first area
  // This is the old record 2; the write has to reach the table as the pack left it, though another
  // area did the packing.
  Dbfgoto(1);
  Putfld("fam", 0, "Новый"_cp);
  Dbfwrite();
  Dbf_closeall();
  // The field is blank-filled to ten bytes, so only the five written ones are compared.
  EXPECT_EQ(read_dbf("t.dbf").records[0].values[1].substr(0, 5), "Новый"_cp);
}

}  // namespace
