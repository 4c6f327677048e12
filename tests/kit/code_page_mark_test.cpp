// The code page mark of tables: the kit marks every table it makes as CP866
// (header byte 29 is 65h), and the engine keeps the byte as it finds it
// through writes, pack and zap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/builder/kit_build.h"
#include "table/dbf.h"
#include "tests/support/dbf_fixture.h"

namespace fs = std::filesystem;

namespace {

unsigned char mark_of(const fs::path& file) {
  const std::string bytes = fixture::file_bytes(file.string());
  return bytes.size() > 29 ? static_cast<unsigned char>(bytes[29]) : 0;
}

// A write of the first record, an append, a deletion with a pack, a zap.
void work_the_table(const std::string& table) {
  Dbfuse(table, nullptr, nullptr, 0);
  if (Dbfcount() > 0) {
    Dbfgo(1);
    Dbfread();
    Dbfwrite();
  }
  Dbfappend();
  Dbfdel();
  Dbfpack();
  Dbf_close(nullptr);
}

class CodePageMark : public fixture::TempDirTest {};

TEST_F(CodePageMark, EveryKitTableIsMarkedAndStaysMarked) {
  ASSERT_EQ(build_kit(QUV_SOURCE_DIR "/kit", dir_ + "/w"), 0);
  int tables = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir_ + "/w")) {
    if (e.path().extension() != ".dbf") continue;
    ++tables;
    EXPECT_EQ(mark_of(e.path()), 0x65) << e.path();
  }
  EXPECT_GT(tables, 5);

  fs::current_path(dir_ + "/w");
  work_the_table("menu");
  EXPECT_EQ(mark_of("menu.dbf"), 0x65);
  Dbfuse("menu", nullptr, nullptr, 0);
  Dbfzap();
  Dbf_close(nullptr);
  EXPECT_EQ(mark_of("menu.dbf"), 0x65);
}

TEST_F(CodePageMark, ATableMadeElsewhereKeepsItsOwnMark) {
  for (unsigned char mark : {0x00, 0xC9}) {
    fixture::write_dbf(dir_ + "/other.dbf", {{"Kod", 'C', 5, 0, ""}}, {{false, {"00001"}}, {false, {"00002"}}});
    std::string bytes = fixture::file_bytes(dir_ + "/other.dbf");
    bytes[29] = static_cast<char>(mark);
    fixture::put_file(dir_ + "/other.dbf", bytes);
    work_the_table("other");
    EXPECT_EQ(mark_of(dir_ + "/other.dbf"), mark);
    Dbfuse("other", nullptr, nullptr, 0);
    Dbfzap();
    Dbf_close(nullptr);
    EXPECT_EQ(mark_of(dir_ + "/other.dbf"), mark);
  }
}

}  // namespace
