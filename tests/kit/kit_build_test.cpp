// The kit builds a working directory whose tables the engine opens and reads,
// and building twice gives the same files.
#include "kit/builder/kit_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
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
  // A name of its own: tests run in parallel, and in other checkouts too.
  fs::path dir = fs::temp_directory_path() / ("quvkit-test-" + std::to_string(std::random_device{}()) + "-" +
                                              std::to_string(std::random_device{}()));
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

TEST_F(KitTest, TheBasesOfVacationAndAveragePay) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", (dir / "a").string()), 0);
  fs::current_path(dir / "a");
  const auto field = [](const char* name) { return std::string(Getfld(name, 0)); };

  // Twelve month triples from S01 in this order, one record per card.
  Dbfuse("1126\\botp1", nullptr, nullptr, 0);
  EXPECT_EQ(Dbfcount(), 30);
  const int s01 = Fldnum("S01");
  for (int k = 1; k <= 12; ++k) {
    const std::string kk = (k < 10 ? "0" : "") + std::to_string(k);
    EXPECT_EQ(Fldnum("S" + kk), s01 + 3 * (k - 1)) << k;
    EXPECT_EQ(Fldnum("S" + kk + "D"), s01 + 3 * (k - 1) + 1) << k;
    EXPECT_EQ(Fldnum("Pisk" + std::to_string(k)), s01 + 3 * (k - 1) + 2) << k;
  }
  // Кузнецова's October as its results have it: the pay, and the bonuses
  // paid in October (September's and the quarter's among them).
  Dbfgo(24);
  Dbfread();
  ASSERT_EQ(field("Klus"), "00033");
  EXPECT_EQ(field("S12"), "  62000.00");
  EXPECT_EQ(field("S12D"), "  24400.00");
  // Фёдоров's March, when he was ill, is left out.
  Dbfgo(15);
  Dbfread();
  ASSERT_EQ(field("Klus"), "00018");
  EXPECT_EQ(field("Pisk5"), "1");
  EXPECT_EQ(field("Pisk4") + field("Pisk6"), "  ");
  Dbf_close(nullptr);

  // Two month triples, each led by its hours; September has the bonuses
  // of September that October paid.
  Dbfuse("1126\\bsred1", nullptr, nullptr, 0);
  EXPECT_EQ(Dbfcount(), 30);
  const int b01 = Fldnum("S01");
  EXPECT_EQ(Fldnum("Dni1"), b01 - 1);
  EXPECT_EQ(Fldnum("S01d"), b01 + 1);
  EXPECT_EQ(Fldnum("Dni2"), b01 + 2);
  EXPECT_EQ(Fldnum("S02"), b01 + 3);
  EXPECT_EQ(Fldnum("S02d"), b01 + 4);
  Dbfgo(24);
  Dbfread();
  EXPECT_EQ(field("Dni1") + field("S01") + field("S01d"), " 176.0  72000.00  33600.00");
  EXPECT_EQ(field("Dni2") + field("S02") + field("S02d"), " 176.0  62000.00  12400.00");
  EXPECT_EQ(field("S00b") + field("Dni0b"), "  72000.00 152.0");
  EXPECT_EQ(field("S05b") + field("Dni5b"), "  62000.00 176.0");
  // Егоров, hired in November, has a record and no earnings.
  Dbfgo(21);
  Dbfread();
  ASSERT_EQ(field("Klus"), "00026");
  EXPECT_EQ(field("S02") + field("Dni2"), std::string(16, ' '));
  Dbf_close(nullptr);
}

}  // namespace
