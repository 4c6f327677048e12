// Seeking in the current index: the first key that begins with a text, the
// entry of one record, and the place where a new entry belongs.
//
// A seek compares the first n bytes of an entry's key, n being the smaller of
// the text's length and the key length, so a shorter text finds every key
// that begins with it. Entries are ordered by key, then by record number.
// Every operation works on the current table's current index entry; with a
// natural-order entry or none they move nothing and find nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "table/ntx.h"

// Seeks the first entry whose key begins with key. With position 1 goes to
// its record; when that record is not visible, on to the next visible one.
// Returns the found flag, also left in ntx_found: with position 1, 1 only
// when the record reached is visible and its key begins with key. Not found,
// the cursor stands on the first entry above the text, or on the entry just
// before it when that one lies in a page above the leaf the search ended in;
// above every key on the last entry.
int Ntxfind(std::string_view key, int position);

// Puts the current index's cursor on the entry (key, recno). When it is not
// there, shows the diagnostic box (the entry is missing) and leaves the
// cursor where the search stopped.
void Ntxgorec(std::string_view key, std::int32_t recno);

// 1-based position in the page where (key, recno) belongs: the first item
// above it, count + 1 when none is.
int key_pos(const NtxPage& page, int count, std::string_view key, std::int32_t recno);
// Goes down the current index to the leaf where (key, recno) belongs; offset
// receives the leaf's file offset. Returns the 1-based slot in the leaf.
int key_find(std::string_view key, std::uint32_t& offset, std::int32_t recno);

// ---- For the index engine ----

// Ntxfind's search on x without moving the table: 1 positioned (found tells
// whether the key begins with text), 0 when the index holds no entry.
int ntx_find(Ntobl* x, std::string_view text, bool& found);
// Ntxgorec on x: 1 found, 0 not (after the box when show_box).
int ntx_gorec(Ntobl* x, std::string_view key, std::int32_t recno, bool show_box);
// key_find on x. Returns the 1-based slot; the leaf is x->node.
int ntx_key_find(Ntobl* x, std::string_view key, std::int32_t recno, std::uint32_t& offset);
// Puts the cursor at the place (key, recno), between entries: a descent as
// ntx_cursor_descend leaves it. Returns 0 or -DOS error.
int ntx_seek_place(Ntobl* x, std::string_view key, std::int32_t recno);
// True when no entry is anywhere in the index (a root with no item and no child).
bool ntx_index_empty(Ntobl* x);
