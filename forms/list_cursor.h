// Moving through the current table for the lists, in the order of its
// current index entry (record-number order for a natural-order entry or no
// index): the record a list starts on, single steps, the search of a key and
// the count of a scope. A thin layer over the index engine's moves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The first (last) visible record in the current order and scope; on a
// table without one db_eof and db_bof are set and the result is 0.
std::int32_t list_top();
std::int32_t list_bottom();
// One visible record forward (+1) or back (-1). Past the end db_eof (past
// the beginning db_bof) is set and the record the step started from stays.
void list_skip(int step);
// The record a list starts on when none is sought: the current one, or the
// first visible one when the table stands on none that can be shown; 0 for a
// table without records.
std::int32_t list_start_record();
// Makes record n current, with the index cursor on its entry.
void list_go(std::int32_t n);
// Seeks the first entry whose key begins with key and goes to its record;
// true when it was found. False, and nothing moves, without a real index.
bool list_find(std::string_view key);
// The field name of the first part of the current index's key ("" for a
// natural-order entry or none).
std::string list_key_first_field();
// The number of visible records in the table's scope, counted up to limit;
// -1 when the table has no scope.
int list_scope_count(int limit);
