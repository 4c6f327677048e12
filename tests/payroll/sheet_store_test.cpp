// One employee's sheet through the results table: what tab_load routes to
// each list, what tab_save writes back, and the records it reuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/payroll/payroll_dir_test.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;
using payroll_test::Entries;
using payroll_test::entries;
using payroll_test::kListFields;
using payroll_test::list_rec;

std::vector<std::string> stored(const std::string& klus) {
  std::vector<std::string> out;
  for (const Record& r : fixture::read_dbf("1126/list.dbf", true).records) {
    if (r.values[0] != klus) continue;
    std::string line;
    for (std::size_t i = 1; i < r.values.size(); ++i) line += (i > 1 ? "|" : "") + r.values[i];
    out.push_back(line);
  }
  return out;
}

class SheetStore : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    std::filesystem::create_directories("1126");
    // The classes calc_init would give: listed kinds 101, 102, 850, 851.
    I_ASIZE(vo_class, kKinds);
    for (int k : {101, 102}) vo_class[k] = 1;
    for (int k : {850, 851}) vo_class[k] = 2;
    write_cards({{"Tab_n", 'C', 4, 0, ""}, {"Zex", 'C', 3, 0, ""}, {"Lgota", 'N', 2, 0, ""},
                 {"Unik_n", 'C', 5, 0, ""}, {"Fio", 'C', 20, 0, ""}},
                {{false, {"  17", " 03", " 1", "00042", "Иванов И.И."_cp}},
                 {false, {"  18", " 04", "  ", "00043", "Петров П.П."_cp}}});
  }

  static void write_cards(const std::vector<FieldSpec>& fields, const std::vector<Record>& cards) {
    fixture::write_dbf("1126/kart1.dbf", fields, cards);
  }
  // Opens the cards (current at the end, on the first card) and `list` with
  // the given records.
  static void open_tables(const std::vector<Record>& list) {
    fixture::write_dbf("1126/list.dbf", kListFields, list);
    sheet_list_open();
    Dbfuse("1126\\kart1", nullptr, nullptr, 0);
  }
};

TEST_F(SheetStore, LoadsTheEmployeeValuesAndRoutesEachRecordToItsList) {
  const std::vector<Record> list = {
      list_rec("00042", "101", "500.00", "22.00"),
      list_rec("00043", "101", "999.00"),                    // another employee
      list_rec("00042", "101", "-40.00", "", "3", "1"),      // recalculation entry
      list_rec("00042", "", ""),                             // an empty slot
      list_rec("00042", "0", "12.00"),                       // kind 0: an empty slot too
      list_rec("00042", "851", "12.50"),                     // a deduction
      list_rec("00042", "777", "30.00", "", "10"),           // a kind not listed
      list_rec("00042", "102", "100.00", "", "10"),          // an accrual of month 10
      // No amount: loads nothing (an empty sum given to tab_add would
      // remove the first entry of kind 102 instead).
      list_rec("00042", "102", "", "8.00"),
      list_rec("00042", "102", ""),
  };
  open_tables(list);
  vo_fixed[101] = 1;
  Zex = "старый"_cp;
  tab_load(0);
  EXPECT_EQ(Tab_n, "17");
  EXPECT_EQ(Zex, "03");
  EXPECT_EQ(Lgota, 1);
  EXPECT_EQ(Unik_n, 42);
  EXPECT_EQ(Klus, "00042");
  EXPECT_EQ(Fio, "Иванов И.И."_cp);
  EXPECT_EQ(kind_fixed(101), 0);
  EXPECT_EQ(entries(nachisl), (Entries{"101,500,22.00", "102,100,,10"}));
  EXPECT_EQ(entries(uderzh), (Entries{"101,-40,,3,1", "777,30,,10", "851,12.5"}));
  EXPECT_STREQ(Dbfname(), "1126\\kart1");
  EXPECT_EQ(Dbfrecno(), 1);

  // A card table without Zex keeps the department of the last load.
  Dbf_closeall();
  write_cards({{"Tab_n", 'C', 4, 0, ""}, {"Lgota", 'N', 2, 0, ""}, {"Unik_n", 'C', 7, 0, ""},
               {"Fio", 'C', 20, 0, ""}},
              {{false, {"   5", "29", "43", "Сидоров С.С."_cp}}});
  open_tables(list);
  tab_load(0);
  EXPECT_EQ(Zex, "03");
  EXPECT_EQ(Lgota, 29);
  EXPECT_EQ(Klus, "0000043");  // zero-filled to the width of the card's field
  EXPECT_TRUE(entries(nachisl).empty());
}

TEST_F(SheetStore, AccrualsOfOneKindAndMonthStoreAsOneRecordDeductionsEachAsOne) {
  open_tables({list_rec("00043", "101", "1.00")});
  tab_load(0);
  for (M_ARRAY* list : {&nachisl, &uderzh}) {
    tab_add("101", "10", *list, 101, "100", "", 0);
    tab_add("101", "5", *list, 101, "50", "", 0);
  }
  tab_add("102", "", nachisl, 102, "7", "", 0);
  tab_add("102", "3", nachisl, 102, "8", "0", 0);   // month 0 is the month of processing
  tab_add("102", "", nachisl, 102, "9", "4", 0);    // another month: its own record
  tab_add("851", "", uderzh, 851, "0.5", "", 0);
  tab_add("101", "", uderzh, 101, "-40", "3", 1);
  tab_save();
  EXPECT_EQ(stored("00042"), (std::vector<std::string>{
                                 "101|      150.00|  15.00|  | ",
                                 // the row without a quantity takes the entry's
                                 "102|       15.00|   3.00|  | ",
                                 "102|        9.00|       | 4| ",
                                 "101|      100.00|  10.00|  | ",
                                 "101|       50.00|   5.00|  | ",
                                 "101|      -40.00|       | 3|1",
                                 "851|        0.50|       |  | ",
                             }));
  EXPECT_EQ(stored("00043"), (std::vector<std::string>{"101|        1.00|       |  | "}));
  EXPECT_STREQ(Dbfname(), "1126\\kart1");

  // Loaded again: the merged record is one accrual; the two records of an
  // accrual kind without the recalculation flag load as accruals too.
  Dbfgo(1);
  Dbfread();
  tab_load(0);
  EXPECT_EQ(entries(nachisl), (Entries{"101,150,15.00", "101,100,10.00", "101,50,5.00", "102,15,3.00", "102,9,,4"}));
  EXPECT_EQ(entries(uderzh), (Entries{"101,-40,,3,1", "851,0.5"}));
}

TEST_F(SheetStore, AShrunkSheetReusesItsRecordsAndBlanksTheRestKeepingTheKey) {
  open_tables({list_rec("00042", "101", "1.00"), list_rec("00043", "101", "7.00"),
               list_rec("00042", "102", "2.00"), list_rec("00042", "850", "3.00"),
               list_rec("00042", "851", "4.00"), list_rec("00042", "851", "5.00", "", "", "1")});
  tab_load(0);
  ASSERT_EQ(M_ALEN(nachisl) + M_ALEN(uderzh), 5);
  M_ASIZE(nachisl, 0);
  M_ASIZE(uderzh, 0);
  tab_add("101", "", nachisl, 101, "11", "", 0);
  tab_add("850", "", uderzh, 850, "22", "", 0);
  tab_save();
  const fixture::Contents c = fixture::read_dbf("1126/list.dbf", true);
  ASSERT_EQ(c.records.size(), 6u);
  const std::string blank = "     |   |            |       |  | ";
  EXPECT_EQ(stored("00042"), (std::vector<std::string>{"101|       11.00|       |  | ",
                                                        "850|       22.00|       |  | ", blank.substr(6),
                                                        blank.substr(6), blank.substr(6)}));
  EXPECT_EQ(c.records[1].values[2], num("7.00", 12));  // the other employee's record as it was

  // The blanked records load as nothing and are used again first.
  Dbfgo(1);
  Dbfread();
  tab_load(0);
  EXPECT_EQ(entries(nachisl), Entries{"101,11"});
  EXPECT_EQ(entries(uderzh), Entries{"850,22"});
  for (int k = 0; k < 4; ++k) tab_add("851", "", uderzh, 851, std::to_string(k + 1), "", 0);
  tab_save();
  EXPECT_EQ(fixture::read_dbf("1126/list.dbf", true).records.size(), 7u);
  EXPECT_EQ(stored("00042").back(), "851|        4.00|       |  | ");
}

TEST_F(SheetStore, AMissingTimesheetRecordShowsTheBoxAndTheSheetLoadsAllTheSame) {
  fixture::write_dbf("1126/tabwyx.dbf", {{"Klus", 'C', 5, 0, ""}}, {{false, {"00043"}}});
  const std::string tabwyx = sheet_tabwyx_name();
  Dbfuse(tabwyx, tabwyx.c_str(), "Klus", 0);
  open_tables({list_rec("00042", "101", "5.00"), list_rec("00043", "101", "6.00")});
  test_console::keep_screens_at_keys();
  test_console::type_keys("SPACE");
  tab_load(1);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  const test_console::KeptScreen& shown = test_console::screens_at_keys()[0];
  EXPECT_EQ(shown.text(12, 23, 31), "Не сформирован табель выходов !") << shown.dump();
  EXPECT_EQ(shown.text(23, 17, 47), "Для продолжения работы нажмите любую клавишу...");
  EXPECT_EQ(test_console::screen_row(12).find("Не сформирован"), std::string::npos);
  EXPECT_EQ(entries(nachisl), Entries{"101,5"});
  EXPECT_STREQ(Dbfname(), "1126\\kart1");

  // The second card has its timesheet record: no box, no key.
  Ntxskip(1);
  tab_load(1);
  EXPECT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_EQ(entries(nachisl), Entries{"101,6"});
}

}  // namespace
