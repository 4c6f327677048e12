// Searching and moving through an indexed table of 100k records, and keeping
// its indexes up to date: random and prefix seeks (with the index pages read
// per seek), forward and backward steps in record and key order with 0, 50
// and 99 % of the records deleted and with a filter passing half of them,
// appends and key changes with one and three open indexes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/terminal.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_cursor.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

// The routines each program supplies, as all three programs have them.
int key_usr(std::string_view, std::string&) { return 0; }
int filt_usr(const char*) { return 1; }

namespace {

namespace fs = std::filesystem;

// Both the table size and the range from which seeks and key changes draw record numbers. The keys
// of these records are all different, because the multiplier in key_of has no common factor with
// 10000000000; key_of(4), for example, is 0617743044.
constexpr long kRecords = 100000;

// The folder is created on the first call and shared by all the benchmarks of the process; the
// random suffix keeps parallel runs apart.
fs::path bench_dir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("quv-bench-search-" + std::to_string(std::random_device{}()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Pads with zeros on the left so that text order equals numeric order: digits(7, 4) gives 0007.
// The value must fit the width, because the subtraction is unsigned; callers reduce it by a modulo
// first.
std::string digits(unsigned long long v, int width) {
  std::string d = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - d.size(), '0') + d;
}

// The key of record i: a scrambled 10-digit number.
std::string key_of(long i) { return digits((static_cast<unsigned long long>(i) * 2654435761ULL) % 10000000000ULL, 10); }

// Table "t": KOD C 10, NAM C 20, DEP C 4 (0000-0099); deleted_pct of the
// records, spread evenly, marked deleted.
void write_table(long records, int deleted_pct) {
  const int record_length = 1 + 10 + 20 + 4;
  std::string header(32 + 3 * 32 + 1, '\0');
  header[0] = 0x03;
  header[1] = 126;
  header[2] = 1;
  header[3] = 1;
  // The record count is stored low byte first: 100000 becomes A0 86 01 00.
  for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(4 + i)] = static_cast<char>(records >> (8 * i));
  // The header is 32 + 96 + 1 = 129 bytes long, which fits the low byte alone; the high byte stays
  // zero. Further fields could need both.
  header[8] = static_cast<char>(header.size());
  header[10] = static_cast<char>(record_length);
  const char* names[] = {"KOD", "NAM", "DEP"};
  const int widths[] = {10, 20, 4};
  for (int f = 0; f < 3; ++f) {
    // Each field descriptor takes 32 bytes after the 32-byte file header, so the three start at
    // 32, 64 and 96.
    const std::size_t d = 32 + 32 * static_cast<std::size_t>(f);
    header.replace(d, 3, names[f]);
    header[d + 11] = 'C';
    header[d + 16] = static_cast<char>(widths[f]);
  }
  header.back() = 0x0D;
  std::ofstream out(bench_dir() / "t.dbf", std::ios::binary | std::ios::trunc);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::string buf;
  for (long i = 1; i <= records; ++i) {
    // A record is marked when the running total i * pct / 100 reaches a new whole number. At 50 %
    // these are the even records; at 99 % only records 1, 101, 201 and so on stay live.
    const bool deleted = deleted_pct > 0 && (i * deleted_pct) / 100 != ((i - 1) * deleted_pct) / 100;
    buf += deleted ? '*' : ' ';
    buf += key_of(i);
    std::string name = "N" + key_of(i * 7);
    // The name has 11 characters and is padded to the field width; otherwise the records would not
    // be 35 bytes each.
    name.resize(20, ' ');
    buf += name;
    buf += digits(static_cast<unsigned long long>(i % 100), 4);
  }
  buf += '\x1A';
  out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
}

// Opens the table in the bench directory (a fresh file each time).
struct OpenTable {
  fs::path old;
  OpenTable(int deleted_pct, const char* names, const char* exprs) : old(fs::current_path()) {
    platform::set_terminal_wanted(false);
    db_showprog = 0;
    fs::current_path(bench_dir());
    // The folder is shared, so index files of an earlier case are removed before Dbfuse can meet
    // them beside a rewritten table.
    for (const char* f : {"t.ntx", "t2.ntx", "t3.ntx"}) fs::remove(f);
    write_table(kRecords, deleted_pct);
    Dbfuse("t", names, exprs, 0);
  }
  // The tables are closed while the bench directory is still current, since they were opened by
  // relative names.
  ~OpenTable() {
    Dbf_closeall();
    fs::current_path(old);
  }
};

void BM_seek(benchmark::State& state) {
  const bool prefix = state.range(0) != 0;
  OpenTable table(0, "t", "kod");
  std::mt19937_64 rng(7);
  // Taken after the table is open, so that pages read while opening it do not count towards the
  // seeks.
  const std::int64_t pages_before = ntx_pages_read();
  long found = 0;
  for (auto _ : state) {
    // The key belongs to an existing record from 1 to kRecords, so every seek has something to
    // find.
    const std::string key = key_of(static_cast<long>(rng() % kRecords) + 1);
    found += Ntxfind(prefix ? std::string_view(key).substr(0, 6) : std::string_view(key), 1);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["pages_per_seek"] =
      static_cast<double>(ntx_pages_read() - pages_before) / static_cast<double>(state.iterations());
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetLabel(prefix ? "prefix (6 of 10)" : "random key");
}

void BM_skip(benchmark::State& state) {
  const bool key_order = state.range(0) != 0;
  const int deleted_pct = static_cast<int>(state.range(1));
  const bool filtered = state.range(2) != 0;
  const int dir = state.range(3) != 0 ? -1 : 1;
  OpenTable table(deleted_pct, key_order ? "t" : nullptr, key_order ? "kod" : nullptr);
  if (filtered) Dbffilter("DEP<0050");
  // The filter is already set here, so the starting position is chosen under it.
  if (dir > 0) Ntxtop();
  else Ntxbottom();
  for (auto _ : state) {
    Ntxskip(dir);
    // At the end of the table the walk restarts from the other end, so the iteration count need
    // not match the number of records. The restart is part of the measured time.
    if (dir > 0 ? db_eof : db_bof) {
      if (dir > 0) Ntxtop();
      else Ntxbottom();
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(key_order ? "key order" : "record order") + (dir > 0 ? ", forward" : ", backward") +
                 ", " + std::to_string(deleted_pct) + "% deleted" + (filtered ? ", filter" : ""));
}

// New values for the three indexed fields.
void put_random_values(std::mt19937_64& rng, const char* name_prefix) {
  // All three fields change even when one index is open, so both index cases write the same data.
  // Only 100 departments exist, so that index holds many duplicates, while the names start with a
  // prefix unlike the table's N.
  Putfld("kod", 0, digits(rng() % 10000000000ULL, 10));
  Putfld("nam", 0, name_prefix + digits(rng() % 1000000ULL, 6));
  Putfld("dep", 0, digits(rng() % 100, 4));
}

void BM_append(benchmark::State& state) {
  const bool three = state.range(0) == 3;
  // Index names and key expressions are paired by position: t with kod, t2 with nam, t3 with dep.
  OpenTable table(0, three ? "t*t2*t3" : "t", three ? "kod*nam*dep" : "kod");
  std::mt19937_64 rng(11);
  for (auto _ : state) {
    put_random_values(rng, "A");
    Dbfappend();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(three ? "3 indexes" : "1 index");
}

void BM_key_change(benchmark::State& state) {
  const bool three = state.range(0) == 3;
  OpenTable table(0, three ? "t*t2*t3" : "t", three ? "kod*nam*dep" : "kod");
  std::mt19937_64 rng(13);
  for (auto _ : state) {
    // The record is chosen before the fields are set, so that the new values belong to it.
    Dbfgoto(static_cast<std::int32_t>(rng() % kRecords) + 1);
    put_random_values(rng, "B");
    Dbfwrite();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(three ? "3 indexes" : "1 index");
}

void register_all() {
  // With a fixed iteration count the library does not rerun the function to find one, which would
  // rebuild the table each time.
  for (int prefix : {0, 1}) benchmark::RegisterBenchmark("ntx_seek", BM_seek)->Arg(prefix)->Iterations(200000);
  for (int key_order : {0, 1})
    for (int deleted : {0, 50, 99})
      for (int filtered : {0, 1})
        for (int back : {0, 1}) {
          // The filter is measured only without deleted records, which leaves 16 cases.
          if (filtered && deleted != 0) continue;
          benchmark::RegisterBenchmark("ntx_skip", BM_skip)
              ->Args({key_order, deleted, filtered, back})
              ->Iterations(deleted == 99 ? 20000 : 200000);
        }
  for (int n : {1, 3}) benchmark::RegisterBenchmark("ntx_append", BM_append)->Arg(n)->Iterations(20000);
  for (int n : {1, 3}) benchmark::RegisterBenchmark("ntx_key_change", BM_key_change)->Arg(n)->Iterations(20000);
}

// Initialising this constant runs the registration before main; the comma expression only supplies
// a value.
const bool kRegistered = (register_all(), true);

}  // namespace
