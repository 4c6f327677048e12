// Building an index of the current table in one pass.
//
// Every record (deleted ones too) is read in record order, its key built by
// the one key builder, and the (key, record number) items sorted through the
// external sort; the sorted items are loaded bottom-up into a new .ntx
// (table/ntx_load.h). The table's record does not change; it is marked
// modified, so that its header gets a new stamp when it is closed.
#pragma once

#include <string_view>

#include "table/ntx_key.h"

// Builds the index of the current table for expr into name (up to the first
// "." of its last component + ".ntx"; null: the table's name). fill is 100.
// handle -1 creates the file; an open handle is rebuilt in place. The current
// record is read again at the end. A key longer than a page can hold, a
// failed sort or a failed write is reported (errmsg) and leaves no usable
// index: a file the build created is removed, a rebuilt one marked stale.
// Returns 0 when the index was built, -1 otherwise.
int Ntxbuild(std::string_view expr, const char* name, int fill, int handle);

// The current table's field lookup and values for the key builder: a name
// that is not a field ends the program as Getfld does.
KeyFieldLookup ntx_table_fields();
KeyFieldValue ntx_table_values();
