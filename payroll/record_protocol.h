// F2 in a form whose record has a calculation protocol (the sick leaves,
// the pay by average earnings, the vacation pay): the record saved, computed
// by its protocol routine into a fresh protocol file and the file shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct frm_rec;

// A protocol routine: computes the current record of the form's table,
// writes the record and appends its lines to the open text file (a handle
// of platform's files), the heading first while first is 0. Returns 0.
using protocol_routine = int (*)(int file, std::int16_t& first);

// The F2 key of a protocol form, for the key hook: verdict 10 and the form
// repainted; nothing more for a new record with nothing typed (it is not
// written blank); the record saved with frm_save, and only when that wrote
// it (a refused save computes nothing): mes_dir + file_name created anew in
// text mode, the routine run once on the record with its first flag 0 (the
// program global first when given, cleared before the protocol), the
// file closed and shown in the print-file viewer over rows 0-22, columns
// 0-79 (frame 1, lines of up to 256 characters) with the whole screen saved
// and restored. A file that cannot be created is said on the message row
// and nothing is computed. The form's values are those of the record as it
// was written back (the engine loads them when it shows the form again).
void save_and_show_protocol(frm_rec* form, int& verdict, std::string_view file_name, protocol_routine routine,
                            std::int16_t* first = nullptr);

// An amount of a protocol line: right-aligned in width with exactly dec
// decimals, blanks when it is empty or zero.
std::string protocol_amount(std::string value, int width, int dec);
// Field number n of the current record := the amount in the field's width
// and decimals (blanks when it is empty or zero); not yet written.
void put_amount(int n, const std::string& value);
