// The lists' moves through the current table.
#include "forms/list_cursor.h"

#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_nav.h"
#include "table/ntx_seek.h"

namespace {

// Moves through the current table by way of the index engine and reports positions as record
// numbers, 0 meaning no record. real_index separates a true index from natural order, which key
// searches need.
const Ntobl* real_index() {
  const Ntobl* x = cur_area ? cur_area->cur_index : nullptr;
  return x && !x->natural() ? x : nullptr;
}

}  // namespace

std::int32_t list_top() {
  if (!cur_db) return 0;
  const std::int32_t n = Ntxtop();
  return db_eof ? 0 : n;
}

std::int32_t list_bottom() {
  if (!cur_db) return 0;
  const std::int32_t n = Ntxbottom();
  return db_eof ? 0 : n;
}

void list_skip(int step) {
  if (cur_db) Ntxskip(step > 0 ? 1 : -1);
}

std::int32_t list_start_record() {
  if (!cur_db || Dbflastrec() == 0) return 0;
  if (Dbfrecno() >= 1 && Dbfvisible()) return Dbfrecno();
  return list_top();
}

void list_go(std::int32_t n) { Dbfgoto(n); }

bool list_find(std::string_view key) { return real_index() && Ntxfind(key, 1) == 1; }

std::string list_key_first_field() {
  const Ntobl* x = real_index();
  if (!x || x->plan.parts.empty()) return {};
  const KeyPart& part = x->plan.parts.front();
  return part.kind == KeyPartKind::hook ? std::string() : part.name;
}

// Walks from the top and then returns to the starting record. Three visible records give 3, while
// 40 with a limit of 25 give 25, so a result equal to the limit means at least that many.
int list_scope_count(int limit) {
  if (!cur_db || !cur_db->scope_name) return -1;
  const std::int32_t from = Dbfrecno();
  int count = 0;
  if (list_top() != 0) {
    for (count = 1; count < limit; ++count) {
      list_skip(1);
      if (db_eof) break;
    }
  }
  if (from >= 1) list_go(from);
  return count;
}
