// A table of the month directory made current on an index on `Tab_n` alone,
// for the lookups of a personnel number that the order routines make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orders/common/period.h"
#include "table/dbf.h"
#include "table/ntx.h"

// The area open under its path when it has one current on `Tab_n`, else the
// table opened here with the index file `index` beside it and closed again
// when the object goes. The area current before is current again at the end.
class TabNArea {
 public:
  TabNArea(std::string_view name, std::string_view index) : before_(cur_area) {
    const std::string path = std::string(mes_dir) + std::string(name);
    if (Dbfselect(path) != nullptr && on_tab_n()) return;
    const std::string index_path = std::string(mes_dir) + std::string(index);
    Dbfuse(path, index_path.c_str(), "Tab_n", 0);
    mine_ = cur_area;
  }
  ~TabNArea() {
    if (mine_ != nullptr) {
      Dbfselect_area(mine_);
      Dbf_close(nullptr);
    }
    Dbfselect_area(before_);
  }
  TabNArea(const TabNArea&) = delete;
  TabNArea& operator=(const TabNArea&) = delete;

  T_obl* area() const { return mine_ != nullptr ? mine_ : found_; }

 private:
  bool on_tab_n() {
    if (cur_area == nullptr || cur_area->cur_index == nullptr) return false;
    const std::vector<std::string>& parts = cur_area->cur_index->parts;
    if (parts.size() != 1 || stricmpb(parts[0], "Tab_n") != 0) return false;
    found_ = cur_area;
    return true;
  }

  T_obl* before_;
  T_obl* mine_ = nullptr;
  T_obl* found_ = nullptr;
};
