// The cursor of an open index: the chain of nodes from the root page down to
// the page of the current entry, and the in-order steps over it.
//
// Order of a page's contents: child(0), entry 0, child(1), entry 1, ...,
// entry count - 1, child(count) (the right-most child). A page whose
// children are 0 is a leaf. Steps never stop on an empty page: an empty
// subtree is passed over as if it were not there.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "table/ntx.h"

// Reads the page at offset into node (count and offset set, slot 0).
// Returns 0 or the DOS error (kDosInvalidData for a page whose offset table
// points outside the page or gives two positions overlapping storage, or for
// a page already on the path above node).
//
// The inner pages of each open index file (those with children) are kept
// in memory, shared by every area that has the file open, so that seeks and
// steps read only leaves from the file; a leaf is read every time, which
// costs little next to the records it leads to. Every page written goes into
// the kept copy too (or drops it after a failed write), and a rebuild of the
// file drops them all. They go when the file is closed.
int ntx_read_node(const Ntobl* x, Uzel* node, std::uint32_t offset);
// After the page at offset was written (written false: the write failed):
// the kept copy follows it.
void ntx_page_written(NtxShared& s, std::uint32_t offset, const std::uint8_t* data, int key_length, bool written);
// Drops every kept page of the file (it was rebuilt).
void ntx_drop_pages(NtxShared& s);

// Pages read from index files so far (for measurements).
std::int64_t ntx_pages_read();
// Tests: the most inner pages kept per file (0 restores the default).
void ntx_set_page_limit(std::size_t pages);

// The node below node, made when missing.
Uzel* ntx_child_node(Uzel* node);

// The child page offset at position pos (0..count) of the node's page.
std::uint32_t ntx_child_at(const Ntobl* x, Uzel* node, int pos);

// Puts the cursor on the first (last) entry of the whole index (pages read
// again when out of date, any anchor dropped). Returns 1
// when there is one, 0 when the index holds no entry; a failed page read
// returns -DOS error.
int ntx_cursor_first(Ntobl* x);
int ntx_cursor_last(Ntobl* x);

// Moves the cursor to the next (dir > 0) or previous entry. Returns 1 when it
// moved, 0 when there is none (the cursor stays), -DOS error when a page read
// failed.
int ntx_cursor_step(Ntobl* x, int dir);

// The record number of the current entry.
std::int32_t ntx_cursor_recno(Ntobl* x);
// The key of the current entry (key length bytes).
std::string_view ntx_cursor_key(Ntobl* x);
// True when the cursor stands on an entry.
bool ntx_cursor_on_entry(const Ntobl* x);

// Makes the entry under the cursor the place to go on from (unless one is
// set already), for when the entries may change under the cursor.
void ntx_cursor_anchor(Ntobl* x);

// Reads the root page again when another cursor changed the file since this
// cursor read its pages (the rest of the path is then read by the next
// descent). Returns 0 or the DOS error.
int ntx_cursor_fresh(Ntobl* x);

// Goes down from the root (read again when out of date) to a leaf: in each
// page the position is gap(page), 0..count, the number of items that lie
// before the place sought; the child there is followed. The cursor ends in
// that leaf with slot = gap (count: behind its last item). Returns 0, or
// -DOS error when a page read failed (the cursor stops in the page above).
int ntx_cursor_descend(Ntobl* x, const std::function<int(const NtxPage& page, int count)>& gap);
// From a place between entries (as descend leaves it): the first entry at
// or after it (dir > 0), or the last entry before it (dir < 0), passing
// pages without entries. 1 when there is one (the cursor on it), 0 when
// none (the cursor stays in the leaf).
int ntx_cursor_from_gap(Ntobl* x, int dir);
// The last entry of the subtree below position pos of node (its child pos),
// passing pages without entries: 1 found (cursor on it), 0 none, -DOS error.
int ntx_cursor_last_below(Ntobl* x, Uzel* node, int pos);
// The first position in 0..count for which below(j) is false (bisection;
// below must hold for a prefix of the positions).
int ntx_bisect(int count, const std::function<bool(int j)>& below);
