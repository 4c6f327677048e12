// What the parts of the index engine share among themselves (not for callers).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "table/ntx.h"

// One open .ntx file, shared by the entries that have it open in any area.
struct NtxShared {
  platform::FileId id;
  platform::FileId table;  // the .dbf the index belongs to
  int handle = -1;
  std::string host_path;  // the file on the disk, named in fatal messages
  std::vector<Ntobl*> entries;  // the open entries using it, in any area
  bool temporary = false;  // a private index: no stamp is ever written
  NtxHeader header;        // as the first opener read it; the root follows splits
  bool out_of_step = false;  // the table changed under it: left stale at close
  // Marked open for change in the file (zero stamp, synced) before its first
  // page write; an index only read keeps the stamp it was opened with.
  bool changing = false;
  NtxStamp on_disk{};      // the stamp in the file while not changing
  // Goes up with every page written: a cursor whose pages are older reads
  // them again before it moves.
  std::uint64_t version = 0;
  // The inner pages of the tree read so far, by file offset (see
  // ntx_cursor.h): kept up to date by every page write, dropped by a rebuild.
  std::unordered_map<std::uint32_t, std::unique_ptr<std::uint8_t[]>> inner_pages;
};

// Marks the file open for change before its first page write: the header
// with a zero stamp, synced, so that an index changed and not closed properly
// never matches its table. Nothing for a private index or one marked already.
// Returns 0 or the DOS error.
int ntx_open_for_change(NtxShared& s);
// The index no longer matches its table: it is left stale (zero stamp in the
// file at once, none written at close).
void ntx_leave_stale(NtxShared& s);

// Every index file open in any area.
std::vector<std::shared_ptr<NtxShared>> ntx_open_files();

// True while Ntxbuild reads the table: reading a record builds no keys.
bool ntx_build_running();
// Marks every real index of the current area as out of step with its table:
// it is left stale (zero stamp) when closed.
void ntx_mark_out_of_step();
// Takes the entry out of the current area's list and closes it without
// writing the stamp.
void ntx_detach_entry(Ntobl* x);

// The identity of the current table's file.
bool ntx_table_id(platform::FileId& id);
// The identity of a file by its DOS name; false when it cannot be opened.
bool ntx_file_id(std::string_view file, platform::FileId& id);
// After a structural operation on the table whose file was old_table (now
// new_table): rebuilds every index of it still open in other areas, into its
// open file with its own expression, and puts their cursors on the new trees.
// Returns the files rebuilt (private indexes left out).
std::vector<platform::FileId> ntx_rebuild_open_elsewhere(const platform::FileId& old_table,
                                                          const platform::FileId& new_table);
