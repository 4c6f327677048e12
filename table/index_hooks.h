// The calls through which the record operations keep a table's indexes.
//
// The table engine knows indexes only through this table of functions. The
// index engine defines it as `ntx_index_hooks` (table/ntx_hooks.cpp, so that
// linking the engine always brings it in). A null member means "no index
// work": the table is then used in record order with no index list, and a
// table opened with an index list gets none.
//
// Every hook works on the current area (cur_area, cur_db) and leaves the same
// area current when it returns. The write hooks run whenever any area that
// has the table's file open has an index list, since every open index of a
// file follows every write to it.
#pragma once

#include <cstdint>
#include <string>

// What a structural operation (pack, zap, insert) saves of an area's index
// list before it closes the indexes, to rebuild and reopen them afterwards.
struct IndexList {
  std::string names;    // the entries' names joined by "*", natural-order entries empty
  std::string exprs;    // their key expressions joined by "*", in the same order
  std::string current;  // the name of the entry that was current ("Fikt_area" for natural order)
  bool any = false;     // the area had at least one index entry
};

struct IndexHooks {
  // Dbfuse: open the indexes of the "*"-lists (either may be null; a list
  // mismatch is the hook's to report), each becoming current in turn.
  void (*open_list)(const char* names, const char* exprs) = nullptr;
  // Dbfuse: go to the first visible record in the current order (Ntxtop).
  // Null: the engine goes to the first visible record in record order.
  int32_t (*go_top)() = nullptr;
  // Dbf_close, after the header was rewritten and sync_stamp set from it:
  // close every index of the area, writing the stamp into each file.
  void (*close_all)() = nullptr;
  // Dbfread, after the value buffers were filled: build the key of the record
  // into every real index's key buffer (the key "as read").
  void (*keys_of_record)() = nullptr;
  // Dbfgoto, after the record was read: put the current real index's cursor
  // on the entry of the current record.
  void (*cursor_to_record)() = nullptr;
  // Dbfwrite, before the record is written: take the keys of the record as
  // it is stored, to compare with the keys of the record written; every
  // index whose key changes is marked as changing first, as for an append.
  void (*record_to_write)() = nullptr;
  // Dbfwrite, after the record reached the file: move the entry of every
  // index of the table's file whose key changed.
  void (*record_written)() = nullptr;
  // Dbfappend, before the record is written: every index of the table's
  // file, in whichever area, is marked as changing (zero stamp, on the disk),
  // so that a crash before the indexes have the record makes the next open
  // rebuild them instead of taking them as in step.
  void (*record_to_append)() = nullptr;
  // Dbfappend, after the record reached the file: add the current record to
  // every index of the table's file.
  void (*record_appended)() = nullptr;
  // Pack, zap and insert, before the data change: close every index of the
  // area and collect the list. Each index file is left marked stale (zero
  // stamp), so that a crash before the rebuild makes the next open rebuild it.
  IndexList (*detach_all)() = nullptr;
  // Pack, zap and insert, after the data change reached the disk: rebuild
  // every collected index from the table, reopen the list in its order and
  // make the saved current entry current again.
  void (*rebuild_all)(const IndexList& saved) = nullptr;
};

// The index engine's own hooks.
extern const IndexHooks ntx_index_hooks;

// The hooks in force: ntx_index_hooks unless a test replaced them.
const IndexHooks& index_hooks();
// Replaces the hooks in force (tests); null goes back to ntx_index_hooks.
void set_index_hooks(const IndexHooks* hooks);
