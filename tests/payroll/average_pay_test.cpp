// Pay by average earnings: the rate from the two months of the employee's
// base, the amount written into the absence, and the protocol's bytes.
#include "payroll/average_pay.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "tests/payroll/payroll_dir_test.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;

// The fields of the absences that the calculation reads, as wide as the kit's.
const std::vector<FieldSpec> kAbsenceFields = {
    {"Tn", 'N', 5, 0, ""},    {"Klus", 'C', 5, 0, ""},  {"Fio", 'C', 20, 0, ""},   {"Datn", 'D', 8, 0, ""},
    {"Datk", 'D', 8, 0, ""},  {"Kod", 'C', 2, 0, ""},   {"Protp", 'C', 1, 0, ""},  {"Bo1", 'C', 3, 0, ""},
    {"Klch1", 'N', 6, 2, ""}, {"Prgs", 'C', 1, 0, ""},  {"Sum1", 'N', 10, 2, ""}};
// base_rec fills these by position. The rate uses Dni1, S01 and S01d of one month and Dni2, S02
// and S02d of the other.
const std::vector<FieldSpec> kBaseFields = {
    {"Klus", 'C', 5, 0, ""},   {"Dni1", 'N', 6, 1, ""},  {"S01", 'N', 10, 2, ""}, {"S01d", 'N', 10, 2, ""},
    {"Dni2", 'N', 6, 1, ""},   {"S02", 'N', 10, 2, ""},  {"S02d", 'N', 10, 2, ""}, {"S00b", 'N', 10, 2, ""},
    {"Dni0b", 'N', 6, 1, ""},  {"Tn", 'N', 5, 0, ""},    {"Fio", 'C', 20, 0, ""}};

struct Absence {
  // The defaults describe the plain case: a base exists, 16 hours, no sum fixed by hand. With Prgs
  // at 1 the calculation keeps Sum1 as it stands.
  std::string klus = "00015", klch1 = "16.00", prgs = "", sum1 = "";
};

// Employee number, name, dates and codes are the same for every absence, so each printed line
// starts alike and shows the days as 10-11; only key, hours, flag and sum vary.
Record absence_rec(const Absence& a) {
  return {false,
          {num("1015", 5), a.klus, cp866::from_utf8("Кузнецов А.П."), "20261110", "20261111", "62", "3", "300",
           num(a.klch1, 6), a.prgs, num(a.sum1, 10)}};
}

// The base of 00015: 168 hours, 800 and 50; 176 hours, 900 and nothing.
Record base_rec(const std::string& klus, const std::string& h1 = "168.0", const std::string& h2 = "176.0") {
  // S00b with 7.00 and Dni0b with 5.0 are there to be ignored: the expected totals, 1750.00 and
  // 344.0, come out only if neither is added in.
  return {false,
          {klus, num(h1, 6), num("800.00", 10), num("50.00", 10), num(h2, 6), num("900.00", 10), "", num("7.00", 10),
           num("5.0", 6), num("1015", 5), cp866::from_utf8("Кузнецов А.П.")}};
}

// Compared byte for byte, printer codes included. It ends without a line break because each
// record's line brings its own in front, so the expected file is simply the heading followed by
// the lines.
const std::string kHeading =
    std::string("\x1b(27001\x1b(s0b12.00H\x1b&l5Z\x1b&l6d4099T") +
    "\r\n     Протокол расчета по средней з/плате за  Ноябрь 2026 oт 20/11/2026 г."_cp +
    "\r\n     ----- ------------------- ---- ----- --------- ------- --------- ------ --------" +
    "\r\n     Таб.N     Ф.И.О           В/оп Часы    Сумма    дата    сумма     Часы  Средне "_cp +
    "\r\n                                                             2-х мес         часовая"_cp +
    "\r\n     ----- ------------------- ---- ----- --------- ------- --------- ------ --------";
// The blank at the end belongs to the text the program prints and is part of the comparison.
const std::string kNoBase = "\r\n      1015 Кузнецов А.П.        Нет информации в базе средних. Расчет не произведен "_cp;

// Builds its month directory by hand instead of from the kit, so the two tables hold just the
// records a test passes in.
class AveragePay : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    std::filesystem::create_directories("1126");
    // The heading prints the current date; a fixed clock makes it 20/11/2026 on every run.
    platform::set_local_time_source([] { return platform::LocalTime{2026, 11, 20, 10, 0, 0, 0}; });
  }
  void TearDown() override {
    // The clock source and Klus are global and would otherwise carry over into the tests that run
    // next.
    platform::set_local_time_source({});
    Klus.clear();
    PayrollDirTest::TearDown();
  }
  // Computes the absences into one protocol file; the absences stay open.
  std::string run(const std::vector<Absence>& absences, const std::vector<Record>& base) {
    fixture::write_dbf("1126/bsred1.dbf", kBaseFields, base);
    std::vector<Record> recs;
    for (const Absence& a : absences) recs.push_back(absence_rec(a));
    fixture::write_dbf("1126/boplat.dbf", kAbsenceFields, recs);
    // Opened without an alias, so Dbfname gives the path, which the loop compares after each call.
    Dbfuse(mes_dir + "boplat", nullptr, nullptr, 0);
    int h = -1;
    EXPECT_EQ(platform::create_file(mes_dir + "rassred.prn", h), 0);
    // Shared by all calls of the loop: sred_prot prints the heading while it is 0 and leaves it at
    // 1, which is what keeps the heading from being repeated for the next record.
    std::int16_t first = 0;
    for (std::size_t n = 1; n <= absences.size(); ++n) {
      // Record numbers start at 1. sred_prot works on the current record, so it has to be
      // positioned and read before the call.
      Dbfgo(static_cast<std::int32_t>(n));
      Dbfread();
      EXPECT_EQ(sred_prot(h, first), 0);
      EXPECT_EQ(first, 1);
      // sred_prot looks into the table of bases on the way and must make the absences current
      // again, or the next Dbfgo would move in the wrong table.
      EXPECT_EQ(std::string(Dbfname()), mes_dir + "boplat") << "the absences are current again";
    }
    // Closed before the bytes are read back, so that the whole protocol is in the file.
    platform::close_file(h);
    return fixture::file_bytes("1126/rassred.prn");
  }
  static std::string stored_sum(std::size_t rec) {
    // Value 10 is Sum1, the last field; rec counts from 1 as in the table. The absences are still
    // open here, so the sum must already have reached the file.
    return fixture::read_dbf("1126/boplat.dbf").records.at(rec - 1).values.at(10);
  }
};

TEST_F(AveragePay, ThePartsCaseByteForByte) {
  // The base of 00007 stands first, so the right record is found only by its key. The rate is (800
  // + 50 + 900) / (168 + 176) = 5.0872, and 16 hours give 81.40.
  const std::string prn = run({Absence{}}, {base_rec("00007"), base_rec("00015")});
  EXPECT_EQ(prn, kHeading + "\r\n      1015 Кузнецов А.П.        300 16.00     81.40  10-11    1750.00  344.0   5.0872"_cp);
  EXPECT_EQ(stored_sum(1), "     81.40");
  // run never sets Klus; the value comes from the absence that sred_prot worked on.
  EXPECT_EQ(Klus, "00015");
}

// A sum is recomputed, kept or blanked. Without the fixed flag an old 5.00 becomes 81.40, and an
// old 99.00 is blanked when no usable base exists. With the flag the base is not needed at all.
// With the hours of one month only, 1750 / 100 = 17.5 an hour, and 10 hours give 175.00.
TEST_F(AveragePay, FixedSumsMissingBasesAndBasesWithoutHours) {
  struct Case {
    const char* what;
    Absence absence;
    std::vector<Record> base;
    std::string line, sum;
  } cases[] = {
      {"a key stored without leading zeros", {"15", "16.00", "", "5.00"}, {base_rec("00015")},
       "\r\n      1015 Кузнецов А.П.        300 16.00     81.40  10-11    1750.00  344.0   5.0872"_cp, "     81.40"},
      {"a sum fixed by hand is kept and printed", {"00015", "16.00", "1", "300.00"}, {base_rec("00015")},
       "\r\n      1015 Кузнецов А.П.        300 16.00     300.00  10-11"_cp + std::string(19, ' ') + "Фикс.сум"_cp,
       "    300.00"},
      {"a fixed sum needs no base", {"00015", "8.00", "1", "120.00"}, {},
       "\r\n      1015 Кузнецов А.П.        300  8.00     120.00  10-11"_cp + std::string(19, ' ') + "Фикс.сум"_cp,
       "    120.00"},
      {"no base: the sum is blanked", {"00015", "16.00", "", "99.00"}, {base_rec("00007")}, kNoBase,
       "          "},
      // Without hours the division would leave the sums as the hourly rate.
      {"a base without hours", {"00015", "16.00", "", "99.00"}, {base_rec("00015", "", "")}, kNoBase,
       "          "},
      {"hours of one month only", {"00015", "10.00", "", ""}, {base_rec("00015", "", "100.0")},
       "\r\n      1015 Кузнецов А.П.        300 10.00    175.00  10-11    1750.00  100.0  17.5000"_cp, "    175.00"},
  };
  for (const Case& c : cases) {
    // run leaves the absences open, and the next case writes the same file again.
    Dbf_closeall();
    EXPECT_EQ(run({c.absence}, c.base), kHeading + c.line) << c.what;
    EXPECT_EQ(stored_sum(1), c.sum) << c.what;
  }
}

TEST_F(AveragePay, OneHeadingForEveryRecordOfAFile) {
  // 00016 has no base, so its line is the message. It follows the first record directly, with no
  // second heading between them.
  const std::string prn = run({Absence{}, Absence{"00016"}}, {base_rec("00015")});
  EXPECT_EQ(prn, kHeading + "\r\n      1015 Кузнецов А.П.        300 16.00     81.40  10-11    1750.00  344.0   5.0872"_cp +
                     kNoBase);
}

}  // namespace
