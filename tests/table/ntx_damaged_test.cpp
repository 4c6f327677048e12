// Index files damaged inside their pages while their headers and stamps are
// in step with the table: the engine's read message ends the program, never
// a walk that goes on for ever.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "tests/support/fatal_console.h"
#include "dbf_test_util.h"
#include "ntx_test_util.h"

using namespace fixture;

namespace {

class NtxDamaged : public TempDirTest {};

std::uint16_t get16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

void put16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// 40 records: the whole index is the root page at 1024, a leaf. Returns
// the file's bytes and the storage offset of each entry in the file.
std::string indexed_kody(std::vector<std::size_t>& items) {
  write_dbf("kody.dbf", ntxtest::kod_fields(), ntxtest::kod_records(40, [](int i) { return i; }));
  Dbfuse("kody", "kody", "kod", 0);
  Dbf_close(nullptr);
  std::string ntx = file_bytes("kody.ntx");
  EXPECT_EQ(ntx.size(), 2048u);
  for (int j = 0; j < 40; ++j) items.push_back(1024 + get16(ntx, 1024 + 2 + 2 * static_cast<std::size_t>(j)));
  return ntx;
}

TEST_F(NtxDamaged, APageNamedAsItsOwnChildEndsInTheReadMessage) {
  std::vector<std::size_t> items;
  std::string ntx = indexed_kody(items);
  put32(ntx, items[5], 1024);  // the sixth entry's child: the root itself
  put_file("kody.ntx", ntx);

  for (int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    const std::string lines = fatal_console(
        [dir] {
          Dbfuse("kody", "kody", "kod", 0);
          if (dir < 0) Ntxbottom();
          for (int i = 0; i < 200; ++i) Ntxskip(dir);
        },
        13);
    EXPECT_EQ(lines, "\nError: Ntxskip - Ошибка чтения узла....\nkody.ntx\nКод завеpшения=13\n");
  }
}

}  // namespace

// Entries whose record numbers lie outside the table (0, negative, past the
// last) are walked over as the goes to such numbers go: nothing is read
// outside the records held.
TEST_F(NtxDamaged, EntriesNamingRecordsOutsideTheTableAreWalkedOver) {
  std::vector<std::size_t> items;
  std::string ntx = indexed_kody(items);
  put32(ntx, items[3] + 4, 0);
  put32(ntx, items[4] + 4, 0xFFFFFFF0u);
  put32(ntx, items[20] + 4, 41);
  put_file("kody.ntx", ntx);
  // Opened first without the index: the table's blocks hold many records.
  Dbfuse("kody", nullptr, nullptr, 0);
  Ntxuse("kody", "kod");
  for (int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    if (dir < 0) Ntxbottom();
    int steps = 0;
    while (!(dir > 0 ? Dbfeof() : Dbfbof()) && steps < 100) {
      EXPECT_GE(Dbfrecno(), 1);
      EXPECT_LE(Dbfrecno(), 40);
      Ntxskip(dir);
      ++steps;
    }
    EXPECT_LT(steps, 100);
  }
  Dbf_close(nullptr);
}

// Two positions of a page whose storage overlaps by a byte: the page is
// damaged, and the open ends in the read message before an insertion moves
// one item's storage onto the other's.
TEST_F(NtxDamaged, OverlappingItemStorageEndsInTheReadMessage) {
  std::vector<std::size_t> items;
  std::string ntx = indexed_kody(items);
  // Position 41 (free storage behind the right-most child holder at 40)
  // starts one byte before the end of position 40's storage.
  const std::uint16_t holder = get16(ntx, 1024 + 2 + 2 * 40);
  put16(ntx, 1024 + 2 + 2 * 41, static_cast<std::uint16_t>(holder + 17));
  put_file("kody.ntx", ntx);
  const std::string lines = fatal_console(
      [] {
        Dbfuse("kody", "kody", "kod", 0);
        Putfld("kod", 0, "77");
        Dbfappend();
      },
      13);
  EXPECT_EQ(lines, "\nError: Ntxuse - Ошибка чтения узла....\nkody.ntx\nКод завеpшения=13\n");
}
