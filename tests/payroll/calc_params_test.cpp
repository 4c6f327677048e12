// The calculation parameters read from the kit's reference tables and from
// fixtures: classes, flags, month places, earlier months, and codes outside
// their ranges.
#include "payroll/calc_params.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/builder/kit_build.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/fatal_exit.h"
#include "tests/payroll/payroll_dir_test.h"

namespace fs = std::filesystem;

namespace {

using fixture::FieldSpec;
using fixture::Record;

// s_nvo with the flags as three-character texts: Vo, Name, p23, then p10,
// p13, p16, p26, p7, p12, p18.
void write_kinds(const std::string& file, const std::vector<std::vector<std::string>>& kinds) {
  // Every test row follows this column order, with p23 as a one-digit number and the seven flags
  // after it as text, so a test can store a dot, a blank or a letter in them.
  std::vector<FieldSpec> fields = {{"Vo", 'N', 4, 0, ""}, {"Name", 'C', 10, 0, ""}, {"p23", 'N', 1, 0, ""}};
  for (const char* f : {"p10", "p13", "p16", "p26", "p7", "p12", "p18"}) fields.push_back({f, 'C', 3, 0, ""});
  std::vector<Record> records;
  // The row is taken by copy, because its code is reformatted and its length changed below.
  for (std::vector<std::string> k : kinds) {
    k[0] = num(k[0], 4);
    // A short row is filled up with empty texts to the ten columns: {"850", "Tax"} gets eight of
    // them, so its p23 and all its flags are blank.
    k.resize(fields.size());
    records.push_back({false, k});
  }
  fixture::write_dbf(file, fields, records);
}

// grafik: God, Mes, Ngraf, Sasy.
void write_schedules(const std::vector<std::vector<std::string>>& rows) {
  std::vector<Record> records;
  for (const auto& r : rows) records.push_back({false, {r[0], num(r[1], 2), num(r[2], 2), num(r[3], 6)}});
  fixture::write_dbf("sprav/grafik.dbf",
                     {{"God", 'C', 4, 0, ""}, {"Mes", 'C', 2, 0, ""}, {"Ngraf", 'N', 2, 0, ""}, {"Sasy", 'N', 6, 2, ""}},
                     records);
}

// A working directory from the kit, with the period of November 2026 and a
// schedules table of its own.
class CalcParams : public PayrollDirTest {
 protected:
  // The schedules are written after the kit is built, so that they replace the kit's own. For
  // November 2026 just schedules 1 and 12 count; the other rows are another month, another year
  // and schedule number 0.
  void SetUp() override {
    PayrollDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    write_schedules({{"2026", "11", "1", "168.00"},
                     {"2026", "10", "1", "160.00"},
                     {"2025", "11", "2", "150.00"},
                     {"2026", "11", "0", "99.00"},
                     {"2026", "11", "12", "176.00"}});
  }
};

TEST_F(CalcParams, TheKitsMonthGivesClassesFlagsCodesAndValues) {
  // An unrelated table is made current first, to prove that calc_init gives the caller's table
  // back. Once it is closed, an empty Dbfname shows that calc_init left none of its own open.
  fixture::write_dbf("marker.dbf", {{"X", 'C', 1, 0, ""}}, {});
  Dbfuse("marker", nullptr, nullptr, 0);
  calc_init();
  EXPECT_STREQ(Dbfname(), "marker");  // current again; nothing else left open
  Dbf_close(nullptr);
  EXPECT_STREQ(Dbfname(), "");

  // Class 0 is the answer for a code without a class, and also for codes outside the range, such
  // as 0, 1000 and -5, which must not be used as an index.
  const int classes[][2] = {{101, 1}, {224, 1}, {754, 1}, {800, 2}, {880, 2}, {799, 0}, {0, 0}, {1000, 0}, {-5, 0}};
  for (const auto& c : classes) EXPECT_EQ(kind_class(c[0]), c[1]) << c[0];
  // p23 keeps its digit (1, 3 and 6 here), while the text flags are reduced to 0 or 1.
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 101), 1);
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 205), 3);
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 617), 6);
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 610), 0);
  EXPECT_EQ(kind_month_flag(vo_p10, 11, 601), 1);
  EXPECT_EQ(kind_month_flag(vo_p10, 11, 205), 0);
  EXPECT_EQ(kind_month_flag(vo_p26, 11, 101), 0);
  EXPECT_EQ(kind_flag(vo_p13, 610), 1);
  EXPECT_EQ(kind_flag(vo_p16, 101), 1);
  EXPECT_EQ(kind_flag(vo_p16, 130), 0);
  // The p23 flags are held per month, and calc_init fills the month of processing alone. A length
  // of -1 marks a month that has not been loaded.
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(I_ALEN(vo_p23[static_cast<std::size_t>(month)]), month == 11 ? kKinds : -1) << month;
  }
  EXPECT_EQ(kind_name(850), "Налог на доходы               "_cp);
  // The picker counts from 1, so its length is also the place of its last entry.
  EXPECT_EQ(vo_pick[1], "101  Оклад                         "_cp);
  EXPECT_EQ(M_ALEN(vo_pick), 47);

  EXPECT_EQ(iud.Okrkop, 1);
  EXPECT_EQ(iud.Iper, 224);
  EXPECT_EQ(iud.Ipn, 850);
  EXPECT_EQ(iud.Ikop, 390);
  EXPECT_EQ(iud.boldk, 610);
  EXPECT_EQ(iud.Imn, 212);
  const month_params& mp = month_values(11);
  EXPECT_EQ(mp.Summat, "4000.00");
  EXPECT_EQ(mp.Sumsoz, "230000.00");
  EXPECT_EQ(mp.Minquv, "27093.00");
  EXPECT_EQ(mp.ppen[1].Proc2, "2.00");
  EXPECT_EQ(mp.ppen[1].Porog, "30000.00");
  EXPECT_EQ(mp.ppen[2].Proc1, "0.50");
  EXPECT_EQ(mp.ppen[4].Porog, "50000.00");
  EXPECT_EQ(mp.Stavka, "13.00");
  EXPECT_EQ(mp.Neobl3, "500.00");
  // October was not loaded, so its values are empty texts rather than zeros or November's values.
  EXPECT_EQ(month_values(10).Sumsoz, "");
  EXPECT_EQ(med_sum[3], "800.00");
  EXPECT_EQ(med_sum[6], "");
  EXPECT_EQ(graf_sasy[1], "168.00");  // November of this year only
  EXPECT_EQ(graf_sasy[2], "");
  EXPECT_EQ(graf_sasy[12], "176.00");

  // The reports program's form: no schedules, no minimum wage.
  tabfree();
  // The class is gone after tabfree, so what is checked next can come from the second calc_init
  // alone and not from the first.
  EXPECT_EQ(kind_class(101), 0);
  calc_init(calc_for::reports);
  EXPECT_EQ(kind_class(101), 1);
  EXPECT_EQ(iud.Ipn, 850);
  EXPECT_EQ(iud.Iper, 0);
  EXPECT_EQ(month_values(11).Sumsoz, "230000.00");
  EXPECT_EQ(month_values(11).Minquv, "");
  EXPECT_EQ(graf_sasy[1], "");
}

TEST_F(CalcParams, TheKitHoldsEveryMonthTheSickPayProtocolReads) {
  // SetUp has put its own few rows in place of the kit's schedules. The file is deleted and the
  // kit built again, to test the table the kit itself supplies.
  fs::remove("sprav/grafik.dbf");
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
  sred_init();  // November: 23 months, none missing (no key is waited for)
  // Places 1 to 12 are the months of the year before, 13 to 24 those of the current year. November
  // 2026 is place 12 + 11 = 23, and place 24, December, stays empty.
  EXPECT_EQ(sumsoz_mes[1], "185000.00");
  EXPECT_EQ(sumsoz_mes[12], "185000.00");
  EXPECT_EQ(sumsoz_mes[13], "230000.00");
  EXPECT_EQ(minquv_mes[23], "27093.00");
  EXPECT_EQ(minquv_mes[24], "");
  EXPECT_EQ(tarif_rows.size(), 4u);
  EXPECT_FALSE(tarif_rows[157][9].empty());
  EXPECT_FALSE(graf_hours.empty());
}

TEST_F(CalcParams, AFlagIsSetUnlessEmptyAndCodesOutsideTheirRangesAreLeftOut) {
  // After the code and name come p23, p10, p13, p16 and p26. A flag text of blanks, zeros and dots
  // alone counts as not set, so "00" and "0.0" give 0, while "x" and even "-" give 1.
  write_kinds("sprav/1126/s_nvo.dbf", {{"101", "Оклад"_cp, "1", "1", "x", ".", "0.0"},
                                      {"102", "B", "2", "00", " 1", "", "-"},
                                      {"0", "Zero", "1", "1", "1", "1", "1"},
                                      {"-5", "Minus", "1", "1", "1", "1", "1"},
                                      {"850", "Tax"}});
  // Valid codes here are 1 to 9: the rows with 0 and 10 lie just outside on either side and must
  // be dropped, and 9 is the last one kept.
  fixture::write_dbf("sprav/1126/s_medstr.dbf", {{"Kod", 'N', 2, 0, ""}, {"Summa", 'N', 8, 2, ""}},
                     {{false, {" 0", "  111.00"}}, {false, {"10", "  222.00"}}, {false, {" 9", "  333.00"}}});
  calc_init();
  EXPECT_EQ(kind_month_flag(vo_p10, 11, 101), 1);  // "1"
  EXPECT_EQ(kind_flag(vo_p13, 101), 1);            // "x"
  EXPECT_EQ(kind_flag(vo_p16, 101), 0);            // "."
  EXPECT_EQ(kind_month_flag(vo_p26, 11, 101), 0);  // "0.0"
  EXPECT_EQ(kind_month_flag(vo_p10, 11, 102), 0);  // "00"
  EXPECT_EQ(kind_flag(vo_p13, 102), 1);            // " 1"
  EXPECT_EQ(kind_flag(vo_p16, 102), 0);            // blank
  EXPECT_EQ(kind_month_flag(vo_p26, 11, 102), 1);  // "-"
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 102), 2);
  EXPECT_EQ(kind_class(850), 2);
  // Kinds 0 and -5 are not listed anywhere, not even in the picker.
  ASSERT_EQ(M_ALEN(vo_pick), 3);
  // An entry is the code right-aligned in four places, two spaces, then the name.
  EXPECT_EQ(vo_pick[3].substr(0, 9), " 850  Tax");
  EXPECT_EQ(med_sum[9], "333.00");
  for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(med_sum[k], "") << k;
  // SetUp's row for schedule 0 in November 2026, with 99.00 hours, is dropped as well.
  EXPECT_EQ(graf_sasy[0], "");
}

TEST_F(CalcParams, AnEarlierMonthFillsItsOwnPlacesOnly) {
  calc_init();
  // May gets a full set of October's tables, and two of them are then replaced. Values that differ
  // from November's prove that May's own tables were read.
  fs::copy("sprav/1026", "sprav/0526", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Code 1000 is one past the last valid kind, so loading this month must skip it too.
  write_kinds("sprav/0526/s_nvo.dbf", {{"101", "Оклад"_cp, "2", "", "", "", "1"}, {"1000", "Out", "1", "1"}});
  fixture::write_dbf("sprav/0526/tnaln.dbf", {{"Summn", 'N', 9, 2, ""}, {"Stavka", 'N', 5, 2, ""},
                                             {"Neobl1", 'N', 9, 2, ""}, {"Neobl2", 'N', 9, 2, ""},
                                             {"Neobl3", 'N', 9, 2, ""}},
                     {{false, {" 35000.00", "15.00", "  2500.00", "  1200.00", "   400.00"}}});
  EXPECT_EQ(spr_mes(5, 2026), 0);
  EXPECT_EQ(kind_month_flag(vo_p23, 5, 101), 2);
  EXPECT_EQ(kind_month_flag(vo_p10, 5, 101), 0);
  EXPECT_EQ(kind_month_flag(vo_p26, 5, 101), 1);
  EXPECT_EQ(month_values(5).Stavka, "15.00");
  // The limit comes from the tables copied from October, the rate above from the replaced tnaln.
  EXPECT_EQ(month_values(5).Sumsoz, "230000.00");
  EXPECT_EQ(month_values(5).ppen[1].Porog, "30000.00");
  // The month of processing stays as calc_init loaded it.
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 101), 1);
  EXPECT_EQ(kind_month_flag(vo_p10, 11, 101), 1);
  EXPECT_EQ(kind_month_flag(vo_p26, 11, 101), 0);
  EXPECT_EQ(month_values(11).Stavka, "13.00");
  // Classes are not kept per month, so loading May must leave them as they were.
  EXPECT_EQ(kind_class(101), 1);
  EXPECT_EQ(I_ALEN(vo_p23[4]), -1);
}

TEST_F(CalcParams, AnEarlierMonthWithoutItsTablesIsNoInformationWithOneMessage) {
  calc_init();
  test_console::keep_screens_at_keys();
  // One key is typed for two calls: the first shows the message and waits, the second must fail
  // silently. A second wait would find no key left.
  test_console::type_keys("SPACE");
  // The kit's June 2026 has its s_iud only.
  EXPECT_EQ(spr_mes(6, 2026), -1);
  EXPECT_EQ(spr_mes(6, 2026), -1);
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_EQ(test_console::screens_at_keys()[0].text(23, 0, 32), "Нет данных за 06.26             ");
  EXPECT_EQ(test_console::screen_row(23), std::string(80, ' '));
  EXPECT_EQ(month_values(6).Sumsoz, "");
  EXPECT_EQ(kind_month_flag(vo_p23, 6, 101), 0);
  EXPECT_EQ(kind_month_flag(vo_p23, 11, 101), 1);
  // Month 13 is refused with the same result, and again without a message.
  EXPECT_EQ(spr_mes(13, 2026), -1);
}

TEST_F(CalcParams, AMissingTableOfTheMonthOfProcessingEndsTheProgram) {
  fs::remove("sprav/1126/tnaln.dbf");
  // For the month of processing a missing table is fatal, whereas spr_mes returns -1 for an
  // earlier month and lets the program go on.
  EXPECT_FILE_FATAL(calc_init(), "Dbfuse - Ошибка открытия файла sprav\\1126\\tnaln.dbf", 2,
                    "sprav/1126/tnaln.dbf");
}

// sred_init in March 2026: the grid, two years of schedules and fifteen
// months of limits.
class SickPayParams : public CalcParams {
 protected:
  void SetUp() override {
    CalcParams::SetUp();
    put_period(3, 2026);
    // March needs its own reference tables as the month of processing, so November's are copied to
    // it.
    fs::copy("sprav/1126", "sprav/0326", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The first three rows fall within January 2025 to March 2026, at places 2, 15 and 13. The
    // others must be left out: a year too early, month 13 and schedule 0.
    write_schedules({{"2025", "2", "1", "150.00"},
                     {"2026", "3", "1", "170.00"},
                     {"2026", "1", "2", "160.00"},
                     {"2024", "5", "3", "140.00"},
                     {"2026", "13", "3", "140.00"},
                     {"2026", "3", "0", "140.00"}});
    std::vector<FieldSpec> grid = {{"Chifr", 'N', 4, 0, ""}};
    for (int g = 1; g <= 9; ++g) grid.push_back({"T" + std::to_string(g), 'N', 8, 2, ""});
    std::vector<Record> rows;
    // Codes 0 and 1000 are out of range, so two of the four rows should remain.
    for (const char* chifr : {"   1", "   0", "1000", " 157"}) {
      Record r{false, {chifr}};
      // Each cell is 100 times its column plus the code, so it names its own origin: column 5 of
      // code 157 holds 657.00.
      for (int g = 1; g <= 9; ++g) r.values.push_back(num(std::to_string(100 * g + atoi(chifr)) + ".00", 8));
      rows.push_back(r);
    }
    fixture::write_dbf("sprav/sprtar.dbf", grid, rows);
  }
};

TEST_F(SickPayParams, ReadsFifteenMonthsOfLimitsTheGridAndTwoYearsOfSchedules) {
  sred_init();
  for (int place = 1; place <= 24; ++place) {
    // All of 2025 has one limit, January to March 2026 (places 13 to 15) the next, and the months
    // after the period stay empty.
    const char* sumsoz = place <= 12 ? "185000.00" : place <= 15 ? "230000.00" : "";
    const char* minquv = place <= 12 ? "22440.00" : place <= 15 ? "27093.00" : "";
    EXPECT_EQ(sumsoz_mes[static_cast<std::size_t>(place)], sumsoz) << place;
    EXPECT_EQ(minquv_mes[static_cast<std::size_t>(place)], minquv) << place;
  }
  EXPECT_EQ(iud.bolss, 601);
  EXPECT_EQ(iud.boldk, 610);
  EXPECT_EQ(kind_flag(vo_p7, 101), 1);
  EXPECT_EQ(kind_flag(vo_p18, 224), 1);
  EXPECT_EQ(kind_flag(vo_p12, 130), 1);
  EXPECT_EQ(kind_flag(vo_p7, 130), 0);

  // Schedule 3 appears in rejected rows only, so it must not get even an empty entry.
  ASSERT_EQ(graf_hours.size(), 2u);
  for (int place = 1; place <= 24; ++place) {
    EXPECT_EQ(graf_hours[1][static_cast<std::size_t>(place)], place == 2 ? "150.00" : place == 15 ? "170.00" : "");
    EXPECT_EQ(graf_hours[2][static_cast<std::size_t>(place)], place == 13 ? "160.00" : "");
  }
  ASSERT_EQ(tarif_rows.size(), 2u);
  EXPECT_EQ(tarif_rows[1][1], "101.00");
  EXPECT_EQ(tarif_rows[1][9], "901.00");
  EXPECT_EQ(tarif_rows[157][5], "657.00");

  sred_free();
  EXPECT_TRUE(graf_hours.empty());
  EXPECT_TRUE(tarif_rows.empty());
  EXPECT_EQ(sumsoz_mes[1], "");
  // sred_free also drops the kind flags that sred_init loaded, not just the tables for sick pay.
  EXPECT_EQ(kind_flag(vo_p7, 101), 0);
}

TEST_F(SickPayParams, AMonthWithoutItsLimitsStaysEmptyWithOneMessageAndNoExit) {
  fs::remove("sprav/0525/s_iud.dbf");
  test_console::keep_screens_at_keys();
  test_console::type_keys("SPACE");
  sred_init();
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
  EXPECT_EQ(test_console::screens_at_keys()[0].text(23, 0, 20), "Нет данных за 05.25 ");
  EXPECT_EQ(sumsoz_mes[5], "");
  EXPECT_EQ(minquv_mes[5], "");
  // The gap stays at its own place: the months on either side are still read and do not move up.
  EXPECT_EQ(sumsoz_mes[4], "185000.00");
  EXPECT_EQ(sumsoz_mes[15], "230000.00");
  // Once per month and run: the same month later in the run says nothing ...
  calc_init();
  // calc_init in between does not clear the record of months already reported, so no second
  // message appears.
  EXPECT_EQ(spr_mes(5, 2025), -1);
  EXPECT_EQ(test_console::screens_at_keys().size(), 1u);
  // ... and the next run (the next sick-leave command) says it again.
  sred_free();
  test_console::type_keys("SPACE");
  sred_init();
  EXPECT_EQ(platform::scripted_keys_left(), 0);
  EXPECT_EQ(test_console::screens_at_keys().size(), 2u);
}

}  // namespace
