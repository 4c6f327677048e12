// Keeping an index up to date when records are appended or written.
//
// An append adds one entry; a write that changes a record's key moves its
// entry: the old one is removed and the new one added. Pages are never
// merged or freed: a page emptied by moves stays in the file (walks and seeks
// pass over it) until the index is rebuilt. A full page splits: its lower
// half goes to a new page at the end of the file, the median up into the
// parent, and a split root gets a new root above it (the only time the
// header is written while the index is open). Every changed page is written
// at once.
#pragma once

#include <cstdint>
#include <string_view>

#include "table/ntx.h"

// Adds an entry for the current record (its key built from the value
// buffers) to the current index; after a page split the table goes to the
// record again (Dbfgoto).
void Ikey_add();
// Inserts the item (key filled with blanks or cut to the key length, record
// number, child offset) at the 1-based slot of the page of the current
// index's current node. The page must have room (fewer than max items); a
// full page is split by Ikey_add instead.
void Ikey_put(int slot, std::string_view key, std::int32_t recno, std::uint32_t child);
// Moves the current record's entry from old_key to new_key in the current
// index; the cursor must stand on the old entry (Ntxgorec). Equal keys:
// nothing. Then the table goes to the record again (Dbfgoto).
void Ikey_upd(std::string_view old_key, std::string_view new_key);

// ---- For the index engine ----

// Adds (key, recno) to x. 0 done, the cursor on the new entry; 1 done with a
// split (the cursor must be put on the entry again); -1 a page could not be
// read or written (reported; the index is left to be rebuilt).
int ntx_add_entry(Ntobl* x, std::string_view key, std::int32_t recno);
// Moves the entry under x's cursor to new_key. 1 done; -1 as above.
int ntx_move_entry(Ntobl* x, std::string_view new_key, std::int32_t recno);
