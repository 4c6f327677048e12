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
