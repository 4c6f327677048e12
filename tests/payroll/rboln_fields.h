// The structure of the sick-leave table rboln as the kit makes it, for the
// tests and benchmarks that write their own leaves.
#pragma once

#include <string>
#include <vector>

#include "tests/support/dbf_fixture.h"

inline const std::vector<fixture::FieldSpec>& rboln_fields() {
  static const std::vector<fixture::FieldSpec> fields = [] {
    std::vector<fixture::FieldSpec> f = {{"Tn", 'N', 5, 0, ""},    {"Fio", 'C', 20, 0, ""},  {"Klus", 'C', 5, 0, ""},
                                         {"Oklad", 'N', 10, 2, ""}, {"Setka", 'N', 4, 0, ""}, {"Rz", 'N', 1, 0, ""},
                                         {"Vbol", 'N', 1, 0, ""},   {"Prmin", 'N', 1, 0, ""}, {"Prod", 'N', 1, 0, ""},
                                         {"Mesn", 'N', 2, 0, ""},   {"Proc", 'N', 3, 0, ""},  {"Prsn", 'N', 3, 0, ""},
                                         {"Tarif", 'N', 8, 4, ""}};
    // Six slots of six fields, in this order.
    for (int j = 1; j <= 6; ++j) {
      const std::string n = std::to_string(j);
      f.insert(f.end(), {{"Mes" + n, 'N', 2, 0, ""},
                         {"Vop" + n, 'C', 3, 0, ""},
                         {"Chas" + n, 'N', 5, 1, ""},
                         {"Dni" + n, 'N', 2, 0, ""},
                         {"Sum" + n, 'N', 9, 2, ""},
                         {"Fiks" + n, 'N', 1, 0, ""}});
    }
    return f;
  }();
  return fields;
}
