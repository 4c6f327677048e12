// Moving through the current table in the order of its current index entry.
#pragma once

#include <cstdint>

// Goes to the first visible record in the current order (record order for a
// natural-order entry or no index). On a table without records sets db_eof
// and db_bof, blanks the value buffers and returns 0. Returns the record number.
std::int32_t Ntxtop();
