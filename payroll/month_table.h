// A month table of the month directory, opened for one employee's records.
#pragma once

#include <string>
#include <string_view>

struct T_obl;

// Opens mes_dir + name through the index file named like the table on the
// key expression and walks the records whose key begins with key (a
// numeric key field's key zero-filled to its width); the table
// is current inside the walk. Closed when the object goes, the area current
// before becoming current again. An empty key walks no record. A missing table is fatal (the engine).
class month_table {
 public:
  month_table(std::string_view name, const char* key_expr, std::string_view key);
  ~month_table();
  month_table(const month_table&) = delete;
  month_table& operator=(const month_table&) = delete;
  // No record of the key left.
  bool at_end() const;
  void next();

 private:
  T_obl* before_;
  T_obl* own_ = nullptr;
  bool none_;  // no key: no record is the employee's
};
