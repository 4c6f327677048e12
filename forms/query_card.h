// The two modal forms that the lists open over the current table: the query
// form (`zp_enter`), where the user types one query value per list field,
// and the new-record card (`rec_card`), where the user fills the fields of a
// new record and appends it with F2. Both lay themselves out from the
// table's structure (widths, types, decimals and the field notes) in a
// double-framed box centred on the screen.
#pragma once

#include <cstdint>
#include <string_view>

// Edits the query values zp_values of the list fields (field names joined
// by "+"), creating them blank when there are none yet. The labels are the
// headings (";"-separated; empty: none) or else the fields' notes. Returns
// 0; last_key tells how it was left: F8 (run the query; ed_mode becomes 3),
// ESC or SHIFT+F10.
int zp_enter(std::string_view fields, std::string_view headings);

// The new-record card over the fields of the current table that have a
// note; edits the record buffer in place. F2 calls app_hook with the table's
// name and appends the buffer (the new record becomes current); ESC and
// SHIFT+F10 append nothing. changed becomes 1 when a value was changed, and
// 0 again when the card was left with ESC or SHIFT+F10 or ed_mode is 0.
// A table without any note shows "Нет полей для просмотра !" instead.
// Returns 0.
int rec_card(std::uint8_t& changed);

// Supplied by each program: called by the card with the current table's
// name right before the record is appended.
void app_hook(std::string_view table);
