// A .ntx index from arbitrary bytes over a small valid table: opened with
// one of three key expressions, then walked both ways, sought, scoped, a key
// changed, a record appended and the table closed. An impossible index (its
// header, expression or stamp not the table's) is rebuilt and then passes
// the validator; a plausible one with damaged pages may end in the engine's
// fatal read message, never in a loop or a read outside a page.
//
// Input: the expression (a byte), a seek text (a piece), one byte of
// choices, then the index file's bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "platform/keyboard.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_format.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/ntx_table.h"
#include "tests/support/dbf_fixture.h"
#include "tests/support/ntx_validator.h"

namespace {

// More steps than this in one walk over 41 records is a loop.
constexpr int kStepLimit = 500;

bool is_read_fatal(const std::string& text) {
  return text.find("Ошибка чтения узла"_cp) != std::string::npos ||
         text.find("Ошибка в заголовке"_cp) != std::string::npos;
}

// Whether the engine takes the file as it is (else it rebuilds it).
bool trusted(const std::string& bytes, const std::string& expr) {
  NtxHeaderBytes b{};
  if (bytes.size() >= b.size()) std::memcpy(b.data(), bytes.data(), b.size());
  const NtxHeader h = ntx_decode_header(b);
  if (!ntx_header_plausible(h, static_cast<long long>(bytes.size()))) return false;
  if (stricmpb(h.expr, expr) != 0) return false;
  const int key_length = expr == "fam" ? 12 : expr == "dep+fam" ? 15 : 5;
  if (h.key_length != key_length) return false;
  const std::string table = fixture::file_bytes("t.dbf");
  const unsigned char stamp[6] = {static_cast<unsigned char>(table[1]), static_cast<unsigned char>(table[2]),
                                  static_cast<unsigned char>(table[3]), static_cast<unsigned char>(table[12]),
                                  static_cast<unsigned char>(table[13]), static_cast<unsigned char>(table[14])};
  return std::memcmp(h.stamp.data(), stamp, 6) == 0;
}

void walk(int dir) {
  if (dir > 0) Ntxtop();
  else Ntxbottom();
  int steps = 0;
  while (!(dir > 0 ? Dbfeof() : Dbfbof())) {
    fuzz::expect(Dbfrecno() >= 1 && Dbfrecno() <= Dbflastrec(), "the walk reached a record outside the table");
    fuzz::expect(++steps <= kStepLimit, "the walk does not end");
    Ntxskip(dir);
  }
}

// The key of a record under the expression, from the table's bytes.
std::string key_of(const fixture::Record& r, const std::string& expr) {
  if (expr == "fam") return r.values[0];
  if (expr == "dep+fam") return r.values[1] + r.values[0];
  // A number's key: its digits zero-filled to the width.
  std::string digits;
  for (char c : r.values[2])
    if (c != ' ') digits += c;
  return std::string(r.values[2].size() - digits.size(), '0') + digits;
}

void exercise(const std::string& expr, const std::string& seek, std::uint8_t choices) {
  walk(1);
  walk(-1);
  Ntxfind(seek, 1);
  Ntxfind(seek, 0);
  const std::string scope = "s=" + seek;
  Ntxscope(scope.c_str());
  walk(1);
  walk(-1);
  Ntxscope(nullptr);
  Ntxseek(seek.c_str(), (choices & 1) ? "Я" : nullptr);
  walk(1);
  Ntxseek(nullptr, nullptr);
  // A key changed: record n gets another surname, number and department.
  const int32_t n = 1 + (choices >> 1) % Dbflastrec();
  Dbfgoto(n);
  Putfld("FAM", 0, "Яковлев"_cp);
  Putfld("DEP", 0, "999");
  Putfld("TAB", 0, std::to_string(choices));
  Dbfwrite();
  Putfld("FAM", 0, "Абрамов"_cp);
  Dbfappend();
  walk(1);
  walk(-1);
  (void)expr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const std::string expr = ntx_table::kExprs[in.number(0, ntx_table::kExprCount - 1)];
  const std::string seek = in.piece(20);
  const std::uint8_t choices = in.byte();
  const std::string bytes = in.rest();
  fuzz::Scratch scratch;
  fixture::write_dbf("t.dbf", ntx_table::fields(), ntx_table::records());
  fuzz::put_file("t.ntx", bytes);
  const bool rebuilt = !trusted(bytes, expr);
  // Boxes (a missing entry) wait for a key: Esc for each.
  platform::set_scripted_keys(std::vector<int>(200, 27));
  try {
    Dbfuse("t", nullptr, nullptr, 0);
    Ntxuse("t", expr);
    exercise(expr, seek, choices);
    Dbf_close(nullptr);
  } catch (const fuzz::Fatal& f) {
    fuzz::expect(!rebuilt, "a rebuilt index ended fatally: " + f.text);
    fuzz::expect(is_read_fatal(f.text), "a fatal end other than the index read message: " + f.text);
    scratch.fatal_seen();
    Dbf_closeall();
    return 0;
  }
  if (rebuilt) {
    const fixture::Contents t = fixture::read_dbf("t.dbf");
    ntx_check::Expect e;
    e.records = static_cast<std::int32_t>(t.records.size());
    e.key_of = [&](std::int32_t r) { return key_of(t.records[static_cast<std::size_t>(r) - 1], expr); };
    e.every_page_reachable = false;
    e.allow_empty_pages = true;
    const ntx_check::Report r = ntx_check::validate("t.ntx", e);
    if (!r.ok()) fuzz::fail("the rebuilt index does not pass the validator:\n" + r.summary());
  }
  return 0;
}
