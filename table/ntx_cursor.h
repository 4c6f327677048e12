// The cursor of an open index: the chain of nodes from the root page down to
// the page of the current entry, and the in-order steps over it.
//
// Order of a page's contents: child(0), entry 0, child(1), entry 1, ...,
// entry count - 1, child(count) (the right-most child). A page whose
// children are 0 is a leaf. Steps never stop on an empty page: an empty
// subtree is passed over as if it were not there.
#pragma once

#include <cstdint>

#include "table/ntx.h"

// Reads the page at offset into node (count and offset set, slot 0).
// Returns 0 or the DOS error (kDosInvalidData for a page whose offset table
// points outside the page).
int ntx_read_node(const Ntobl* x, Uzel* node, std::uint32_t offset);

// The node below node, made when missing.
Uzel* ntx_child_node(Uzel* node);

// The child page offset at position pos (0..count) of the node's page.
std::uint32_t ntx_child_at(const Ntobl* x, Uzel* node, int pos);

// Puts the cursor on the first (last) entry of the whole index. Returns 1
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
