// The read cache of a .dbf file's records, shared by every work area that
// has the file open.
//
// The records are held in blocks of a fixed number of records (the block
// size of the area that opened the file first): block b holds records
// b * n + 1 .. (b + 1) * n, or as many of them as the file had when the block
// was read. A block is read once with one read of the file and then serves
// every area: goes, steps and seeks in any order, filters, field reads. The
// cache never holds what the file does not: every write through any area
// goes to the file first and then into the cached block (or drops it when the
// write failed), and pack, zap, insert and a replaced file drop everything.
// It lives as long as the file is open in some area, so a table opened again
// is read afresh, whatever changed it in between.
//
// Why blocks read with ordinary reads and not a read-only memory map: a
// failed read of the disk comes back as an error that the engine reports as
// before (through a map it would end the program with a bus error, as would
// a file cut short by another program), the records behind the end of a map
// would have to be mapped again after appends, and in memory the blocks are
// no slower: reading a million 35-byte records in random order with the
// work of a step between the reads took about 270 ns a record through a map
// of the file in the page cache, 320 ns from blocks in small pages and 250
// ns from blocks in large pages (where the system gives them, see
// platform/large_memory.h). The blocks of one file together stay under a
// limit (above it a block not used since the last round goes first); up to
// the limit a walk in any order reads each block of the file once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct DbfCache {
  int header_length = 0;
  int record_length = 0;
  std::int32_t block_records = 1;  // records per block
  struct Block {
    char* bytes = nullptr;   // room for block_records records; null: not read
    std::int32_t count = 0;  // records it holds
    bool used = false;       // used since the eviction hand last passed it
  };
  std::vector<Block> blocks;  // by block number
  std::size_t held = 0;       // blocks read
  std::size_t hand = 0;       // where the search for a block to drop goes on
  // Rooms for blocks are cut from large chunks (a block too large to share
  // one has a room of its own); the free ones wait for the next block.
  std::vector<void*> chunks;
  std::vector<std::unique_ptr<char[]>> own_rooms;
  std::vector<char*> free_rooms;

  DbfCache() = default;
  DbfCache(const DbfCache&) = delete;
  DbfCache& operator=(const DbfCache&) = delete;
  ~DbfCache();
};

// A cache for a file of this layout, block_records records a block.
std::shared_ptr<DbfCache> dbf_cache_new(int header_length, int record_length, std::int32_t block_records);

// Record n (1..last) of the file behind handle: from its cached block, or its
// block read first (as far as the last record). Returns the record's bytes,
// or null with err set to the DOS error of a failed or short read (nothing is
// kept then).
const char* dbf_cache_record(DbfCache& cache, int handle, std::int32_t n, std::int32_t last, int& err);

// Asks the processor to fetch record n into its cache when its block is
// held, so that a walk in key order can ask for the next records while it
// reads this one. Reads nothing from the file; nothing for n below 1.
void dbf_cache_prefetch(const DbfCache& cache, std::int32_t n);
// The step before: fetches only where record n's block is noted, so that
// dbf_cache_prefetch for it later finds that at once.
void dbf_cache_prefetch_block(const DbfCache& cache, std::int32_t n);

// After bytes [offset, offset + size) of record n were written to the file:
// the cached record gets them too. A record right behind the last one its
// block holds (an append) extends the block when given whole.
void dbf_cache_wrote(DbfCache& cache, std::int32_t n, int offset, const char* data, int size);
// After a write of record n failed: what the file holds is not known, so its
// block goes.
void dbf_cache_forget(DbfCache& cache, std::int32_t n);
// Drops every block (the file was rewritten, cut or replaced).
void dbf_cache_drop(DbfCache& cache);

// Reads of the file so far (for measurements and tests).
std::int64_t dbf_cache_reads();

// Tests: the most bytes one file's blocks may hold (0 restores the default).
void dbf_cache_set_limit(std::size_t bytes);
