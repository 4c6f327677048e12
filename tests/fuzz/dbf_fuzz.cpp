// A .dbf table from arbitrary bytes: opened, every record and field read,
// a filter applied and walked, one record appended, one deleted, the table
// packed and closed, and opened again; with a choice, an index over one or
// two of its fields is built first and kept up to date throughout. The
// table either opens and behaves or ends in the engine's fatal header
// message (an index whose key cannot be built, in the index's fatal
// message); what the engine wrote opens again with the records it should
// hold, and its index passes the validator.
//
// Input: one byte of choices (block size, deleted records shown, which
// record is deleted), the filter (a piece), the index (a byte: none, the
// first field, the first two, the second), then the file's bytes.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/cp866.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/ntx_validator.h"

namespace {

constexpr int kMostRecords = 300;  // records read one by one; more are only counted

void expect_header_fatal(const fuzz::Fatal& f) {
  fuzz::expect(f.text.rfind("Dbfuse - Ошибка в заголовке"_cp, 0) == 0,
               "a fatal end other than the header message: " + f.text);
}

void read_every_field(int32_t n) {
  Dbfgo(n);
  fuzz::expect(Dbfrecno() == n, "Dbfgo went elsewhere");
  for (int i = 1; i <= cur_db->nfields; ++i) {
    const char* v = Getfld("", i);
    fuzz::expect(std::strlen(v) <= static_cast<std::size_t>(db_fwidth), "a value longer than its field");
  }
}

// A field name as the programs write them in key expressions: letters,
// digits and "_" (the expressions' own signs, such as "+" and the "*" that
// joins lists of them, never stand in a name).
bool plain_name(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_')) return false;
  return true;
}

// The key expression of the index choice, "" for none.
std::string index_expr(int choice) {
  const int n = cur_db->nfields;
  if (choice == 0 || n == 0) return "";
  const std::string first = cur_db->fields[0].name;
  if (choice == 1 || n == 1) return plain_name(first) ? first : "";
  const std::string second = cur_db->fields[1].name;
  if (!plain_name(second) || (choice == 2 && !plain_name(first))) return "";
  return choice == 2 ? first + "+" + second : second;
}

bool is_index_fatal(const std::string& text) {
  return text.rfind("Ntxuse", 0) == 0 || text.rfind("Ntxbuild", 0) == 0;
}

void exercise(int block_recs, bool showdel, int victim, const std::string& filter, const std::string& expr) {
  const int32_t last = Dbflastrec();
  fuzz::expect(last >= 0 && Dbfcount() == last, "the count after opening is not the file's record count");
  DbStructure st;
  fuzz::expect(Dbstruct(st) == cur_db->nfields, "Dbstruct counts other fields");
  for (int32_t n = 1; n <= last && n <= kMostRecords; ++n) read_every_field(n);
  if (last > kMostRecords) read_every_field(last);

  db_showdel = showdel;
  Dbffilter(filter.c_str());
  Ntxtop();
  int steps = 0;
  while (!Dbfeof() && steps <= kMostRecords) {
    fuzz::expect(Dbfrecno() >= 1 && Dbfrecno() <= last, "the walk left the table");
    Ntxskip(1);
    ++steps;
  }
  Ntxbottom();
  Dbffilter(nullptr);
  db_showdel = 0;

  // One record appended from the values of the last one read, with every
  // field written from a text as wide as the field.
  if (last > 0) Dbfgo(last);
  for (int i = 1; i <= cur_db->nfields; ++i) {
    Getfld("", i);
    Putfld("", i, std::string(static_cast<std::size_t>(db_fwidth) + 2, '7'));
  }
  (void)block_recs;
  Dbfappend();
  fuzz::expect(Dbflastrec() == last + 1, "the append did not add one record");
  fuzz::expect(Dbfrecno() == last + 1, "the appended record is not current");
  const int32_t gone = 1 + victim % (last + 1);
  Dbfgo(gone);
  const bool was_deleted = cur_db->deleted;
  Dbfdel();
  int32_t live = 0;
  for (int32_t n = 1; n <= Dbflastrec() && n <= kMostRecords + 1; ++n) {
    Dbfgo(n);
    live += !cur_db->deleted;
  }
  Dbfpack();
  if (last + 1 <= kMostRecords + 1) fuzz::expect(Dbflastrec() == live, "the pack kept other records than the live ones");
  (void)was_deleted;
  const int32_t kept = Dbflastrec();
  Dbf_close(nullptr);
  if (!expr.empty()) {
    ntx_check::Expect e;
    e.records = kept;
    e.every_page_reachable = false;
    e.allow_empty_pages = true;
    const ntx_check::Report r = ntx_check::validate("t.ntx", e);
    if (!r.ok()) fuzz::fail("the index does not pass the validator:\n" + r.summary());
  }

  // What the engine wrote is a table that opens, its index with it.
  try {
    if (expr.empty()) Dbfuse("t", nullptr, nullptr, 0);
    else Dbfuse("t", "t", expr.c_str(), 0);
  } catch (const fuzz::Fatal& f) {
    fuzz::fail("the table the engine wrote does not open: " + f.text);
  }
  fuzz::expect(Dbflastrec() == kept, "the table holds other records after closing");
  for (int32_t n = 1; n <= kept && n <= kMostRecords; ++n) read_every_field(n);
  Dbf_close(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const std::uint8_t choices = in.byte();
  static const int kBlocks[] = {0, 1, 3, 50};
  const int block_recs = kBlocks[choices & 3];
  const bool showdel = choices & 4;
  const int victim = choices >> 3;
  const std::string filter = in.piece(60);
  const int index_choice = in.number(0, 3);
  fuzz::Scratch scratch;
  fuzz::put_file("t.dbf", in.rest());
  try {
    Dbfuse("t", nullptr, nullptr, block_recs);
  } catch (const fuzz::Fatal& f) {
    expect_header_fatal(f);
    scratch.fatal_seen();
    Dbf_closeall();
    return 0;
  }
  // An index whose key the table's fields cannot give ends in the index's
  // fatal message; nothing else may end fatally once the table is open.
  std::string expr = index_expr(index_choice);
  if (!expr.empty()) {
    try {
      Ntxuse("t", expr);
    } catch (const fuzz::Fatal& f) {
      fuzz::expect(is_index_fatal(f.text), "a fatal end other than the index's: " + f.text);
      scratch.fatal_seen();
      Dbf_closeall();
      return 0;
    }
  }
  try {
    exercise(block_recs, showdel, victim, filter, expr);
  } catch (const fuzz::Fatal& f) {
    fuzz::fail("a fatal end after the table opened: " + f.text);
  }
  Dbf_closeall();
  return 0;
}
