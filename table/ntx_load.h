// The bottom-up loader: sorted items into the pages of a new .ntx file.
//
// The tree's shape is planned from the item count before anything is
// written (table/ntx_plan.h), so every page is written once, in the order in
// which it fills, and the root, whose offset is known from the plan, last.
//
// Crash safety, in this order:
//   1. the file is cut to 0 and a header with root 0 and a zero stamp is
//      written: an index caught half-built never matches its table and is
//      rebuilt on its next open;
//   2. the pages, leaves and inner pages as they fill, the root last;
//   3. the data are handed to the disk (fdatasync);
//   4. the header with the real root and the sync stamp, and a second sync.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/ntx_format.h"
#include "table/ntx_plan.h"

struct Sort_obl;

struct Reindex_obl {
  int file = -1;              // handle the pages are written through
  bool own_file = false;      // created here (closed at the end), or the caller's open index
  std::string file_name;      // for messages
  std::int32_t placed = 0;    // items loaded so far
  int per_page = 0;           // max x (fill / 100)
  int levels = 1;
  NtxFill fill;               // planned, extras and the open pages' counts, root first
  std::vector<std::array<std::uint8_t, 1026>> pages;  // one open page per level, root first
  int max = 0;
  int key_length = 0;
  NtxHeader header;           // root as planned, the stamp to write last
  std::int64_t next_page = kNtxPageSize;  // where the next page goes
  std::uint32_t last_written = 0;         // offset of the page written last
  bool failed = false;        // a write failed (reported): the index is left to be rebuilt
};

// Plans the tree for the sort's items and writes the provisional header.
// handle -1 creates file_name; otherwise the pages go into that open file
// (left open). Returns 0, or -1 after a non-fatal report ("Reindex_init:" code
// 8, "Reindex_init: Ошибка создания файла !" with the DOS error).
int Reindex_init(std::unique_ptr<Reindex_obl>& loader, const Sort_obl* sort, std::string_view file_name,
                 std::string_view key_expr, int fill, int handle, const NtxStamp& stamp);
// Places the sort's current item (key then record number; item_size is key
// length + 4). Returns 0.
int Reindex_add(Reindex_obl* loader, const std::uint8_t* item, int item_size);
// Writes the unfinished pages, the root last, syncs, then writes the real
// header and closes the file when it was created here. Returns 0, or -1 when
// a write failed (reported) and the index must be rebuilt; a file created
// here is then removed.
int Reindex_end(std::unique_ptr<Reindex_obl>& loader, const Sort_obl* sort);
