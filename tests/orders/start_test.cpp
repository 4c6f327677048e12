// The start of the auxiliary programs: the title and the period from the
// control tables, the fallback to the latest opened period, the reference
// paths; and the work-order program's menu run to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/cp866.h"
#include "forms/form_dirs.h"
#include "orders/common/period.h"
#include "orders/orders_main.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

using fixture::FieldSpec;

// Tests how the auxiliary programs learn their title, period and paths from small control tables
// that the fixture writes into a temporary directory. start_init reads the title, the month texts
// and the reference prefix. period_init then takes the period from grafru, or the latest row of
// grafr when grafru has no month, and builds the month directories. Both hand their results on
// through global variables, so the tests call them in that order and compare the globals and the
// screen.
const std::vector<FieldSpec> kPeriodFields = {{"Mes", 'C', 2, 0, ""}, {"God", 'C', 4, 0, ""}};

class AuxStart : public fixture::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    test_console::reset_console();
    // The globals outlive a test, so they are cleared here; otherwise a value left by the test
    // before could pass for one that was read.
    cur_mes = cur_god = 0;
    mes_text = god_text = mes_dir = ref_prefix = sprmes_dir = "";
    fixture::write_dbf("ustan.dbf", {{"zagl", 'C', 60, 0, ""}}, {{false, {"  Завод"_cp}}});
    // Two opened periods, with 05 last, while grafru holds 04: the month a test sees tells which
    // table it came from.
    fixture::write_dbf("grafr.dbf", kPeriodFields, {{false, {"04", "1996"}}, {false, {"05", "1996"}}});
    put_grafru("04");
    put_rpath("sprav");
  }
  void TearDown() override {
    Dbf_closeall();
    test_console::reset_console();
    TempDirTest::TearDown();
  }
  void put_grafru(const std::string& mes) {
    fixture::write_dbf("grafru.dbf", kPeriodFields, {{false, {mes, "1996"}}});
  }
  void put_rpath(const std::string& sprav) {
    fixture::write_dbf("rpath.dbf", {{"Sprav", 'C', 40, 0, ""}, {"Shabl", 'C', 40, 0, ""}},
                       {{false, {sprav, "shabl\\"}}});
  }
};

TEST_F(AuxStart, GrafruGivesThePeriodAndGrafrTheMonthTexts) {
  start_init();
  EXPECT_EQ(mes_text, "05");
  EXPECT_EQ(mes_dir, "0596\\");
  EXPECT_EQ(ref_prefix, "sprav\\");
  // The title loses its leading blanks and is centred in 36 columns: 36 - 5 leaves 31 blanks, 15
  // before and the odd one after.
  EXPECT_EQ(test_console::screen_text(1, 19, 36), std::string(15, ' ') + "Завод" + std::string(16, ' '));

  EXPECT_EQ(period_init(), 0);
  EXPECT_EQ(cur_mes, 4);
  EXPECT_EQ(cur_god, 1996);
  EXPECT_EQ(mes_dir, "0496\\");
  EXPECT_EQ(mes_text, "05");  // until a command sets the texts again
  EXPECT_EQ(god_text, "1996");
  EXPECT_EQ(sprav_dir, "sprav");
  EXPECT_EQ(shabl_dir, "shabl\\");
  // The stored path is joined as it stands: "sprav" + "0496\" + one more backslash, with no
  // separator before the month.
  EXPECT_EQ(sprmes_dir, "sprav0496\\\\");
  EXPECT_EQ(at_dir, sprmes_dir);
  EXPECT_EQ(bt_dir, sprmes_dir);
  EXPECT_EQ(test_console::screen_text(7, 51, 25), " Обработка информации за ");
  EXPECT_EQ(test_console::screen_text(8, 50, 25), "   Апрель месяц 1996 года");
  set_period_texts();
  EXPECT_EQ(mes_text, "04");
}

TEST_F(AuxStart, ABlankOrZeroMonthOfGrafruTakesTheLatestOpenedPeriod) {
  for (const char* mes : {"  ", "00", " 0"}) {
    put_grafru(mes);
    const std::string before = fixture::file_bytes("grafru.dbf");
    cur_mes = cur_god = 0;
    // Without start_init, as the reports program starts.
    EXPECT_EQ(period_init(), 0);
    EXPECT_EQ(cur_mes, 5) << '"' << mes << '"';
    EXPECT_EQ(cur_god, 1996);
    EXPECT_EQ(mes_dir, "0596\\");
    EXPECT_EQ(test_console::screen_text(8, 52, 20), " Май месяц 1996 года");
    EXPECT_EQ(fixture::file_bytes("grafru.dbf"), before);  // nothing written
  }
}

TEST_F(AuxStart, ASpravEndingInABackslashOpensTheSameFiles) {
  std::filesystem::create_directories("sprav/0496");
  fixture::write_dbf("sprav/0496/s_kty.dbf", {{"Kty1", 'C', 4, 0, ""}}, {{false, {"0.50"}}});
  fixture::write_dbf("sprav/grafik.dbf", {{"Ngraf", 'C', 2, 0, ""}}, {{false, {"03"}}});
  for (const char* sprav : {"sprav", "sprav\\"}) {
    put_rpath(sprav);
    start_init();
    period_init();
    // The prefix ends in one backslash on the first pass and in two on the second; both must open
    // sprav/grafik.dbf.
    Dbfuse(ref_prefix + "grafik", nullptr, nullptr, 0);
    EXPECT_EQ(std::string(Getfld("Ngraf", 0)), "03") << ref_prefix;
    Dbf_close(nullptr);
  }
  // The stored form with its backslash: both prefixes end in two.
  EXPECT_EQ(ref_prefix, "sprav\\\\");
  EXPECT_EQ(sprmes_dir, "sprav\\0496\\\\");
  Dbfuse(sprmes_dir + "s_kty", nullptr, nullptr, 0);
  EXPECT_EQ(std::string(Getfld("Kty1", 0)), "0.50");
}

TEST_F(AuxStart, WithoutRpathTheReferencePrefixStaysEmpty) {
  std::filesystem::remove("rpath.dbf");
  start_init();
  EXPECT_EQ(ref_prefix, "");
  // Only start_init has run, so the month is that of the last grafr row, not the 04 of grafru.
  EXPECT_EQ(cur_mes, 5);
}

TEST_F(AuxStart, ADirectoryWithoutGrafruIsRefusedAndLeftAsItWas) {
  std::filesystem::remove("grafru.dbf");
  char name[] = "orders";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(orders_menu(1, argv), 1);
  EXPECT_FALSE(std::filesystem::exists("quv.lck"));
}

}  // namespace
