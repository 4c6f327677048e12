// External sort of (key, record number) items for the index build.
//
// Items are added in any order and read back in key order, equal keys in
// ascending record-number order. An item is the key bytes followed by the
// record number, 32-bit little-endian. Items collect in a memory batch (as
// many as fit in 64 MB together with what sorting them needs, never fewer
// than 10240 bytes of items); when everything fits in one batch it is
// sorted there and no file is made.
// Otherwise every full batch is sorted and written as a run to a work file,
// and reading back merges the runs (a heap over one read buffer per run;
// more runs than the merge fan-in are first merged in passes into longer
// runs), so the cost grows as n log n.
//
// The work file is created beside the table under a unique name, never
// following a link, and its name is removed at once: it lives only as long as
// its handle, whichever way the program ends.
//
// Order of use: Sort_init; Sort_add per item; sort_flush when the batch holds
// items; Sort_rewind; Sort_next until `end`, taking `current` after each call;
// Sort_end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SortRun {
  std::int64_t offset = 0;  // first byte in the work file
  std::int64_t items = 0;
};

struct SortMergeInput;  // a run being read back

struct Sort_obl {
  int file = -1;               // handle of the work file, -1 while sorting in memory
  std::int32_t expected = 0;   // items announced (the table's record count)
  int key_length = 0;
  int item_size = 0;           // key length + 4
  std::size_t capacity = 0;    // items per batch
  std::vector<std::uint8_t> buffer;   // the batch being filled
  std::size_t last = 0;        // items in the batch
  std::vector<std::uint32_t> index;   // batch positions, sorted instead of the items
  std::int32_t added = 0;
  std::vector<SortRun> runs;   // in file order
  std::int64_t file_end = 0;   // where the next run goes
  bool failed = false;         // a reported I/O failure: the sequence is incomplete
  std::string beside;          // host path of the table the work file goes beside

  // Reading back.
  const std::uint8_t* current = nullptr;  // the item of the last Sort_next
  bool end = false;
  std::size_t position = 0;    // next position in the sorted batch (in memory)
  std::vector<std::unique_ptr<SortMergeInput>> inputs;
  std::vector<int> heap;       // indexes into inputs, smallest item on top
  std::vector<std::uint8_t> spare;  // copy of the current item while merging

  Sort_obl();
  ~Sort_obl();
};

// Starts a sort of `expected` items of key_length-byte keys. The work file,
// when more items are expected than a batch holds, is created in the
// directory of the host path `beside` (empty: the current directory).
// Returns 0, or -1 after a non-fatal report ("Sort_init:" code 8 when memory
// runs out, "Sort_init: Ошибка создания файла !" with the DOS error).
int Sort_init(std::unique_ptr<Sort_obl>& sort, std::int32_t expected, int key_length,
              const std::string& beside = {});
// Adds one item (key_length bytes of key, the record number); flushes a full
// batch. Returns 0 (a failed flush is recorded in `failed`).
int Sort_add(Sort_obl* sort, const char* key, std::int32_t recno);
// Sorts the batch; with runs already written (or a full batch) writes it as
// the next run. Returns 0, or 1 after a non-fatal report of a failed write.
int sort_flush(Sort_obl* sort);
// Starts reading the sorted sequence. Returns 0, or 1 after a reported
// failure (then `end` is set at once).
int Sort_rewind(Sort_obl* sort);
// Makes the next item `current`, or sets `end`. Returns 0; a failed read is
// reported once, sets `failed` and ends the sequence.
int Sort_next(Sort_obl* sort);
// Closes the work file and frees everything. Returns 0.
int Sort_end(std::unique_ptr<Sort_obl>& sort);

// Record number of an item.
std::int32_t sort_item_recno(const std::uint8_t* item, int key_length);

// Bytes written to work files since the program started (for measurements).
std::int64_t sort_work_bytes_written();

// Tests: the bytes of one batch and the most runs one merge reads at once
// (0 for either restores the default).
void sort_set_limits(std::size_t batch_bytes, int fan_in);
