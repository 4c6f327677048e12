// Small helpers of the payroll modules that read reference and month tables.
#pragma once

#include <string>
#include <string_view>

// The named field of the current record without leading and trailing blanks.
std::string fld_text(std::string_view name);
// The named field read as a 16-bit integer (sign and leading digits).
int fld_int(std::string_view name);
// The field read as a 32-bit number (leading blanks, sign, digits).
long fld_long(std::string_view name);
// Writes a money amount into the named field of the current record, in the
// field's width and decimals; blank for zero or empty.
void put_money(std::string_view field, std::string value);

struct T_obl;

// Remembers the current area and makes it current again when it goes out of
// scope (nothing when no table was current or it has been closed).
class current_table_kept {
 public:
  current_table_kept();
  ~current_table_kept();
  current_table_kept(const current_table_kept&) = delete;
  current_table_kept& operator=(const current_table_kept&) = delete;

 private:
  T_obl* area_;
};

// Opens a table without indexes; the caller walks it from its first visible
// record in natural order and closes it with Dbf_close(nullptr).
void open_plain(const std::string& path);
