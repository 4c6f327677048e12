// Moving to the first and last records and by one record.
//
// In key order a step that runs off the end, or out of the scope, turns and
// walks back to the nearest visible entry in scope, so that a walk ends on
// its last visible record with db_eof set; when the walk back also passes
// the other end, no visible record is in scope and both flags are set.
#include "table/ntx_nav.h"

#include <cstring>
#include <string>

#include "base/cp866.h"
#include "base/errexit.h"
#include "table/dbf.h"
#include "table/dbf_cache.h"
#include "table/ntx_engine.h"
#include "table/ntx.h"
#include "table/ntx_cursor.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"

namespace {

Ntobl* current_index() {
  if (!cur_area || !cur_area->cur_index || cur_area->cur_index->natural()) return nullptr;
  return cur_area->cur_index;
}

bool scope_set() { return cur_db && cur_db->scope_name.has_value(); }

[[noreturn]] void read_failed(const Ntobl* x, const char* who, int err) {
  errexit(std::string(who) + " - Ошибка чтения узла..."_cp, err, x->shared->host_path);
}

// How many entries ahead a walk asks for their records while it reads one:
// their fetches from memory then overlap.
constexpr int kPrefetchAhead = 16;

// Reads the record of the cursor's entry into the value buffers.
void go_entry(Ntobl* x) { Dbfgo(ntx_cursor_recno(x)); }

// go_entry for a walk in direction dir: the records of the entries further
// on in the same page are fetched meanwhile (on entering a page, all of the
// first ones at once), and before them where their blocks are noted.
void walk_to_entry(Ntobl* x, int dir) {
  const Uzel* node = x->node;
  if (node && cur_db->cache) {
    NtxPage page(const_cast<std::uint8_t*>(node->page.data()), x->header.key_length);
    const DbfCache& cache = *cur_db->cache;
    const int slot = node->slot, count = node->count;
    const bool entering = dir > 0 ? slot == 0 : slot == count - 1;
    const int last = slot + dir * kPrefetchAhead;
    for (int j = entering ? slot + dir : last; dir > 0 ? j <= last : j >= last; j += dir) {
      if (j < 0 || j >= count) break;
      dbf_cache_prefetch(cache, page.recno(j));
    }
    const int further = slot + 2 * dir * kPrefetchAhead;
    for (int j = entering ? last + dir : further; dir > 0 ? j <= further : j >= further; j += dir) {
      if (j < 0 || j >= count) break;
      dbf_cache_prefetch_block(cache, page.recno(j));
    }
  }
  go_entry(x);
}

// One entry in direction dir. A cursor whose entries changed under it goes
// on from its anchor: the entry it stood on, found again, or the place
// where that entry was. 1 moved, 0 none (the cursor stays).
int step_entry(Ntobl* x, int dir) {
  if (x->seen != x->shared->version) ntx_cursor_anchor(x);
  int r = 0;
  if (x->anchored) {
    const std::string key = x->anchor_key;
    const std::int32_t recno = x->anchor_recno;
    if (int err = ntx_seek_place(x, key, recno); err < 0) read_failed(x, "Ntxskip", -err);
    // The place lies behind the anchor's own entry when it is still there.
    r = ntx_cursor_from_gap(x, dir);
    if (r > 0 && dir < 0 && ntx_cursor_recno(x) == recno && ntx_cursor_key(x) == key) r = ntx_cursor_step(x, -1);
    // No entry that way: the cursor stays on the nearest entry of the place,
    // as a step from the entry itself leaves it.
    if (r == 0) ntx_cursor_from_gap(x, -dir);
  } else {
    if (int err = ntx_cursor_fresh(x)) read_failed(x, "Ntxskip", err);
    r = ntx_cursor_step(x, dir);
  }
  if (r < 0) read_failed(x, "Ntxskip", -r);
  return r;
}

bool entry_in_scope(Ntobl* x) { return Ntxinscope(ntx_cursor_key(x)) != 0; }

void skip_in_key_order(Ntobl* x, int dir) {
  db_eof = db_bof = 0;
  for (;;) {
    if (step_entry(x, dir) == 0) break;
    walk_to_entry(x, dir);
    if (!entry_in_scope(x)) {
      if (step_entry(x, -dir) == 0) {
        db_eof = db_bof = 1;
        return;
      }
      go_entry(x);
      break;
    }
    if (Dbfvisible()) {
      db_eof = db_bof = 0;
      return;
    }
  }
  // Back toward where the walk came from, to the nearest visible entry.
  for (;;) {
    if (!ntx_cursor_on_entry(x) || !entry_in_scope(x)) break;
    // Read again also when it is the current record: another area of the
    // file may have deleted or changed it since.
    go_entry(x);
    if (Dbfvisible()) {
      db_eof = dir > 0;
      db_bof = dir < 0;
      return;
    }
    if (step_entry(x, -dir) == 0) break;
  }
  db_eof = db_bof = 1;
}

void skip_in_record_order(int dir) {
  db_eof = db_bof = 0;
  const std::int32_t last = Dbflastrec();
  if (last == 0) {
    Dbfread();
    return;
  }
  const std::int32_t start = cur_db->recno;
  for (std::int32_t n = start + dir;; n += dir) {
    if (n < 1 || n > last) {
      if (n < 1) db_bof = 1;
      else db_eof = 1;
      cur_db->recno = start;
      Dbfread();
      return;
    }
    cur_db->recno = n;
    Dbfread();
    if (Dbfvisible()) return;
  }
}

bool table_empty() {
  if (Dbflastrec() != 0) return false;
  db_eof = db_bof = 1;
  Dbfblank();
  return true;
}

}  // namespace

void Ntxskip(int step) {
  if (!cur_area || step == 0) return;
  if ((step > 0 && db_eof) || (step < 0 && db_bof)) return;
  const int dir = step > 0 ? 1 : -1;
  const int times = step > 0 ? step : -step;
  for (int i = 0; i < times; ++i) {
    if (Ntobl* x = current_index()) skip_in_key_order(x, dir);
    else skip_in_record_order(dir);
    if (db_eof || db_bof) break;
  }
}

void ntx_scope_first() {
  Ntobl* x = current_index();
  Ntxfind(*cur_db->scope_low, 1);
  if (!cur_db->scope_high || ntx_found) {
    if (!ntx_found) db_eof = 1;
    return;
  }
  if (db_eof) return;
  if (!ntx_cursor_on_entry(x)) {
    db_eof = 1;
    return;
  }
  // The seek stands on the first key above the low key or just before it:
  // on from there to the first visible record in scope.
  if (!entry_in_scope(x) || !Dbfvisible()) Ntxskip(1);
}

namespace {

// The first (dir > 0) or last entry of the whole index and its record;
// false, with both flags set, when the index holds no entry.
bool go_to_edge(Ntobl* x, int dir) {
  const int r = dir > 0 ? ntx_cursor_first(x) : ntx_cursor_last(x);
  if (r < 0) read_failed(x, "Ntxtop", -r);
  if (r == 0) {
    db_eof = db_bof = 1;
    return false;
  }
  go_entry(x);
  return true;
}

// The last visible record of the scope: the last entry whose key, over the
// bound's length, is not above the high key (without one, the low key) ends
// the scope when it is in scope; db_eof when no entry is.
void scope_last(Ntobl* x) {
  const std::string& bound = cur_db->scope_high ? *cur_db->scope_high : *cur_db->scope_low;
  const std::size_t n = std::min(bound.size(), static_cast<std::size_t>(x->header.key_length));
  const int err = ntx_cursor_descend(x, [&](const NtxPage& page, int count) {
    return ntx_bisect(count, [&](int j) { return std::memcmp(page.key(j), bound.data(), n) <= 0; });
  });
  if (err < 0) read_failed(x, "Ntxtop", -err);
  if (ntx_cursor_from_gap(x, -1) == 0 || !entry_in_scope(x)) {
    if (ntx_cursor_on_entry(x)) go_entry(x);
    db_eof = 1;
    return;
  }
  go_entry(x);
  if (!Dbfvisible()) Ntxskip(-1);
}

}  // namespace

std::int32_t Ntxtop() {
  if (!cur_area) return 0;
  if (table_empty()) return 0;
  db_eof = db_bof = 0;
  if (Ntobl* x = current_index()) {
    if (scope_set()) {
      ntx_scope_first();
      return Dbfrecno();
    }
    if (!go_to_edge(x, 1)) return Dbfrecno();
  } else {
    Dbfgoto(1);
  }
  while (!db_eof && !Dbfvisible()) Ntxskip(1);
  return Dbfrecno();
}

std::int32_t Ntxbottom() {
  if (!cur_area) return 0;
  if (table_empty()) return 0;
  db_eof = db_bof = 0;
  if (Ntobl* x = current_index()) {
    if (scope_set()) {
      scope_last(x);
      return Dbfrecno();
    }
    if (!go_to_edge(x, -1)) return Dbfrecno();
  } else {
    Dbfgoto(Dbflastrec());
  }
  db_bof = 0;
  while (!db_bof && !Dbfvisible()) Ntxskip(-1);
  return Dbfrecno();
}
