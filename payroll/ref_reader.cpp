/*
 * Converts fields of the current record to text and numbers and writes money back, so results
 * depend on which table is selected at the call.
 */
#include "payroll/ref_reader.h"

#include "base/dstr.h"
#include "base/money.h"
#include "table/dbf.h"

std::string fld_text(std::string_view name) {
  std::string s = Getfld(name, 0);
  return alltrim(s);
}

int fld_int(std::string_view name) { return atoin(Getfld(name, 0)); }

long fld_long(std::string_view name) {
  const std::string s = fld_text(name);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long v = 0;
  // Reading stops once v passes 0x7FFFFFFF, so v itself cannot overflow: "99999999999" gives
  // 2147483647, and with a minus -2147483647.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v <= 0x7FFFFFFFLL; ++i) v = v * 10 + (s[i] - '0');
  if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
  return static_cast<long>(negative ? -v : v);
}

current_table_kept::current_table_kept() : area_(Dbfname()[0] ? cur_area : nullptr) {}

current_table_kept::~current_table_kept() {
  if (area_) Dbfselect_area(area_);
}

void put_money(std::string_view field, std::string value) {
  // Called only to set db_fwidth and db_fdec for this field; its value is ignored.
  Getfld(field, 0);
  const int width = db_fwidth, dec = db_fdec;
  Putfld(field, 0, szfmt(value, width, dec, "."));
}

void open_plain(const std::string& path) { Dbfuse(path, nullptr, nullptr, 0); }
