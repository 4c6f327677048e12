// Month tables walked within one employee's key.
#include "payroll/month_table.h"

#include "payroll/period.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

month_table::month_table(std::string_view name, const char* key_expr, std::string_view key)
    : before_(cur_area), none_(key.empty()) {
  const std::string path = mes_dir + std::string(name);
  Dbfuse(path, path.c_str(), key_expr, 0);
  own_ = cur_area;
  // A numeric key field is stored zero-filled to its width.
  std::string low(key);
  if (Fldnum(key_expr) != 0 && db_ftype == 'N' && low.size() < static_cast<std::size_t>(db_fwidth))
    low.insert(0, static_cast<std::size_t>(db_fwidth) - low.size(), '0');
  if (!none_) Ntxseek(low.c_str(), nullptr);
}

// The walk may have made another table current (the alimony calculation
// does): the table's own area is closed.
month_table::~month_table() {
  Dbfselect_area(own_);
  Ntxscope("");
  Dbf_close(nullptr);
  if (before_) Dbfselect_area(before_);
}

bool month_table::at_end() const { return none_ || db_eof != 0; }

void month_table::next() { Ntxskip(1); }
