// Index files damaged inside their pages while their headers and stamps are
// in step with the table: the engine's read message ends the program, never
// a walk that goes on for ever.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

TEST_F(NtxDamaged, APageNamedAsItsOwnChildEndsInTheReadMessage) {
  // 40 records: the whole index is the root page at 1024, a leaf.
  write_dbf("kody.dbf", ntxtest::kod_fields(), ntxtest::kod_records(40, [](int i) { return i; }));
  Dbfuse("kody", "kody", "kod", 0);
  Dbf_close(nullptr);
  std::string ntx = file_bytes("kody.ntx");
  ASSERT_EQ(ntx.size(), 2048u);
  const std::size_t item = 1024 + get16(ntx, 1024 + 2 + 2 * 5);  // the sixth entry's storage
  put32(ntx, item, 1024);                                         // its child: the root itself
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
