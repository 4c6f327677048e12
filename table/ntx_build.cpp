// Ntxbuild: every record's key through the external sort into a new index.
#include "table/ntx_build.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/cp866.h"
#include "base/errexit.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"
#include "table/ntx.h"
#include "table/ntx_boxes.h"
#include "table/ntx_engine.h"
#include "table/ntx_load.h"
#include "table/sort.h"

namespace {

// While a build reads the table, reading a record computes no index keys.
bool g_building = false;

}  // namespace

bool ntx_build_running() { return g_building; }

KeyFieldLookup ntx_table_fields() {
  return [](std::string_view name) -> std::optional<KeyField> {
    if (!cur_db || name.empty()) return std::nullopt;
    Getfld(name, 0);  // an unknown name ends the program with Getfld's message
    int n = Fldnum(name);
    if (n == 0) return std::nullopt;
    const Field& f = cur_db->fields[static_cast<std::size_t>(n) - 1];
    return KeyField{n, f.type, f.width};
  };
}

KeyFieldValue ntx_table_values() {
  return [](int n) -> std::string_view { return cur_db->fields[static_cast<std::size_t>(n) - 1].value.get(); };
}

int Ntxbuild(std::string_view expr, const char* name, int fill, int handle) {
  if (!cur_area) return -1;
  note_table_change();
  const std::string file = ntx_file_name(name ? std::string_view(name) : std::string_view(cur_db->name));
  const std::int32_t saved = Dbfrecno();
  Ntobl* set_aside = cur_area->cur_index;
  cur_area->cur_index = nullptr;
  g_building = true;
  // Records are read in order: through the whole block buffer, even when an
  // open index has set the table to one record a read, and past the shared
  // cache, which a single pass in order would only fill.
  cur_db->past_cache = true;
  const int saved_block = cur_db->block_recs;
  const int record_length = dbf_record_length(*cur_db);
  if (record_length > 0 && cur_db->block.size() > 3)
    cur_db->block_recs = std::max(1, static_cast<int>((cur_db->block.size() - 3) / static_cast<std::size_t>(record_length)));
  Dbfgo(1);

  KeyPlan plan = key_plan(expr, ntx_table_fields());
  auto finish = [&](int result) {
    g_building = false;
    cur_area->cur_index = set_aside;
    cur_db->block_recs = saved_block;
    cur_db->past_cache = false;
    Dbfgo(saved);
    return result;
  };
  if (plan.key_length < 1 || plan.key_length > kNtxMaxKeyLength ||
      expr.size() >= static_cast<std::size_t>(kNtxExprBytes)) {
    errmsg("Ntxbuild - Недопустимая длина ключа "_cp + file, plan.key_length);
    return finish(-1);
  }

  std::unique_ptr<Sort_obl> sort;
  if (Sort_init(sort, Dbflastrec(), plan.key_length, cur_db->host_path) != 0) return finish(-1);

  double step = db_showprog ? ntx_show_build_progress(file) : 0.0;
  std::string key;
  const KeyFieldValue values = ntx_table_values();
  for (std::int32_t n = 1; !db_eof; ) {
    build_key(plan, values, key);
    Sort_add(sort.get(), key.data(), n);
    ++n;
    Dbfgo(n);
    if (step != 0) ntx_draw_build_progress(n, step);
  }
  g_building = false;
  cur_area->cur_index = set_aside;

  int result = -1;
  if (sort->last > 0) sort_flush(sort.get());
  Sort_rewind(sort.get());
  std::unique_ptr<Reindex_obl> loader;
  NtxStamp stamp;
  std::memcpy(stamp.data(), sync_stamp.data(), stamp.size());
  if (!sort->failed && Reindex_init(loader, sort.get(), file, expr, fill, handle, stamp) == 0) {
    for (Sort_next(sort.get()); !sort->end; Sort_next(sort.get())) {
      Reindex_add(loader.get(), sort->current, plan.key_length + 4);
    }
    if (sort->failed) loader->failed = true;
    result = Reindex_end(loader, sort.get());
  }
  Sort_end(sort);
  if (db_showprog) ntx_remove_build_progress();
  return finish(result);
}
