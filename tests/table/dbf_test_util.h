// Small tables that the table tests share.
#pragma once

#include <string>
#include <vector>

#include "tests/support/dbf_fixture.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"

namespace tabletest {

// Tab_n N 5, Fam C 10, Summa N 10.2.
inline std::vector<fixture::FieldSpec> people_fields() {
  return {{"TAB_N", 'N', 5, 0, ""}, {"FAM", 'C', 10, 0, ""}, {"SUMMA", 'N', 10, 2, ""}};
}

// n live records: Tab_n = i, Fam = "F<i>", Summa = i * 10.
inline std::vector<fixture::Record> people(int n) {
  std::vector<fixture::Record> out;
  for (int i = 1; i <= n; ++i) {
    std::string tab = std::to_string(i);
    tab.insert(0, 5 - tab.size(), ' ');
    std::string sum = std::to_string(i * 10) + ".00";
    sum.insert(0, 10 - sum.size(), ' ');
    out.push_back({false, {tab, "F" + std::to_string(i), sum}});
  }
  return out;
}

// The trimmed value of a field of the current record.
inline std::string value(const char* name) {
  std::string v = Getfld(name, 0);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  while (!v.empty() && v.front() == ' ') v.erase(0, 1);
  return v;
}

// Tab_n of every record of the file, in record order, read by the outside reader.
inline std::vector<std::string> tab_numbers(const std::string& path, bool with_deleted_mark = false,
                                            bool by_size = false) {
  std::vector<std::string> out;
  for (const auto& r : fixture::read_dbf(path, by_size).records) {
    std::string v = r.values[0];
    v.erase(0, v.find_first_not_of(' '));
    v.erase(v.find_last_not_of(' ') + 1);
    if (with_deleted_mark && r.deleted) v = "*" + v;
    out.push_back(v);
  }
  return out;
}

// Makes the area current, as selecting it by name would when it is the only one.
inline void save_and_select(T_obl* area) {
  save_current_area();
  cur_area = area;
  load_current_area();
}

}  // namespace tabletest
