// The kit builds a working directory whose tables the engine opens and reads,
// and building twice gives the same files.
#include "kit/builder/kit_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "table/dbf.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> read_tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

struct KitTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("quvkit-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::path old = fs::current_path();
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override {
    fs::current_path(old);
    fs::remove_all(dir);
  }
};

TEST_F(KitTest, BuildsControlTablesThatTheEngineReads) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "a").string()), 0);
  fs::current_path(dir / "a");

  Dbfuse("grafr", nullptr, nullptr, 0);
  ASSERT_EQ(Dbfcount(), 1);
  EXPECT_EQ(std::string(Getfld("Mes", 0)), "11");
  EXPECT_EQ(std::string(Getfld("God", 0)), "2026");
  Dbf_close(nullptr);

  Dbfuse("rpath", nullptr, nullptr, 0);
  std::string sprav = Getfld("Sprav", 0);
  std::string shabl = Getfld("Shabl", 0);
  EXPECT_EQ(alltrim(sprav), "sprav\\");
  EXPECT_EQ(alltrim(shabl), "shabl\\");
  Dbf_close(nullptr);

  // Menu lines: numbers right-aligned, Russian texts in CP866.
  Dbfuse("menu", nullptr, nullptr, 0);
  EXPECT_GT(Dbfcount(), 10);
  EXPECT_EQ(std::string(Getfld("Nstrok", 0)), "  0");
  std::string text = Getfld("Tekst", 0);
  EXPECT_EQ(rtrim(text), std::string("Расчёт заработной платы"_cp));
  Dbf_close(nullptr);
}

TEST_F(KitTest, BuildingTwiceGivesTheSameFiles) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "a").string()), 0);
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "b").string()), 0);
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "b").string()), 0);
  const auto a = read_tree(dir / "a");
  const auto b = read_tree(dir / "b");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

}  // namespace

TEST_F(KitTest, SickLeavesAndAdditionalPaymentsOfTheMonth) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "a").string()), 0);
  fs::current_path(dir / "a");

  // The six slots stand in table order behind Mes1, six fields each.
  Dbfuse("1126\\rboln", nullptr, nullptr, 0);
  ASSERT_EQ(Dbfcount(), 3);
  const int mes1 = Fldnum("Mes1");
  const char* const slot[] = {"Mes", "Vop", "Chas", "Dni", "Sum", "Fiks"};
  for (int j = 1; j <= 6; ++j)
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(Fldnum(slot[f] + std::to_string(j)), mes1 + 6 * (j - 1) + f) << slot[f] << j;
  EXPECT_EQ(Fldnum("Fiks6"), Fldnum("Tarif") + 36);
  Dbfgo(3);
  Dbfread();
  EXPECT_EQ(std::string(Getfld("Klus", 0)), "00035");
  EXPECT_EQ(std::string(Getfld("Proc", 0)), " 60");
  EXPECT_EQ(std::string(Getfld("Vop1", 0)), "605");
  EXPECT_EQ(std::string(Getfld("Fiks1", 0)), "1");
  EXPECT_EQ(std::string(Getfld("Chas2", 0)), " 16.0");
  Dbf_close(nullptr);

  // A payment not yet paid out reads Porz 0 and, without a recalculation, Pper 0.
  Dbfuse("1126\\doptab", nullptr, nullptr, 0);
  ASSERT_EQ(Dbfcount(), 5);
  EXPECT_EQ(std::string(Getfld("Klus", 0)), "00032");
  EXPECT_EQ(std::string(Getfld("Sum", 0)), "     3000.00");
  Dbfgo(3);
  Dbfread();
  EXPECT_EQ(std::string(Getfld("Vo", 0)), "101");
  EXPECT_EQ(std::string(Getfld("Mes", 0)), "10");
  EXPECT_EQ(std::string(Getfld("Pper", 0)), "1");
  Dbffilter("Porz=0&Pper=0");
  int open_payments = 0;
  for (int n = 1; n <= 5; ++n) {
    Dbfgo(n);
    Dbfread();
    open_payments += Dbffiltok();
  }
  EXPECT_EQ(open_payments, 4);
  Dbf_close(nullptr);
}

TEST_F(KitTest, TheTimesheetTemplateAbsencesAndAbsenceCodes) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "a").string()), 0);
  fs::current_path(dir / "a");

  // The month's timesheet is there and empty, with the template's day fields
  // one after another.
  Dbfuse("1126\\tabwyx", nullptr, nullptr, 0);
  EXPECT_EQ(Dbflastrec(), 0);
  const int s01 = Fldnum("S01");
  const int f01 = Fldnum("S01F");
  for (int d = 2; d <= 31; ++d) {
    const std::string dd = (d < 10 ? "0" : "") + std::to_string(d);
    EXPECT_EQ(Fldnum("S" + dd), s01 + d - 1) << d;
    EXPECT_EQ(Fldnum("S" + dd + "F"), f01 + d - 1) << d;
  }
  Dbf_close(nullptr);

  // The absences are keyed by the cards' unique numbers; dates stored as eight digits.
  Dbfuse("1126\\boplat", nullptr, nullptr, 0);
  ASSERT_EQ(Dbfcount(), 8);
  EXPECT_EQ(std::string(Getfld("Klus", 0)), "00014");
  EXPECT_EQ(std::string(Getfld("Datn", 0)), "20261109");
  EXPECT_EQ(std::string(Getfld("Kod", 0)), "54");
  Dbf_close(nullptr);

  // The codes in Kod order, the days off without a kind of payment.
  Dbfuse("sprav\\s_snej", nullptr, nullptr, 0);
  ASSERT_EQ(Dbfcount(), 11);
  EXPECT_EQ(std::string(Getfld("Kod", 0)), "50");
  EXPECT_EQ(cp866::to_utf8(Getfld("Sh", 0)), "В     ");
  EXPECT_EQ(std::string(Getfld("Vos", 0)), "   ");
  Dbf_close(nullptr);
  Dbfuse("shabl\\boplat_s", nullptr, nullptr, 0);
  EXPECT_EQ(Dbflastrec(), 0);
  EXPECT_EQ(Fldnum("Sump"), 30);  // the last of the pay fields
  Dbf_close(nullptr);
}
