// Month tables walked within one employee's key.
#include "payroll/month_table.h"

#include <map>
#include <utility>

#include "payroll/period.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

// The tables kept open for the batch run, by path and key expression.
bool g_keeping = false;
struct kept_area {
  T_obl* area;
  std::string name;  // the table's name in the area, to know it is still the same table
};
std::map<std::pair<std::string, std::string>, kept_area> g_kept;

// Makes the kept area current when it still holds its table.
bool select_kept(const kept_area& k) {
  T_obl* const before = cur_area;
  if (!Dbfselect_area(k.area)) return false;
  if (cur_db && cur_db->name == k.name) return true;
  Dbfselect_area(before);
  return false;
}

}  // namespace

void keyed_open(const std::string& path, const char* key_expr) {
  if (g_keeping) {
    const auto it = g_kept.find({path, key_expr});
    if (it != g_kept.end() && select_kept(it->second)) {
      Ntxscope("");
      return;
    }
  }
  const std::string name = Dbfuse(path, path.c_str(), key_expr, 0);
  if (g_keeping) g_kept[{path, key_expr}] = {cur_area, name};
}

void keyed_close(T_obl* before) {
  Ntxscope("");
  if (!g_keeping) {
    Dbf_close(nullptr);
    return;
  }
  if (before) Dbfselect_area(before);
}

keyed_tables_kept::keyed_tables_kept() {
  g_kept.clear();
  g_keeping = true;
}

keyed_tables_kept::~keyed_tables_kept() {
  g_keeping = false;
  T_obl* const before = cur_area;
  bool before_closed = false;
  for (const auto& [key, kept] : g_kept)
    if (select_kept(kept)) {
      before_closed = before_closed || kept.area == before;
      Dbf_close(nullptr);
    }
  g_kept.clear();
  if (before && !before_closed) Dbfselect_area(before);
}

month_table::month_table(std::string_view name, const char* key_expr, std::string_view key)
    : before_(cur_area), none_(key.empty()) {
  keyed_open(mes_dir + std::string(name), key_expr);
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
  keyed_close(before_);
  if (before_) Dbfselect_area(before_);
}

bool month_table::at_end() const { return none_ || db_eof != 0; }

void month_table::next() { Ntxskip(1); }
