// The schedules of a new month, worked by hand from the rules: one old
// schedule, the two periods and the new month's holidays give the new day
// values, the cycle state `Nsm` and the totals. The kit's November must be
// what the rules make of the kit's October.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "kit/builder/kit_build.h"
#include "payroll/graf_new.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

// The records of grafik as stored, each a map from field name to value.
using Row = std::map<std::string, std::string>;

// Field names become the map keys exactly as the file spells them, so `tarifn` and `Tarif` need
// their own case in `at`. Deleted records are dropped here, so the counts in the tests are of live
// records, in file order.
std::vector<Row> read_rows(const std::string& path) {
  const fixture::Contents c = fixture::read_dbf(path, true);
  std::vector<Row> rows;
  for (const fixture::Record& r : c.records) {
    if (r.deleted) continue;
    Row row;
    for (std::size_t i = 0; i < c.fields.size(); ++i) row[c.fields[i].name] = r.values[i];
    rows.push_back(row);
  }
  return rows;
}

// Compares stored text, so the month must come zero-filled: "06" matches, "6" finds nothing. File
// order is kept, and the kit test relies on it when it pairs records by position.
std::vector<Row> month_rows(const std::vector<Row>& rows, const std::string& god, const std::string& mes) {
  std::vector<Row> out;
  for (const Row& r : rows)
    if (r.at("God") == god && r.at("Mes") == mes) out.push_back(r);
  return out;
}

std::string trimmed(std::string s) { return alltrim(s); }

// An amount as a numeric field of width w with two decimals stores it.
std::string number(const std::string& amount, int w) {
  // An amount not given is a blank field, which is not the same as 0.00.
  if (amount.empty()) return std::string(static_cast<std::size_t>(w), ' ');
  // With w = 5, "8" gives " 8.00" and "11" gives "11.00", which fills the field. A longer amount
  // would make the unsigned subtraction below wrap, so at most w - 3 digits may be passed.
  const std::string t = amount + ".00";
  return std::string(static_cast<std::size_t>(w) - t.size(), ' ') + t;
}

struct Holiday {
  const char* god;
  const char* mes;
  const char* spis;
};

void write_prdni(const std::vector<Holiday>& rows) {
  std::vector<fixture::Record> recs;
  for (const Holiday& h : rows) recs.push_back({false, {h.god, h.mes, cp866::from_utf8(h.spis)}});
  fixture::write_dbf("sprav/prdni.dbf", {{"God", 'C', 4, 0, ""}, {"Mes", 'C', 2, 0, ""}, {"spis", 'C', 40, 0, ""}}, recs);
}

class GrafNew : public fixture::TempDirTest {
 protected:
  // The base class goes first because the kit is built into its `dir_`. A failed build ends SetUp
  // with a fatal failure, and gtest then skips the test body.
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_), 0);
    test_console::reset_console();
    sprav_dir = "sprav\\"_cp;
  }
  void TearDown() override {
    test_console::reset_console();
    TempDirTest::TearDown();
  }
};

// Day patterns, one character per day from day 1: W the hours of `Tarif`,
// "-" those hours negated (a worked holiday), O a day off, blank nothing;
// v the evening hours of `Tarifv`, n the night hours of `tarifn`, "." none.
struct Case {
  const char* what;
  int typ;
  // Whole hours without decimals: `number` and `day_text` both append ".00" themselves.
  const char* tarif;   // as typed: "8"
  const char* tarifv;
  const char* tarifn;
  const char* nsm;     // the old record's
  int old_mes, old_god;
  // One character for each day of the old month, or "" to leave all its days blank. The cases of
  // kinds 1 and 2 use "", so their results must come without the old days.
  const char* old_s;   // the old month's S values
  int new_mes, new_god;
  const char* spis;    // the new month's holidays in prdni ("" none)
  // Expected:
  const char* s;
  // "" stands for 31 dots. Days past the month's end are "." here but a blank in `s`.
  const char* v;
  const char* n;
  const char* new_nsm;  // trimmed
  // A worked holiday counts in the ordinary totals as well as in its own. In the first case 20 W
  // and one "-" give dni 21 and sasy 21 * 8 = 168.00, while prs is 8.00 and prd 1. A total with
  // nothing to add is expected blank, not zero.
  const char* dni, *sasy, *vecher, *vechd, *sm2s, *sm2d, *prs, *prd;  // trimmed
};

// Kind 2 has evenings every other working week: 9-13 and 23-27 November, none in the week of the
// 30th, then 7-11 December, so the December case carries on where November stopped. Kind 3 repeats
// over 16 days: four nights, one off, four plain days, one off, four evenings, two off. Kind 4
// works two days and rests two, with evening hours on both working days and night hours on the
// second only; a month that ends between the two must therefore start with a night, as the "off,
// work" case does.
const Case kCases[] = {
    {"kind 1, November 2026 begins on a Sunday, holiday Wednesday 4th", 1, "8", "", "", "1", 10, 2026, "", 11,
     2026, "4", "OWW-WWOOWWWWWOOWWWWWOOWWWWWOOW ", "", "", "1", "21", "168.00", "", "", "", "", "8.00", "1"},
    {"kind 1, holidays on Monday 1 and Tuesday 2, blanks after the commas", 1, "8", "", "", "1", 5, 2026, "", 6,
     2026, " 1, 2", "--WWWOOWWWWWOOWWWWWOOWWWWWOOWW ", "", "", "1", "22", "176.00", "", "", "", "", "16.00", "2"},
    {"kind 1, the same holidays written without blanks", 1, "8", "", "", "1", 5, 2026, "", 6, 2026, "1,2",
     "--WWWOOWWWWWOOWWWWWOOWWWWWOOWW ", "", "", "1", "22", "176.00", "", "", "", "", "16.00", "2"},
    {"kind 2, October's weeks from Nsm 1; November begins on a Sunday", 2, "8", "4", "", "1", 10, 2026, "", 11,
     2026, "4", "OWW-WWOOWWWWWOOWWWWWOOWWWWWOOW ", "........vvvvv.........vvvvv....", "", "-1", "21", "168.00",
     "40.00", "10", "", "", "8.00", "1"},
    {"kind 2, August 2026 begins on a Saturday", 2, "8", "4", "", "1", 7, 2026, "", 8, 2026, "",
     "OOWWWWWOOWWWWWOOWWWWWOOWWWWWOOW", ".........vvvvv.........vvvvv...", "", "-2", "21", "168.00", "40.00", "10",
     "", "", "", ""},
    {"kind 2, December from November's weekend marker -1", 2, "8", "4", "", "-1", 11, 2026, "", 12, 2026, "",
     "WWWWOOWWWWWOOWWWWWOOWWWWWOOWWWW", "......vvvvv.........vvvvv......", "", "1", "23", "184.00", "40.00", "10",
     "", "", "", ""},
    {"kind 3, November from the October that the fill makes", 3, "8", "4", "8", "1", 10, 2026,
     "WWWWOWWWWOWWWWOOWWWWOWWWWOWWWWO", 11, 2026, "4", "OWW-WOWWWWOWWWWOOWWWWOWWWWOWWW ",
     "...........vvvv............vvv.", ".nnnn............nnnn..........", "1", "23", "184.00", "28.00", "7",
     "64.00", "8", "8.00", "1"},
    {"kind 3, the old month ended with the third block complete", 3, "8", "4", "8", "1", 9, 2026,
     "WWWWWWWWWWWWWWOOWWWWOWWWWOWWWW", 10, 2026, "", "OOWWWWOWWWWOWWWWOOWWWWOWWWWOWWW",
     "............vvvv............vvv", "..nnnn............nnnn.........", "1", "23", "184.00", "28.00", "7",
     "64.00", "8", "", ""},
    {"kind 3, the old month ended two days into the third block", 3, "8", "4", "8", "1", 9, 2026,
     "OOWWWWOWWWWOWWWWOOWWWWOWWWWOWW", 10, 2026, "", "WWOOWWWWOWWWWOWWWWOOWWWWOWWWWOW",
     "vv............vvvv............v", "....nnnn............nnnn.......", "3", "23", "184.00", "28.00", "7",
     "64.00", "8", "", ""},
    {"kind 4, the old month ended work, work", 4, "11", "2", "8", "1", 9, 2026, "WWOOWWOOWWOOWWOOWWOOWWOOWWOOWW",
     10, 2026, "", "OOWWOOWWOOWWOOWWOOWWOOWWOOWWOOW", "..vv..vv..vv..vv..vv..vv..vv..v",
     "...n...n...n...n...n...n...n...", "", "15", "165.00", "30.00", "15", "56.00", "7", "", ""},
    {"kind 4, the old month ended off, work: day 1 is a second day", 4, "11", "2", "8", "1", 9, 2026,
     "OOWWOOWWOOWWOOWWOOWWOOWWOOWWOW", 10, 2026, "", "WOOWWOOWWOOWWOOWWOOWWOOWWOOWWOO",
     "v..vv..vv..vv..vv..vv..vv..vv..", "n...n...n...n...n...n...n...n..", "1", "15", "165.00", "30.00", "15",
     "64.00", "8", "", ""},
    {"kind 4, November from October; the holiday falls on a day off", 4, "11", "2", "8", "1", 10, 2026,
     "WWOOWWOOWWOOWWOOWWOOWWOOWWOOWWO", 11, 2026, "4", "OWWOOWWOOWWOOWWOOWWOOWWOOWWOOW ",
     ".vv..vv..vv..vv..vv..vv..vv..v.", "..n...n...n...n...n...n...n....", "", "15", "165.00", "30.00", "15",
     "56.00", "7", "", ""},
    {"another kind: no day is filled", 7, "8", "4", "8", "3", 10, 2026, "WWWWOWWWWOWWWWOOWWWWOWWWWOWWWWO", 11,
     2026, "", "                               ", "", "", "", "", "", "", "", "", "", "", ""},
};

// The stored text of a day value of the pattern character c.
std::string day_text(char c, const std::string& hours) {
  // Every result is six characters, the width of a day field: "8" gives "  8.00" or " -8.00", "11"
  // gives " 11.00" or "-11.00". Hours may have two digits at most, or the padding length wraps.
  // The 50.00 marks a day off and is not hours.
  switch (c) {
    case 'W': return std::string(6 - hours.size() - 3, ' ') + hours + ".00";
    case '-': return std::string(6 - hours.size() - 4, ' ') + "-" + hours + ".00";
    case 'O': return " 50.00";
    default: return "      ";
  }
}

// Turns the stored days of one group (S, V or N) back into a pattern, by exact comparison of the
// text. A value that fits nothing becomes "?", so a failure shows the day it happened on. With
// empty hours the work texts are "   .00" and "  -.00", which no blank field can match, so unused
// evenings and nights still read as dots.
std::string pattern_of(const Row& r, const char* group, char work, const std::string& hours) {
  std::string p;
  for (int d = 1; d <= 31; ++d) {
    const std::string v = r.at(group + std::to_string(d));
    const std::string w = day_text('W', hours), h = day_text('-', hours);
    if (v == w) p += work;
    else if (v == h) p += '-';
    else if (v == " 50.00") p += 'O';
    else if (v == "      ") p += work == 'W' ? ' ' : '.';
    else p += '?';
  }
  return p;
}

TEST_F(GrafNew, BuildsEachKindFromTheOldMonth) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Dbfuse("sprav\\grafik", "sprav\\grafik", "God+Mes+Ngraf", 0);
    // Drops the kit's schedules, so that the count of two records further down means the old one
    // and the new one.
    Dbfzap();
    Dbfblank();
    Putfld("God", 0, itosr(c.old_god, 4, '0'));
    Putfld("Mes", 0, itosr(c.old_mes, 2, '0'));
    Putfld("Ngraf", 0, " 7");
    Putfld("Naim", 0, "Проба"_cp);
    Putfld("Typ", 0, std::to_string(c.typ));
    Putfld("Tarif", 0, number(c.tarif, 5));
    Putfld("Tarifv", 0, number(c.tarifv, 5));
    Putfld("tarifn", 0, number(c.tarifn, 5));
    Putfld("Nsm", 0, c.nsm);
    Putfld("Kdsm", 0, " 3");
    // A stale total that no case expects back: the new record must have its own count, or a blank,
    // in its place. `Kdsm` above is the opposite and must be carried over unchanged.
    Putfld("Vechd", 0, "12");
    Putfld("Pgraf", 0, "П"_cp);
    // Stops at the end of the pattern, so an empty `old_s` writes no day.
    for (int d = 1; c.old_s[d - 1] != '\0'; ++d) Putfld("S" + std::to_string(d), 0, day_text(c.old_s[d - 1], c.tarif));
    Dbfappend();
    Dbf_close(nullptr);
    // The last two rows are decoys. For a new November or June they are a second record of the
    // same month, and the first must win: 5 November stays a plain W. For other months they must
    // be ignored. The `c_str()` of the temporary lives until the end of this full statement, so it
    // is valid throughout the call.
    write_prdni({{"2026", "10", ""}, {"2026", itosr(c.new_mes, 2, '0').c_str(), c.spis}, {"2026", "11", "5"},
                 {"2026", "06", "3"}});

    // A fatal failure here ends the whole test, not just this case; the trace names the case.
    ASSERT_EQ(graf_new(c.old_mes, c.old_god, c.new_mes, c.new_god), 0);

    const std::vector<Row> rows = read_rows("sprav/grafik.dbf");
    const std::vector<Row> fresh = month_rows(rows, itosr(c.new_god, 4, '0'), itosr(c.new_mes, 2, '0'));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(fresh.size(), 1u);
    const Row& r = fresh[0];
    EXPECT_EQ(pattern_of(r, "S", 'W', c.tarif), c.s);
    const std::string no_days(31, '.');
    // Holidays negate only the S values: in the kind 3 November the 4th is "-" in S but still "n"
    // here in N's pattern below.
    EXPECT_EQ(pattern_of(r, "V", 'v', c.tarifv), *c.v ? c.v : no_days);
    EXPECT_EQ(pattern_of(r, "N", 'n', c.tarifn), *c.n ? c.n : no_days);
    EXPECT_EQ(trimmed(r.at("Nsm")), c.new_nsm);
    EXPECT_EQ(trimmed(r.at("Dni")), c.dni);
    EXPECT_EQ(trimmed(r.at("Sasy")), c.sasy);
    EXPECT_EQ(trimmed(r.at("Vecher")), c.vecher);
    EXPECT_EQ(trimmed(r.at("Vechd")), c.vechd);
    EXPECT_EQ(trimmed(r.at("Sm2s")), c.sm2s);
    EXPECT_EQ(trimmed(r.at("Sm2d")), c.sm2d);
    EXPECT_EQ(trimmed(r.at("Prs")), c.prs);
    EXPECT_EQ(trimmed(r.at("Prd")), c.prd);
    // Everything else is the old record's.
    EXPECT_EQ(r.at("Ngraf"), " 7");
    // Text fields hold CP866 bytes, so the expected text is a `_cp` literal.
    EXPECT_EQ(trimmed(r.at("Naim")), "Проба"_cp);
    EXPECT_EQ(r.at("Kdsm"), " 3");
    EXPECT_EQ(r.at("Pgraf"), "П "_cp);
  }
}

// The kit's November is what the rules make of the kit's October with the
// kit's holidays, to the byte; a second run leaves one copy of each
// schedule and a sound index.
TEST_F(GrafNew, KitNovemberIsWhatOctoberGives) {
  const std::vector<Row> before = read_rows("sprav/grafik.dbf");
  // Taken before the first run, because `graf_new` is about to make this month again. The kit
  // already has it, so even run 1 meets existing November records, and run 2 meets those of run 1.
  const std::vector<Row> kit_nov = month_rows(before, "2026", "11");
  const std::vector<Row> kit_oct = month_rows(before, "2026", "10");
  ASSERT_EQ(kit_nov.size(), 6u);
  ASSERT_EQ(kit_oct.size(), 6u);

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(graf_new(10, 2026, 11, 2026), 0);
    const std::vector<Row> after = read_rows("sprav/grafik.dbf");
    EXPECT_EQ(month_rows(after, "2026", "10"), kit_oct);
    const std::vector<Row> made = month_rows(after, "2026", "11");
    // Equal sizes show that no schedule was doubled; they also make the indexing by i below valid.
    ASSERT_EQ(made.size(), kit_nov.size());
    for (std::size_t i = 0; i < made.size(); ++i)
      for (const auto& [name, value] : kit_nov[i]) EXPECT_EQ(made[i].at(name), value) << name << " of " << i;
    ntx_check::Expect e;
    // Remaking a month must leave the number of records as it was before the first run.
    e.records = static_cast<std::int32_t>(before.size());
    const ntx_check::Report rep = ntx_check::validate("sprav/grafik.ntx", e);
    EXPECT_TRUE(rep.ok()) << rep.summary();
    EXPECT_EQ(rep.expr, "God+Mes+Ngraf");
  }
}

// The key is four digits of year, two of month and two of number. Blanks on either side of the
// number are ignored: "7 " in May 1996 gives 1996, 05, 07. An empty number becomes 00.
TEST(GrafKey, ZeroFillsTheNumberToTheFieldsWidth) {
  EXPECT_EQ(graf_key(2026, 11, " 1"), "20261101");
  EXPECT_EQ(graf_key(2026, 1, "11"), "20260111");
  EXPECT_EQ(graf_key(1996, 5, "7 "), "19960507");
  EXPECT_EQ(graf_key(2026, 11, ""), "20261100");
  // The month key has the same form as the first six characters of a schedule's key.
  EXPECT_EQ(graf_month_key(2026, 3), "202603");
}

}  // namespace
