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
// While tables are kept (keyed_tables_kept), the table stays open instead.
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

// Opens the table at path (a DOS path) with the index file named like it on
// the key expression; the table becomes current. While tables are kept, a
// table already opened so is made current again, its scope cleared, instead.
void keyed_open(const std::string& path, const char* key_expr);
// Ends the use of the current table opened by keyed_open: its scope cleared,
// then closed (its predecessor current), or, while tables are kept, left
// open with the area before given current again.
void keyed_close(T_obl* before);

// While an object lives (the batch run over every card), the tables opened
// through keyed_open stay open from one employee to the next, each opened
// once; they are closed when the object goes. Every walk still reads only
// its employee's records, and what is written to a kept table reaches the
// file when it is closed, as it would employee by employee.
class keyed_tables_kept {
 public:
  keyed_tables_kept();
  ~keyed_tables_kept();
  keyed_tables_kept(const keyed_tables_kept&) = delete;
  keyed_tables_kept& operator=(const keyed_tables_kept&) = delete;
};
