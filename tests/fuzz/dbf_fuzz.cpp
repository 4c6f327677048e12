// A .dbf table from arbitrary bytes: opened, every record and field read,
// a filter applied and walked, one record appended, one deleted, the table
// packed and closed, and opened again. The table either opens and behaves or
// ends in the engine's fatal header message; what the engine wrote opens
// again with the records it should hold.
//
// Input: one byte of choices (block size, deleted records shown, which
// record is deleted), the filter (a piece), then the file's bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/cp866.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "tests/fuzz/fuzz_support.h"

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

void exercise(int block_recs, bool showdel, int victim, const std::string& filter) {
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

  // What the engine wrote is a table that opens.
  try {
    Dbfuse("t", nullptr, nullptr, 0);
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
  try {
    exercise(block_recs, showdel, victim, filter);
  } catch (const fuzz::Fatal& f) {
    fuzz::fail("a fatal end after the table opened: " + f.text);
  }
  Dbf_closeall();
  return 0;
}
