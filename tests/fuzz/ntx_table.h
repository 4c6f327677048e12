// The small valid table that the index target opens its input over, and the
// key expressions it may be opened with. The seed writer builds the seed
// indexes over the same table, so their stamps match it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/dbf_fixture.h"

namespace ntx_table {

inline const char* const kExprs[] = {"fam", "dep+fam", "tab"};
inline constexpr int kExprCount = 3;

inline std::vector<fixture::FieldSpec> fields() {
  return {{"FAM", 'C', 12, 0, ""}, {"DEP", 'C', 3, 0, ""}, {"TAB", 'N', 5, 0, ""}};
}

// 40 records: surnames repeating, three departments, numbers out of order,
// every seventh deleted.
inline std::vector<fixture::Record> records() {
  static const char* const names[] = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Волков"};
  std::vector<fixture::Record> out;
  for (int i = 1; i <= 40; ++i) {
    fixture::Record r;
    r.deleted = i % 7 == 0;
    r.values.push_back(names[(i * 3) % 7]);
    r.values.push_back(std::to_string(100 + i % 3));
    const std::string tab = std::to_string((i * 37) % 101 + 1);
    r.values.push_back(std::string(5 - tab.size(), ' ') + tab);
    out.push_back(r);
  }
  return out;
}

}  // namespace ntx_table
