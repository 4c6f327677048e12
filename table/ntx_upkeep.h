// The index side of the record operations: every open index of a table's
// file, in whichever work area it is open, follows every write and append
// made through any area of that file.
#pragma once

#include <vector>

#include "table/ntx.h"

// Dbfwrite, before the write: the keys of the record as it is stored, one
// per open index file of the table.
void ntx_record_to_write();
// Dbfwrite, after it: moves the entries whose key changed, then goes to the
// record again (Dbfgoto) when any moved. An entry that is not found is left
// alone: the new key is added and the index rebuilt when next opened.
void ntx_record_written();
// Dbfappend, after it: adds the record to every open index file of the table.
void ntx_record_appended();
// Dbfgoto: puts the current real index's cursor on the record's entry.
void ntx_cursor_to_record();

// One entry for each index file open on the current table's file: the
// current entry for its file, else one of the current area, else one of
// another area.
std::vector<Ntobl*> ntx_indexes_of_table();
