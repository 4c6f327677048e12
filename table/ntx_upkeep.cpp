// Keeping the indexes of a table's file up to date on writes and appends.
//
// An index file is changed once per write, through one entry that has it
// open. An entry of another area lent for this goes on afterwards from the
// entry it stood on (its anchor), not from where the work left it.
#include "table/ntx_upkeep.h"

#include <string>

#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"
#include "table/ntx_build.h"
#include "table/ntx_cursor.h"
#include "table/ntx_engine.h"
#include "table/ntx_seek.h"
#include "table/ntx_update.h"

namespace {

bool in_current_area(const Ntobl* x) {
  for (const Ntobl* y = cur_area->first_index; y; y = y->next) {
    if (y == x) return true;
  }
  return false;
}

class Lent {
 public:
  explicit Lent(Ntobl* x) : x_(in_current_area(x) ? nullptr : x) {
    if (!x_) return;
    ntx_cursor_anchor(x_);
    anchored_ = x_->anchored;
    key_ = x_->anchor_key;
    recno_ = x_->anchor_recno;
  }
  ~Lent() {
    if (!x_) return;
    x_->anchored = anchored_;
    x_->anchor_key = key_;
    x_->anchor_recno = recno_;
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;

 private:
  Ntobl* x_;
  bool anchored_ = false;
  std::string key_;
  std::int32_t recno_ = 0;
};

struct StoredKey {
  Ntobl* x;
  std::string key;
};
std::vector<StoredKey> g_stored_keys;

}  // namespace

std::vector<Ntobl*> ntx_indexes_of_table() {
  std::vector<Ntobl*> out;
  if (!cur_area) return out;
  for (const auto& s : ntx_open_files()) {
    if (!(s->table == cur_db->file_id) || s->entries.empty()) continue;
    Ntobl* pick = nullptr;
    for (Ntobl* x : s->entries) {
      if (x == cur_area->cur_index) pick = x;
      else if (!pick && in_current_area(x)) pick = x;
    }
    out.push_back(pick ? pick : s->entries.front());
  }
  return out;
}

void ntx_record_to_write() {
  g_stored_keys.clear();
  const std::size_t rl = static_cast<std::size_t>(dbf_record_length(*cur_db));
  std::vector<char> stored(rl);
  std::size_t got = 0;
  const bool have = platform::read_at(cur_handle, record_position(cur_db->recno), stored.data(), rl, got) == 0 &&
                    got == rl;
  const KeyFieldValue from_stored = [&](int n) -> std::string_view {
    const Field& f = cur_db->fields[static_cast<std::size_t>(n) - 1];
    return {stored.data() + f.offset, static_cast<std::size_t>(f.width)};
  };
  const KeyFieldValue to_write = ntx_table_values();
  std::string fresh;
  for (Ntobl* x : ntx_indexes_of_table()) {
    std::string key;
    if (have) {
      build_key(x->plan, from_stored, key);
    } else if (in_current_area(x)) {
      key = x->key;  // the key as read
    } else {
      ntx_leave_stale(*x->shared);
      continue;
    }
    // An index whose entry will move stops matching the table before the
    // record changes: a crash between the two makes the next open rebuild it.
    build_key(x->plan, to_write, fresh);
    if (fresh != key) ntx_open_for_change(*x->shared);
    g_stored_keys.push_back({x, std::move(key)});
  }
}

void ntx_record_written() {
  const std::int32_t recno = Dbfrecno();
  const KeyFieldValue values = ntx_table_values();
  bool moved = false;
  std::string fresh;
  for (const StoredKey& old : g_stored_keys) {
    Ntobl* x = old.x;
    build_key(x->plan, values, fresh);
    if (fresh == old.key) continue;
    Lent lent(x);
    if (ntx_gorec(x, old.key, recno, true)) {
      ntx_move_entry(x, fresh, recno);
    } else {
      ntx_leave_stale(*x->shared);
      ntx_add_entry(x, fresh, recno);
    }
    moved = true;
  }
  g_stored_keys.clear();
  if (moved) Dbfgoto(recno);
}

void ntx_record_appended() {
  const std::int32_t recno = Dbfrecno();
  const KeyFieldValue values = ntx_table_values();
  bool reposition = false;
  std::string key;
  for (Ntobl* x : ntx_indexes_of_table()) {
    build_key(x->plan, values, key);
    Lent lent(x);
    if (ntx_add_entry(x, key, recno) != 0 && x == cur_area->cur_index) reposition = true;
  }
  for (Ntobl* x = cur_area->first_index; x; x = x->next) {
    if (!x->natural()) build_key(x->plan, values, x->key);
  }
  if (reposition) Dbfgoto(recno);
}

void ntx_cursor_to_record() {
  Ntobl* x = cur_area->cur_index;
  if (!x || x->natural() || Dbflastrec() == 0) return;
  ntx_gorec(x, x->key, Dbfrecno(), true);
}
