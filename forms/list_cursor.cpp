// The lists' moves through the current table, in record-number order.
#include "forms/list_cursor.h"

#include "table/dbf.h"
#include "table/ntx.h"

namespace {

// The next visible record from record n in the direction step, or 0.
std::int32_t next_visible(std::int32_t n, int step) {
  const std::int32_t last = Dbflastrec();
  for (n += step; n >= 1 && n <= last; n += step) {
    Dbfgo(n);
    if (Dbfvisible()) return n;
  }
  return 0;
}

}  // namespace

std::int32_t list_top() {
  if (!cur_db) return 0;
  if (Dbflastrec() == 0) {
    db_eof = db_bof = 1;
    Dbfblank();
    return 0;
  }
  const std::int32_t n = next_visible(0, 1);
  if (n == 0) {
    Dbfgo(1);
    db_eof = db_bof = 1;
    return 0;
  }
  db_eof = db_bof = 0;
  return n;
}

std::int32_t list_bottom() {
  if (!cur_db) return 0;
  if (Dbflastrec() == 0) return list_top();
  const std::int32_t n = next_visible(Dbflastrec() + 1, -1);
  if (n == 0) {
    Dbfgo(1);
    db_eof = db_bof = 1;
    return 0;
  }
  db_eof = db_bof = 0;
  return n;
}

void list_skip(int step) {
  if (!cur_db || (step > 0 && db_eof) || (step < 0 && db_bof)) return;
  const std::int32_t from = Dbfrecno();
  db_eof = db_bof = 0;
  if (next_visible(from, step > 0 ? 1 : -1) != 0) return;
  Dbfgo(from);
  db_eof = db_bof = 0;
  (step > 0 ? db_eof : db_bof) = 1;
}

std::int32_t list_start_record() {
  if (!cur_db || Dbflastrec() == 0) return 0;
  if (Dbfrecno() >= 1 && Dbfvisible()) return Dbfrecno();
  return list_top();
}

void list_go(std::int32_t n) { Dbfgoto(n); }

bool list_find(std::string_view) { return false; }

std::string list_key_first_field() {
  const Ntobl* x = cur_area ? cur_area->cur_index : nullptr;
  if (!x || x->natural() || x->plan.parts.empty()) return {};
  const KeyPart& part = x->plan.parts.front();
  return part.kind == KeyPartKind::hook ? std::string() : part.name;
}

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
