// Tables the engine writes stay readable by other .dbf readers: the reader
// here knows only the public format and trusts the header's count.
#include <gtest/gtest.h>

#include "base/cp866.h"
#include "dbf_test_util.h"
#include "platform/clock.h"
#include "table/dbf.h"

using namespace fixture;

namespace {

class DbfCompat : public TempDirTest {};

TEST_F(DbfCompat, EngineWrittenTableReadsBackByThePublicFormat) {
  // A fixed clock makes the header date checked below predictable. It is reset before the first
  // ASSERT, so a failed check cannot leave it set for other tests.
  platform::set_local_time_source([] {
    platform::LocalTime t;
    t.year = 2026, t.month = 11, t.day = 30, t.hour = 9, t.minute = 5, t.second = 7;
    return t;
  });
  const std::vector<FieldSpec> fields = {{"TAB_N", 'N', 5, 0, "Таб.номер"_cp},
                                         {"FIO", 'C', 30, 0, "Фамилия И.О."_cp},
                                         {"TEXT", 'C', 300, 0, ""},
                                         {"SUMMA", 'N', 12, 2, "Сумма"_cp},
                                         {"DATA", 'D', 8, 0, ""}};
  write_dbf("shabl.dbf", fields, {{false, {"    1", "template"}}});
  Dbfuse("shabl", nullptr, nullptr, 0);
  // Only the structure goes into kart1: the template record is not among the five found at the
  // end.
  cpstruct("kart1");
  Dbf_close(nullptr);

  Dbfuse("kart1", nullptr, nullptr, 0);
  const std::string long_text(290, 'x');
  const char* names[] = {"Иванов И.И."_cp, "Петров П.П."_cp, "Сидоров С.С."_cp, "Козлов К.К."_cp};
  for (int i = 0; i < 4; ++i) {
    Putfld("tab_n", 0, std::to_string(i + 1));
    Putfld("fio", 0, names[i]);
    Putfld("text", 0, i == 0 ? long_text : "");
    Putfld("summa", 0, std::to_string(1000 * (i + 1)) + ".50");
    Putfld("data", 0, "20261130");
    Dbfappend();
  }
  Dbfgoto(2);
  Dbfdel();
  Dbfgoto(3);
  Putfld("summa", 0, "7.25");
  Dbfwrite();
  Putfld("tab_n", 0, "9");
  // Inserting at 1 moves the others down: deleted record 2 becomes 3 and the changed record 3
  // becomes 4, so the zero-based list has them at records[2] and records[3].
  Dbfinsert(1);
  Dbf_close(nullptr);
  platform::set_local_time_source(nullptr);

  const Contents c = read_dbf("kart1.dbf");
  EXPECT_EQ(c.count, 5u);
  EXPECT_EQ(c.year, 26);
  EXPECT_EQ(c.month, 11);
  EXPECT_EQ(c.day, 30);
  // One 32-byte header, five 32-byte field descriptors and an end byte: 193.
  EXPECT_EQ(c.header_length, 32 + 5 * 32 + 1);
  // The leading 1 is the deletion mark, which makes 356 bytes a record.
  EXPECT_EQ(c.record_length, 1 + 5 + 30 + 300 + 12 + 8);
  ASSERT_EQ(c.fields.size(), 5u);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(c.fields[i].name, fields[i].name);
    EXPECT_EQ(c.fields[i].type, fields[i].type);
    EXPECT_EQ(c.fields[i].length, fields[i].length);
    EXPECT_EQ(c.fields[i].decimals, fields[i].decimals);
    EXPECT_EQ(c.fields[i].note, fields[i].note);
  }
  ASSERT_EQ(c.records.size(), 5u);
  EXPECT_EQ(c.records[0].values[0], "9    ");
  // The name takes 11 bytes in CP866, one per character, and 19 spaces fill the field to 30.
  EXPECT_EQ(c.records[1].values[1], std::string("Иванов И.И."_cp) + std::string(19, ' '));
  EXPECT_EQ(c.records[1].values[2], long_text + std::string(10, ' '));
  EXPECT_TRUE(c.records[2].deleted);
  EXPECT_EQ(c.records[3].values[3], "7.25        ");
  EXPECT_EQ(c.records[4].values[4], "20261130");
  EXPECT_FALSE(c.records[4].deleted);
  EXPECT_TRUE(c.end_byte_after_records);
  // 193 + 5 * 356 + 1 = 1974, the last byte being the end mark.
  EXPECT_EQ(c.file_size, c.header_length + 5 * c.record_length + 1);
}

}  // namespace
