// The diagnostic box shown when a record's entry is missing from its index.
#pragma once

#include <cstdint>
#include <string>

struct MissingEntry {
  std::string table;       // the table's name
  std::string index;       // the index's name
  std::int32_t recno = 0;  // the record whose entry was sought
  std::string key;         // the key sought
  std::string stop_key;    // the key where the search stopped (compared bytes)
  std::int32_t stop_recno = 0;
  std::int32_t records = 0;  // records in the table
};

// Shows the box over rows 8-21, columns 10-60, beeps, waits for a key and
// puts the screen back.
void ntx_show_missing_entry_box(const MissingEntry& m);
