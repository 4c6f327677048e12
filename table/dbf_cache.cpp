// The shared read cache of a .dbf file's records.
#include "table/dbf_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/large_memory.h"

namespace {

// A table of 4,000,000 records of 60 bytes still fits whole.
constexpr std::size_t kDefaultLimit = 256u << 20;

// Blocks that get rooms of their own before chunks are taken.
constexpr std::size_t kOwnRoomsFirst = 64;

std::size_t g_limit = kDefaultLimit;
std::int64_t g_reads = 0;

std::size_t block_bytes(const DbfCache& c) {
  return static_cast<std::size_t>(c.block_records) * static_cast<std::size_t>(c.record_length);
}

void release(DbfCache& c, std::size_t b) {
  DbfCache::Block& block = c.blocks[b];
  if (!block.bytes) return;
  c.free_rooms.push_back(block.bytes);
  block.bytes = nullptr;
  block.count = 0;
  --c.held;
}

// Room for one block: the first ones of their own (a small table, or one
// open for a few reads, never takes a whole chunk), later ones from a chunk
// where a block is small enough to share one.
void give_room(DbfCache& c, DbfCache::Block& block) {
  const std::size_t size = block_bytes(c);
  if (c.free_rooms.empty() && c.own_rooms.size() >= kOwnRoomsFirst && size <= platform::kLargeChunkBytes / 8) {
    if (void* chunk = platform::take_large_chunk()) {
      c.chunks.push_back(chunk);
      char* p = static_cast<char*>(chunk);
      for (std::size_t at = 0; at + size <= platform::kLargeChunkBytes; at += size) c.free_rooms.push_back(p + at);
    }
  }
  if (c.free_rooms.empty()) {
    c.own_rooms.push_back(std::make_unique_for_overwrite<char[]>(size));
    c.free_rooms.push_back(c.own_rooms.back().get());
  }
  block.bytes = c.free_rooms.back();
  c.free_rooms.pop_back();
}

// Makes room for one more block: the hand goes round the blocks and drops
// the first one not used since it last passed.
void make_room(DbfCache& c) {
  const std::size_t size = block_bytes(c);
  while (c.held > 0 && (c.held + 1) * size > g_limit) {
    if (c.hand >= c.blocks.size()) c.hand = 0;
    DbfCache::Block& block = c.blocks[c.hand];
    if (block.bytes) {
      if (block.used) block.used = false;
      else release(c, c.hand);
    }
    ++c.hand;
  }
}

}  // namespace

std::shared_ptr<DbfCache> dbf_cache_new(int header_length, int record_length, std::int32_t block_records) {
  auto c = std::make_shared<DbfCache>();
  c->header_length = header_length;
  c->record_length = std::max(1, record_length);
  c->block_records = std::max<std::int32_t>(1, block_records);
  return c;
}

const char* dbf_cache_record(DbfCache& c, int handle, std::int32_t n, std::int32_t last, int& err) {
  const std::size_t rl = static_cast<std::size_t>(c.record_length);
  const std::size_t b = static_cast<std::size_t>((n - 1) / c.block_records);
  const std::int32_t first = static_cast<std::int32_t>(b) * c.block_records + 1;
  if (b < c.blocks.size()) {
    DbfCache::Block& block = c.blocks[b];
    if (n - first < block.count) {
      block.used = true;
      return block.bytes + static_cast<std::size_t>(n - first) * rl;
    }
  } else {
    c.blocks.resize(b + 1);
  }
  // Not held, or held only up to an earlier end of the file: read it whole.
  const std::int32_t want = std::min(c.block_records, last - first + 1);
  if (!c.blocks[b].bytes) {
    make_room(c);
    give_room(c, c.blocks[b]);
    ++c.held;
  }
  DbfCache::Block& block = c.blocks[b];
  std::size_t got = 0;
  ++g_reads;
  err = platform::read_at(handle, c.header_length + static_cast<std::int64_t>(first - 1) * c.record_length,
                          block.bytes, static_cast<std::size_t>(want) * rl, got);
  block.count = static_cast<std::int32_t>(got / rl);
  if (err == 0 && n - first >= block.count) err = platform::kDosInvalidData;
  if (err != 0) {
    release(c, b);
    return nullptr;
  }
  block.used = true;
  return block.bytes + static_cast<std::size_t>(n - first) * rl;
}

void dbf_cache_prefetch(const DbfCache& c, std::int32_t n) {
  // A damaged index may name record 0 or a negative one.
  if (n < 1) return;
  const std::size_t b = static_cast<std::size_t>((n - 1) / c.block_records);
  if (b >= c.blocks.size()) return;
  const DbfCache::Block& block = c.blocks[b];
  const std::int32_t at = n - 1 - static_cast<std::int32_t>(b) * c.block_records;
  if (at < block.count) {
    // A record may run over into the next cache line.
    const char* p = block.bytes + static_cast<std::size_t>(at) * static_cast<std::size_t>(c.record_length);
    __builtin_prefetch(p);
    __builtin_prefetch(p + c.record_length - 1);
  }
}

void dbf_cache_prefetch_block(const DbfCache& c, std::int32_t n) {
  const std::size_t b = static_cast<std::size_t>((n - 1) / c.block_records);
  if (b < c.blocks.size()) __builtin_prefetch(c.blocks.data() + b);
}

void dbf_cache_wrote(DbfCache& c, std::int32_t n, int offset, const char* data, int size) {
  const std::size_t b = static_cast<std::size_t>((n - 1) / c.block_records);
  if (b >= c.blocks.size() || !c.blocks[b].bytes) return;
  DbfCache::Block& block = c.blocks[b];
  const std::int32_t at = n - (static_cast<std::int32_t>(b) * c.block_records + 1);
  const std::size_t rl = static_cast<std::size_t>(c.record_length);
  if (at < block.count) {
    std::memcpy(block.bytes + static_cast<std::size_t>(at) * rl + static_cast<std::size_t>(offset), data,
                static_cast<std::size_t>(size));
  } else if (at == block.count && offset == 0 && static_cast<std::size_t>(size) == rl) {
    // An append right behind the records it holds.
    std::memcpy(block.bytes + static_cast<std::size_t>(at) * rl, data, rl);
    ++block.count;
  } else {
    // A record further behind: the block no longer ends where the file did.
    release(c, b);
  }
}

void dbf_cache_forget(DbfCache& c, std::int32_t n) {
  const std::size_t b = static_cast<std::size_t>((n - 1) / c.block_records);
  if (b < c.blocks.size()) release(c, b);
}

void dbf_cache_drop(DbfCache& c) {
  c.blocks.clear();
  c.held = 0;
  c.hand = 0;
  c.free_rooms.clear();
  c.own_rooms.clear();
  for (void* chunk : c.chunks) platform::give_back_large_chunk(chunk);
  c.chunks.clear();
}

DbfCache::~DbfCache() { dbf_cache_drop(*this); }

std::int64_t dbf_cache_reads() { return g_reads; }

void dbf_cache_set_limit(std::size_t bytes) { g_limit = bytes ? bytes : kDefaultLimit; }
