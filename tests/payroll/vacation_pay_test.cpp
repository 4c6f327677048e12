// Vacation pay: the split of a vacation over its months, its pay, second
// part, compensation and aid from the employee's year base, the protocol's
// bytes, and the command that refuses to run without the days of a month.
#include "payroll/vacation_pay.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "payroll/cards.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "tests/payroll/payroll_dir_test.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;

// The absence table as wide as the kit's template.
const std::vector<FieldSpec> kAbsenceFields = {
    {"Tn", 'N', 5, 0, ""},     {"Klus", 'C', 5, 0, ""},   {"Fio", 'C', 20, 0, ""},   {"Zex", 'C', 3, 0, ""},
    {"Datn", 'D', 8, 0, ""},   {"Datk", 'D', 8, 0, ""},   {"Sh", 'C', 6, 0, ""},     {"Kod", 'C', 2, 0, ""},
    {"Protp", 'C', 1, 0, ""},  {"BO1", 'C', 3, 0, ""},    {"Chas", 'N', 6, 2, ""},   {"Klch1", 'N', 6, 2, ""},
    {"Kld1", 'N', 2, 0, ""},   {"Kld2", 'N', 2, 0, ""},   {"Kld3", 'N', 2, 0, ""},   {"Kldk", 'N', 2, 0, ""},
    {"Kolmes", 'N', 2, 0, ""}, {"Mesr", 'C', 2, 0, ""},   {"Bo2", 'C', 3, 0, ""},    {"Bo3", 'C', 3, 0, ""},
    {"Bo4", 'C', 3, 0, ""},    {"Prgs", 'C', 1, 0, ""},   {"Sum1", 'N', 10, 2, ""},  {"Sum2", 'N', 10, 2, ""},
    {"Sum3", 'N', 10, 2, ""},  {"Sum1d", 'N', 10, 2, ""}, {"Sum2d", 'N', 10, 2, ""}, {"Sum3d", 'N', 10, 2, ""},
    {"Sumk", 'N', 10, 2, ""},  {"Sump", 'N', 10, 2, ""}};

// For each month the base holds two sums and an exclusion mark. The sum names pad the month to two
// digits and the mark does not, so June is S06, S06D and Pisk6. base_rec has to build the same
// names: record_of ignores a value whose name is not in the list and leaves the field blank, with
// no error.
std::vector<FieldSpec> base_fields() {
  std::vector<FieldSpec> f = {{"Klus", 'C', 5, 0, ""}};
  for (int m = 1; m <= 12; ++m) {
    const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
    f.push_back({"S" + mm, 'N', 10, 2, ""});
    f.push_back({"S" + mm + "D", 'N', 10, 2, ""});
    f.push_back({"Pisk" + std::to_string(m), 'C', 1, 0, ""});
  }
  f.push_back({"Zex", 'C', 3, 0, ""});
  f.push_back({"Tn", 'N', 5, 0, ""});
  f.push_back({"Fio", 'C', 20, 0, ""});
  return f;
}

// A record of the fields named; the others blank. Numbers right-aligned.
Record record_of(const std::vector<FieldSpec>& fields, const std::map<std::string, std::string>& values) {
  Record r;
  for (const FieldSpec& f : fields) {
    const auto it = values.find(f.name);
    // The text becomes cp866 before it is padded, since a field's length counts bytes: "Соколова
    // Е.В." is 13 bytes in cp866 and 23 in UTF-8.
    std::string v = it == values.end() ? "" : cp866::from_utf8(it->second);
    if (f.type == 'N') v = num(v, f.length);
    // Cuts as well as pads: a value longer than its field loses its end, and the fields after it
    // keep their places.
    v.resize(static_cast<std::size_t>(f.length), ' ');
    r.values.push_back(v);
  }
  return r;
}

// The golden vacation: Соколова's 16 November to 13 December with 3 days to
// compensate; every field the calculation may default left blank.
std::map<std::string, std::string> golden_absence() {
  // Klus 00012 is the key that leads to the base; Tn does not, since every record of base_rec has
  // Tn 1012. The days fall as 15 in November (16 to 30) and 13 in December. Tests replace single
  // entries of this map, so a change here moves the amounts they expect.
  return {{"Tn", "1012"},      {"Klus", "00012"},    {"Fio", "Соколова Е.В."}, {"Zex", "01"},
          {"Datn", "20261116"}, {"Datk", "20261213"}, {"Sh", "ОТ"},            {"Kod", "54"},
          {"Protp", "1"},       {"BO1", "210"},       {"Kldk", "3"}};
}

// First and second sum of months 1-12 of the golden base; month 6 excluded.
const char* const kSums[12][2] = {{"13000", "1300"}, {"13000", "2600"}, {"12500", "1250"}, {"12500", "1250"},
                                  {"14000", "1400"}, {"9000", "900"},   {"14400", "1440"}, {"15600", "1560"},
                                  {"8400", "840"},   {"12300", "1230"}, {"14900", "1490"}, {"14400", "1440"}};

// All twelve months add up to 154000 and 16700. With June marked, 9000 and 900 drop out and leave
// 145000 and 15800 over 11 months, the figures the tests pass to by_the_rules. Two records made
// here differ only in Klus and in their marks.
Record base_rec(const std::string& klus, const std::vector<int>& excluded = {6}) {
  std::map<std::string, std::string> v = {{"Klus", klus}, {"Zex", "01"}, {"Tn", "1012"}, {"Fio", "Соколова Е.В."}};
  for (int m = 1; m <= 12; ++m) {
    const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
    v["S" + mm] = std::string(kSums[m - 1][0]) + ".00";
    v["S" + mm + "D"] = std::string(kSums[m - 1][1]) + ".00";
  }
  // The sums of a marked month stay in the record, so the calculation itself has to skip them and
  // count one month less.
  for (int m : excluded) v["Pisk" + std::to_string(m)] = "1";
  return record_of(base_fields(), v);
}

// The date 20/11/2026 is the clock fixed in SetUp, and "Ноябрь 2026" is the period of the
// directory 1126; changing either in the fixture breaks this text. Only the literals with Russian
// letters need _cp, the rest being ASCII and so the same bytes in cp866.
const std::string kHeading =
    std::string("\x1b(27001\x1b(s0b12.00H\x1b&l5Z\x1b&l6d4099T") +
    "\r\n     Протокол расчета отпускных сумм за  Ноябрь 2026г. oт 20/11/2026 г."_cp +
    "\r\n     ----- ------------------- ---- --- --- --------- ----------- ---------- ------ --------" +
    "\r\n     Таб.N     Ф.И.О           в/оп мес дни   Сумма      дата      сумма     кол-во Средне-"_cp +
    "\r\n                                                       отпуска     за год    мес.   дневная "_cp +
    "\r\n     ----- ------------------- ---- --- --- --------- ----------- ---------- ------ --------";
const std::string kDashes =
    "\r\n     ----- ------------------- ---- --- --- --------- ----------- ---------- ------ --------";
// Further lines of a record start under the kind column: six blanks, the four digits of Tn, a
// blank, the 20 places of Fio and one more blank make 32.
const std::string kIndent = "\r\n" + std::string(32, ' ');
// Tn, Fio in its 20 places, four blanks and the text.
const std::string kNoBase = "\r\n      1012 Соколова Е.В.           Нет расчетной базы по табельному "_cp;

// Sets by hand the globals that otpprot calculates with, so the calculation can be tested without
// the reference table s_iud. A test writes the base and the absences as files, runs otpprot on an
// open absence record, and then checks both the stored fields and the protocol's bytes.
class VacationPay : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    std::filesystem::create_directories("1126");
    // The protocol's heading prints today's date, so the clock has to stand still for a comparison
    // of bytes.
    platform::set_local_time_source([] { return platform::LocalTime{2026, 11, 20, 10, 0, 0, 0}; });
    iud.Iotp = 210;
    Idotp = 211;
    Ipotp = 212;
    Ikotp = 213;
    // Koef_ot divides a monthly average into a daily one. Koef_pom at 1 leaves the aid equal to
    // the monthly average, which is why by_the_rules has no factor for it.
    Koef_ot = "29.3";
    Koef_pom = "1";
  }
  void TearDown() override {
    // The clock source and these globals outlive the test object, so they are put back here;
    // otherwise a later test in the same process would start with this fixture's kinds and
    // coefficients.
    platform::set_local_time_source({});
    iud.Iotp = 0;
    Idotp = Ipotp = Ikotp = 0;
    Koef_ot.clear();
    Koef_pom.clear();
    Klus.clear();
    PayrollDirTest::TearDown();
  }
  // Computes the absences into one protocol file; the absences stay open.
  std::string run(const std::vector<std::map<std::string, std::string>>& absences, const std::vector<Record>& base) {
    fixture::write_dbf("1126/botp1.dbf", base_fields(), base);
    std::vector<Record> recs;
    for (const auto& a : absences) recs.push_back(record_of(kAbsenceFields, a));
    fixture::write_dbf("1126/boplat.dbf", kAbsenceFields, recs);
    // Both tables must be on disk before this, and the absences must be the current area, because
    // otpprot takes the current record. The area is left open, so a test that calls run again
    // closes all areas first.
    Dbfuse(mes_dir + "boplat", nullptr, nullptr, 0);
    int h = -1;
    EXPECT_EQ(platform::create_file(mes_dir + "rasotp.prn", h), 0);
    // Zero means the heading is still to be written. otpprot writes it and sets the flag to 1, so
    // several absences in one file share a single heading.
    std::int16_t first = 0;
    for (std::size_t n = 1; n <= absences.size(); ++n) {
      Dbfgo(static_cast<std::int32_t>(n));
      Dbfread();
      EXPECT_EQ(otpprot(h, first), 0);
      EXPECT_EQ(first, 1);
      EXPECT_EQ(std::string(Dbfname()), mes_dir + "boplat") << "the absences are current again";
    }
    // Closed before the file is read back, so that the whole protocol is compared.
    platform::close_file(h);
    return fixture::file_bytes("1126/rasotp.prn");
  }
  // The stored fields of the first absence of a month directory, by name.
  static std::map<std::string, std::string> stored(const std::string& dir = "1126") {
    // Reads the file itself and not the open area, so a value appears here only if otpprot has
    // written it to the table. Values keep their padding, which is why the tests compare with
    // strings such as "   6748.37".
    const fixture::Contents c = fixture::read_dbf(dir + "/boplat.dbf");
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < c.fields.size(); ++i) out[c.fields[i].name] = c.records.at(0).values.at(i);
    return out;
  }
};

// The amounts the Part's rules give for a base A, B over c months, the days
// of the three months, the days to compensate, Koef_ot 29.3 and Koef_pom 1;
// each as the field stores it.
struct Expected {
  std::string a1, a2, Sum1, Sum1d, Sum2, Sum2d, Sum3, Sum3d, Sumk, Sump;
};
std::string field10(std::string v) {
  STRNUM(v, 10, 2);
  return v;
}
// The order of rounding matters to the last kopeck: the monthly average is taken to 4 places, then
// divided by 29.3 to 4 places, and only the product with the days is rounded to 2. For 145000 over
// 11 months that is 13181.8182, then 449.8914, and 15 days give 6748.371, stored as 6748.37.
Expected by_the_rules(const std::string& A, const std::string& B, int c, const int days[3], const std::string& kldk,
                      bool aid) {
  Expected e;
  const std::string cs = std::to_string(c);
  std::string t;
  szdiv(A, cs, t, 4);
  szdiv(t, "29.3", e.a1, 4);
  szdiv(B, cs, t, 4);
  szdiv(t, "29.3", e.a2, 4);
  // With no days the result has to equal the blank field the table holds, since the tests compare
  // an unused Sum3 with it too.
  auto part = [](const std::string& rate, int d) {
    std::string p;
    szmul(rate, std::to_string(d), p);
    szround(p, -2);
    return field10(p);
  };
  e.Sum1 = part(e.a1, days[0]);
  e.Sum1d = part(e.a2, days[0]);
  e.Sum2 = part(e.a1, days[1]);
  e.Sum2d = part(e.a2, days[1]);
  e.Sum3 = part(e.a1, days[2]);
  e.Sum3d = part(e.a2, days[2]);
  // The compensation uses both daily rates together: 449.8914 + 49.0226 = 498.9140, times 3 days
  // is 1496.742, stored as 1496.74. Adding two separately rounded products could differ by a
  // kopeck.
  std::string both = e.a1, k;
  szplus(both, e.a2);
  szmul(both, kldk, k);
  szround(k, -2);
  e.Sumk = field10(k);
  // The aid is one month's average of both sums and does not pass through 29.3: 160800 / 11 =
  // 14618.18.
  std::string all = A, x;
  szplus(all, B);
  szdiv(all, cs, x, 2);
  e.Sump = aid ? field10(x) : field10("");
  return e;
}

// There are only three places for days. A longer vacation keeps its first month, the month before
// its last and its last: 10 January to 5 May gives 22, 30 (April) and 5, and February and March
// are not counted. Missing, reversed or impossible dates give zeros in all three places.
TEST(VacationDays, SplitOverTheMonthsItTouches) {
  struct Case {
    const char* what;
    const char *datn, *datk;
    int d1, d2, d3;
  } cases[] = {
      {"into the next month", "20260325", "20260405", 7, 5, 0},
      {"over February of a leap year", "20240120", "20240310", 12, 29, 10},
      {"over February of another year", "20260120", "20260310", 12, 28, 10},
      {"across the year's end", "20261228", "20270109", 4, 9, 0},
      {"within one month", "20261103", "20261117", 15, 0, 0},
      {"one day", "20261103", "20261103", 1, 0, 0},
      {"over more than three months: start, month before the end, end", "20260110", "20260505", 22, 30, 5},
      {"ending in January two months on: December", "20261120", "20270110", 11, 31, 10},
      {"no dates", "        ", "        ", 0, 0, 0},
      {"no end date", "20261103", "        ", 0, 0, 0},
      {"no start date", "        ", "20261117", 0, 0, 0},
      {"reversed months", "20261205", "20261120", 0, 0, 0},
      {"reversed days", "20261117", "20261103", 0, 0, 0},
      {"not a date", "20261340", "20261341", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const vacation_split v = vacation_days(c.datn, c.datk);
    EXPECT_EQ(v.d1, c.d1) << c.what;
    EXPECT_EQ(v.d2, c.d2) << c.what;
    EXPECT_EQ(v.d3, c.d3) << c.what;
  }
}

// The base has a record of another Klus before the right one, so the lookup has to pass over it.
TEST_F(VacationPay, TheGoldenVacationAndItsProtocolByteForByte) {
  const std::string prn = run({golden_absence()}, {base_rec("00007"), base_rec("00012")});
  std::map<std::string, std::string> s = stored();

  // The base: eleven months without the excluded sixth.
  const int days[3] = {15, 13, 0};
  // The divisor is 11 because June is marked, while Kolmes below is still stored as 12: the field
  // keeps the length of the period, not the number of months counted.
  const Expected e = by_the_rules("145000", "15800", 11, days, "3", true);
  EXPECT_EQ(e.a1, "449.8914");
  EXPECT_EQ(e.a2, "49.0226");
  // Kolmes, Mesr, Bo2, Bo3 and Bo4 were blank in the absence and are filled in by the calculation.
  // Unused days and sums are stored as blanks, not as zeros.
  const std::map<std::string, std::string> want = {
      {"Kld1", "15"},           {"Kld2", "13"},           {"Kld3", "  "},           {"Kolmes", "12"},
      {"Mesr", "11"},           {"BO1", "210"},           {"Bo2", "211"},           {"Bo3", "212"},
      {"Bo4", "213"},           {"Sum1", "   6748.37"},   {"Sum1d", "    735.34"}, {"Sum2", "   5848.59"},
      {"Sum2d", "    637.29"}, {"Sum3", std::string(10, ' ')}, {"Sum3d", std::string(10, ' ')},
      {"Sumk", "   1496.74"},   {"Sump", "  14618.18"}};
  for (const auto& [field, value] : want) EXPECT_EQ(s[field], value) << field;
  EXPECT_EQ(s["Sum1"], e.Sum1);
  EXPECT_EQ(s["Sum1d"], e.Sum1d);
  EXPECT_EQ(s["Sum2"], e.Sum2);
  EXPECT_EQ(s["Sum2d"], e.Sum2d);
  EXPECT_EQ(s["Sumk"], e.Sumk);
  EXPECT_EQ(s["Sump"], e.Sump);
  EXPECT_EQ(Klus, "00012");

  // The order of lines is part of the check: pay, second part, compensation and aid of the first
  // month, then pay and second part of the next. The pay line of a later month ends in a blank.
  EXPECT_EQ(prn, kHeading +
                     "\r\n      1012 Соколова Е.В.        210 11   15   6748.37 16.11-13.12  145000.00   11   449.8914"_cp +
                     kIndent + "211 11         735.34               15800.00         49.0226" + kIndent +
                     "213 11    3   1496.74" + kIndent + "212 11       14618.18" + kIndent + "210 12   13   5848.59 " +
                     kIndent + "211 12         637.29" + kDashes);
}

// Each case changes the golden absence or the marks and gives the base totals worked out by hand.
// With Kolmes 6 only months 7 to 12 count, 80000 in all; without months 8 and 10 that leaves 52100
// over 4, a daily rate of 444.5392. In the three-month case the month column runs 11, 12, 1.
TEST_F(VacationPay, BaseMonthsAidCompensationAndMissingBases) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> changes;  // over the golden absence
    std::vector<int> excluded;
    bool with_record;
    std::string A, B;
    int c;
    int days[3];
    bool aid;
    // Lines expected in the protocol (after the first) and lines not.
    std::vector<std::string> has, lacks;
  } cases[] = {
      {"six months, two of them excluded",
       {{"Kolmes", "6"}},
       {8, 10},
       true,
       "52100",
       "5210",
       4,
       {15, 13, 0},
       true,
       {"   4   444.5392"_cp},
       {}},
      {"the aid not paid", {{"Prgs", "1"}}, {6}, true, "145000", "15800", 11, {15, 13, 0}, false, {}, {"212 11"}},
      {"nothing to compensate", {{"Kldk", ""}}, {6}, true, "145000", "15800", 11, {15, 13, 0}, true, {}, {"213 11"}},
      {"more than twelve months are twelve", {{"Kolmes", "15"}}, {6}, true, "145000", "15800", 11, {15, 13, 0}, true,
       {"  145000.00   11"}, {}},
      {"a vacation of three months", {{"Datn", "20261116"}, {"Datk", "20270205"}}, {6}, true, "145000", "15800", 11,
       {15, 31, 5}, true, {"210 12   31  13946.63 ", "210  1   05   2249.46"}, {}},
  };
  for (const Case& c : cases) {
    // The area left open by the previous round must be closed before run writes the same tables
    // again.
    Dbf_closeall();
    std::map<std::string, std::string> a = golden_absence();
    for (const auto& [f, v] : c.changes) a[f] = v;
    const std::string prn = run({a}, {base_rec("00012", c.excluded)});
    std::map<std::string, std::string> s = stored();
    const Expected e = by_the_rules(c.A, c.B, c.c, c.days, a["Kldk"], c.aid);
    EXPECT_EQ(s["Sum1"], e.Sum1) << c.what;
    EXPECT_EQ(s["Sum1d"], e.Sum1d) << c.what;
    EXPECT_EQ(s["Sum2"], e.Sum2) << c.what;
    EXPECT_EQ(s["Sum2d"], e.Sum2d) << c.what;
    EXPECT_EQ(s["Sum3"], e.Sum3) << c.what;
    EXPECT_EQ(s["Sum3d"], e.Sum3d) << c.what;
    EXPECT_EQ(s["Sumk"], e.Sumk) << c.what;
    EXPECT_EQ(s["Sump"], e.Sump) << c.what;
    for (const std::string& line : c.has) EXPECT_NE(prn.find(line), std::string::npos) << c.what << "\n" << prn;
    for (const std::string& line : c.lacks) EXPECT_EQ(prn.find(line), std::string::npos) << c.what << "\n" << prn;
  }
}

// The days and Kolmes are still filled in when there is no base; only the sums stay empty, and the
// protocol has one line saying so. In the second case the base does hold the employee, but a
// vacation starting in December is not paid from November's base.
TEST_F(VacationPay, WithoutABaseEverySumIsEmpty) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> changes;
    std::vector<Record> base;
    std::string kld1, kld2;
  } cases[] = {
      {"no record of the employee", {}, {base_rec("00007")}, "15", "13"},
      // The base of December is made by the change of month, after November
      // has been calculated.
      {"a vacation that starts next month", {{"Datn", "20261201"}, {"Datk", "20261214"}}, {base_rec("00012")}, "14",
       "  "},
  };
  for (const Case& c : cases) {
    Dbf_closeall();
    std::map<std::string, std::string> a = golden_absence();
    for (const auto& [f, v] : c.changes) a[f] = v;
    std::map<std::string, std::string> with_sums = a;
    // The sums start at 99.00 so that the check for blanks proves they are cleared, not merely
    // left unwritten.
    for (const char* f : {"Sum1", "Sum2", "Sum3", "Sum1d", "Sum2d", "Sum3d", "Sumk", "Sump"}) with_sums[f] = "99.00";
    EXPECT_EQ(run({with_sums}, c.base), kHeading + kNoBase + kDashes) << c.what;
    std::map<std::string, std::string> s = stored();
    for (const char* f : {"Sum1", "Sum2", "Sum3", "Sum1d", "Sum2d", "Sum3d", "Sumk", "Sump"})
      EXPECT_EQ(s[f], std::string(10, ' ')) << c.what << " " << f;
    EXPECT_EQ(s["Kld1"], c.kld1) << c.what;
    EXPECT_EQ(s["Kld2"], c.kld2) << c.what;
    EXPECT_EQ(s["Kolmes"], "12") << c.what;
  }
}

TEST_F(VacationPay, WithoutTheDaysOfAMonthNoDayIsPaidTheMonthsAverage) {
  // Dividing by an empty Koef_ot would leave the monthly average as the
  // daily one; the days, the second part and the compensation stay unpaid,
  // the aid does not depend on it.
  Koef_ot.clear();
  const std::string prn = run({golden_absence()}, {base_rec("00012")});
  std::map<std::string, std::string> s = stored();
  for (const char* f : {"Sum1", "Sum2", "Sum3", "Sum1d", "Sum2d", "Sum3d", "Sumk"})
    EXPECT_EQ(s[f], std::string(10, ' ')) << f;
  EXPECT_EQ(s["Sump"], "  14618.18");
  EXPECT_EQ(prn, kHeading +
                     "\r\n      1012 Соколова Е.В.        210 11   15           16.11-13.12  145000.00   11           "_cp +
                     kIndent + "212 11       14618.18" + kDashes);
}

// Run by hand because run writes only to 1126. With Kolmes 3 and no marks, 41600 / 3 / 29.3 gives
// 473.2651 a day: 7572.24 for the 16 days of December and 6152.45 for the 13 of January.
TEST_F(VacationPay, KindsAndMonthsEnteredAreKeptAndTheMonthColumnWrapsAfterDecember) {
  put_period(12, 2026);
  std::filesystem::create_directories("1226");
  std::map<std::string, std::string> a = golden_absence();
  a["Datn"] = "20261216";
  a["Datk"] = "20270113";
  a["Kolmes"] = "3";
  a["Mesr"] = "10";
  // The entered kind 220 replaces 210 in the lines of both months, while the second part still
  // takes 211 from Idotp.
  a["BO1"] = "220";
  a["Kldk"] = "";
  a["Prgs"] = "1";
  fixture::write_dbf("1226/botp1.dbf", base_fields(), {base_rec("00012", {})});
  fixture::write_dbf("1226/boplat.dbf", kAbsenceFields, {record_of(kAbsenceFields, a)});
  Dbfuse(mes_dir + "boplat", nullptr, nullptr, 0);
  int h = -1;
  ASSERT_EQ(platform::create_file(mes_dir + "rasotp.prn", h), 0);
  // Already 1, so otpprot takes the heading as written and the file starts with the record's own
  // line.
  std::int16_t first = 1;
  otpprot(h, first);
  platform::close_file(h);
  // The last three months: 12300 + 14900 + 14400 over 3.
  EXPECT_EQ(fixture::file_bytes("1226/rasotp.prn"),
            "\r\n      1012 Соколова Е.В.        220 12   16   7572.24 16.12-13.01   41600.00    3   473.2651"_cp +
                kIndent + "211 12         757.22                4160.00         47.3265" + kIndent +
                "220  1   13   6152.45 " + kIndent + "211  1         615.24" + kDashes);
  std::map<std::string, std::string> s = stored("1226");
  EXPECT_EQ(s["Kolmes"], " 3");
  // Mesr stays 10 although the lines above show months 12 and 1, so the month column does not come
  // from this field.
  EXPECT_EQ(s["Mesr"], "10");
  EXPECT_EQ(s["BO1"], "220");
}

}  // namespace

namespace {

TEST_F(VacationPay, WithoutTheDaysOfAMonthTheCommandOpensNoForm) {
  const std::vector<FieldSpec> fields = {{"Iotp", 'N', 3, 0, ""},    {"Idotp", 'N', 3, 0, ""},
                                         {"Ipotp", 'N', 3, 0, ""},   {"Ikotp", 'N', 3, 0, ""},
                                         {"Koef_ot", 'N', 6, 2, ""}, {"Koef_pom", 'N', 6, 2, ""}};
  std::filesystem::create_directories("sprav/1126");
  for (const char* koef : {"", "0.00"}) {
    // A usable value is set before each round, so the refusal has to come from what the table
    // holds and not from a Koef_ot that was already empty.
    Koef_ot = "29.3";
    fixture::write_dbf("sprav/1126/s_iud.dbf", fields,
                       {record_of(fields, {{"Iotp", "310"}, {"Idotp", "311"}, {"Ipotp", "312"}, {"Ikotp", "313"},
                                           {"Koef_ot", koef}, {"Koef_pom", "1.00"}})});
    test_console::reset_console();
    // The message is gone once rotpusk returns, so the screen is kept at the moment it waits for a
    // key. One kept screen and no key left over mean it waited exactly once.
    test_console::keep_screens_at_keys();
    test_console::type_keys("SPACE");
    EXPECT_EQ(rotpusk(""), 0);
    EXPECT_EQ(platform::scripted_keys_left(), 0) << "one key for the message, no form";
    ASSERT_EQ(test_console::screens_at_keys().size(), 1u);
    const test_console::KeptScreen& shown = test_console::screens_at_keys()[0];
    EXPECT_EQ(shown.text(11, 21, 38), "Не задан коэффициент Koef_ot в s_iud !") << shown.dump();
    EXPECT_EQ(shown.text(23, 17, 47), "Для продолжения работы нажмите любую клавишу...") << shown.dump();
    EXPECT_EQ(test_console::screen_row(11).find("Koef_ot"), std::string::npos) << "the screen is put back";
    // The kinds from the table remain in the globals after the refusal, while Koef_ot is emptied;
    // TearDown clears the rest.
    EXPECT_EQ(iud.Iotp, 310);
    EXPECT_EQ(Ikotp, 313);
    EXPECT_EQ(Koef_ot, "") << "released";
  }
}

}  // namespace
