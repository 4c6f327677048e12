// Moving through the current table in the order of its current index entry:
// key order through a real index (kept to the table's scope), record-number
// order for a natural-order entry or no index. Every move passes over
// records that are not visible (deleted, or outside the filter).
#pragma once

#include <cstdint>

// Goes to the first visible record in the current order (in scope). On a
// table without records sets db_eof and db_bof, blanks the value buffers and
// returns 0. With a scope whose first key is not found, db_eof is set.
// Returns the record number.
std::int32_t Ntxtop();
// Goes to the last visible record in the current order (in scope); db_eof
// set when no entry is in scope. Empty table: as Ntxtop. Returns the record number.
std::int32_t Ntxbottom();
// One visible record forward (step > 0) or back. A forward step with db_eof
// set (a backward one with db_bof set) does nothing. Past the last visible
// record (in scope) db_eof is set and that record stays current; past the
// first, db_bof likewise; with no visible record at all both are set.
void Ntxskip(int step);

// ---- For the index engine ----

// The first visible record of the scope (set, with a current real index):
// the seek of the low key, then on to the first visible record in scope
// when a high key is set. db_eof when there is none.
void ntx_scope_first();
