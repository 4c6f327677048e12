// The index engine's hook table for the record operations.
#include "table/index_hooks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/ntx_engine.h"
#include "table/ntx_nav.h"
#include "table/ntx_upkeep.h"

namespace {

// The table file a structural operation started on (pack and insert put a
// new file in its place).
platform::FileId g_detached_table;

void keys_of_record() {
  if (ntx_build_running()) return;
  const KeyFieldValue values = ntx_table_values();
  for (Ntobl* x = cur_area->first_index; x; x = x->next) {
    if (!x->natural()) build_key(x->plan, values, x->key);
  }
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Every "*"-separated element, empty ones (natural order) included.
std::vector<std::string> split_all(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t star = text.find('*', start);
    out.push_back(text.substr(start, star == std::string::npos ? std::string::npos : star - start));
    if (star == std::string::npos) break;
    start = star + 1;
  }
  return out;
}

// Every index of the table, in whichever area, stops matching it before the
// table changes: a crash before the indexes have followed the change makes
// the next open build them again. A failure to mark one shows at its first
// page write, which is reported.
void mark_indexes_changing(const platform::FileId& table) {
  for (const auto& s : ntx_open_files()) {
    if (s->table == table) ntx_open_for_change(*s);
  }
}

void record_to_append() {
  platform::FileId table;
  ntx_table_id(table);
  mark_indexes_changing(table);
}

// Collects the list in its order, then closes the entries, the current one
// first, each leaving its file stale until it is rebuilt.
IndexList detach_all() {
  ntx_table_id(g_detached_table);
  mark_indexes_changing(g_detached_table);
  IndexList saved;
  saved.any = cur_area->first_index != nullptr;
  if (!saved.any) return saved;
  saved.current = cur_area->cur_index ? cur_area->cur_index->name : std::string();
  for (Ntobl* x = cur_area->first_index; x; x = x->next) {
    if (x != cur_area->first_index) {
      saved.names += '*';
      saved.exprs += '*';
    }
    if (!x->natural()) {
      saved.names += x->name;
      saved.exprs += trim_right(x->header.expr);
    }
  }
  while (cur_area->first_index) {
    ntx_detach_entry(cur_area->cur_index ? cur_area->cur_index : cur_area->first_index);
  }
  return saved;
}

// Indexes of the table open in other areas are rebuilt in their own files
// first (their areas go on with them); the area's own list is then built and
// opened again, sharing those files where it named them.
void rebuild_all(const IndexList& saved) {
  platform::FileId table;
  ntx_table_id(table);
  const std::int32_t recno = cur_db->recno;
  const unsigned char eof = db_eof, bof = db_bof;
  const std::vector<platform::FileId> rebuilt = ntx_rebuild_open_elsewhere(g_detached_table, table);
  if (!saved.any) {
    // An area without indexes of its own stays where the operation left it.
    cur_db->recno = recno;
    db_eof = eof;
    db_bof = bof;
    return;
  }
  std::vector<std::string> names = split_all(saved.names);
  std::vector<std::string> exprs = split_all(saved.exprs);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) {
      Ntxfikt();
      continue;
    }
    const std::string& expr = i < exprs.size() ? exprs[i] : std::string();
    platform::FileId id;
    const bool open_elsewhere = ntx_file_id(ntx_file_name(names[i]), id) &&
                                std::find(rebuilt.begin(), rebuilt.end(), id) != rebuilt.end();
    if (!open_elsewhere) Ntxbuild(expr, names[i].c_str(), 100, -1);
    Ntxuse(names[i], expr);
  }
  Ntxselect(saved.current);
}

}  // namespace

const IndexHooks ntx_index_hooks = {
    .open_list = ntx_open_list,
    .go_top = Ntxtop,
    .close_all = ntx_close_all,
    .keys_of_record = keys_of_record,
    .cursor_to_record = ntx_cursor_to_record,
    .record_to_write = ntx_record_to_write,
    .record_written = ntx_record_written,
    .record_to_append = record_to_append,
    .record_appended = ntx_record_appended,
    .detach_all = detach_all,
    .rebuild_all = rebuild_all,
};
