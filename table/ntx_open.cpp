// Opening, selecting and closing the indexes of a work area.
//
// One open .ntx file, one state: a file already open in another area (found
// by its device and inode) is shared, never judged stale or rebuilt under the
// other area; opened there with another key expression it gets a private
// temporary index, built beside it and gone when closed. Only the last area
// to close a shared file writes its sync stamp.
#include <algorithm>
#include <cstring>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/fexist.h"
#include "base/money.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/ntx_engine.h"
#include "table/ntx_cursor.h"
#include "table/ntx_boxes.h"
#include "table/ntx_nav.h"

namespace {

std::vector<std::weak_ptr<NtxShared>> g_open_files;

std::shared_ptr<NtxShared> find_open_file(const platform::FileId& id) {
  for (auto it = g_open_files.begin(); it != g_open_files.end();) {
    if (auto s = it->lock()) {
      if (!s->temporary && s->id == id) return s;
      ++it;
    } else {
      it = g_open_files.erase(it);
    }
  }
  return nullptr;
}

// Reads the header bytes; a file too short to hold them reads as zeros,
// which no plausible header has, so that it is rebuilt.
int read_header(int handle, NtxHeader& h, long long& size) {
  NtxHeaderBytes b{};
  std::size_t got = 0;
  int err = platform::read_at(handle, 0, b.data(), b.size(), got);
  if (err != 0) return err;
  if (got != b.size()) b = NtxHeaderBytes{};
  h = ntx_decode_header(b);
  std::int64_t sz = 0;
  err = platform::file_size(handle, sz);
  size = sz;
  return err;
}

bool stamps_equal(const NtxStamp& a, const std::array<unsigned char, 7>& b) {
  return std::memcmp(a.data(), b.data(), 6) == 0;
}

// Why an index must be built again: its header is impossible, made for
// another expression or key length, or carries another stamp.
bool is_stale(const NtxHeader& h, long long size, std::string_view expr, const KeyPlan& plan) {
  if (!ntx_header_plausible(h, size)) return true;
  if (stricmpb(h.expr, expr) != 0) return true;
  if (h.key_length != plan.key_length) return true;
  return !stamps_equal(h.stamp, sync_stamp);
}

// Appends a new entry at the end of the current area's list; it becomes current.
Ntobl* append_entry() {
  // Out of memory for a later entry ends with code 4, as it always has.
  const bool first = !cur_area->first_index;
  const AllocatingRoutine site(first ? "Ntxuse-Ntobl:" : "Ntxuse-Sled:", first ? 8 : 4);
  Ntobl* x = new Ntobl;
  if (!cur_area->first_index) {
    cur_area->first_index = x;
  } else {
    Ntobl* last = cur_area->first_index;
    while (last->next) last = last->next;
    last->next = x;
  }
  cur_area->cur_index = x;
  return x;
}

void unlink_entry(Ntobl* x) {
  if (cur_area->first_index == x) {
    cur_area->first_index = x->next;
    cur_area->cur_index = x->next;
    return;
  }
  Ntobl* prev = cur_area->first_index;
  while (prev && prev->next != x) prev = prev->next;
  if (prev) {
    prev->next = x->next;
    cur_area->cur_index = prev;
  }
}

// Writes the header bytes (stamp as given) at offset 0.
int write_header(int handle, const NtxHeader& h) {
  NtxHeaderBytes b = ntx_encode_header(h);
  return platform::write_at(handle, 0, b.data(), b.size());
}

// Builds a private index for expr beside the file of name: its name is gone
// at once, so it lives only as long as its handle.
int open_private_index(std::string_view file, std::string_view expr, int& handle) {
  std::string host;
  platform::resolve_dos_path(file, false, host);
  std::string tmp_host;
  int err = platform::create_temp_beside(host, handle, tmp_host);
  if (err != 0) return err;
  platform::delete_host_file(tmp_host);
  if (Ntxbuild(expr, nullptr, 100, handle) != 0) return platform::kDosGeneralFailure;
  return 0;
}

void free_entry(Ntobl* x) {
  if (!x->natural() && x->shared) {
    auto& users = x->shared->entries;
    users.erase(std::remove(users.begin(), users.end(), x), users.end());
    if (users.empty()) platform::close_file(x->shared->handle);
  }
  delete x;
}

// Reads the header of a shared file again after it was rebuilt under its
// entries, marks it open (zero stamp) and puts every entry's cursor on the
// new tree.
void refresh_shared(NtxShared& s) {
  NtxHeader h;
  long long size = 0;
  int err = read_header(s.handle, h, size);
  if (err == 0 && !ntx_header_plausible(h, size)) err = platform::kDosInvalidData;
  if (err != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err, s.host_path);
  h.stamp = NtxStamp{};
  s.header = h;
  s.out_of_step = false;
  s.changing = false;
  ntx_drop_pages(s);
  if ((err = ntx_open_for_change(s)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err, s.host_path);
  ++s.version;
  for (Ntobl* x : s.entries) {
    x->header = h;
    x->root->child.reset();
    if ((err = ntx_read_node(x, x->root.get(), h.root)) != 0)
      errexit("Ntxuse - Ошибка чтения узла..."_cp, err, s.host_path);
    int r = ntx_cursor_first(x);
    if (r < 0) errexit("Ntxuse - Ошибка чтения узла..."_cp, -r, s.host_path);
  }
}

// Builds an index that the caller cannot go on without (handle -1 creates
// the file). A failed build ends the program with the build's own first
// report: the cause, not the failed open or the empty header that follow it.
void build_or_end(std::string_view expr, const std::string& name, int handle) {
  const HeldReports held;
  if (Ntxbuild(expr, name.c_str(), 100, handle) == 0) return;
  // Named as it is on the disk, or as the build would have made it.
  const std::string file = ntx_file_name(name);
  std::string host;
  platform::resolve_dos_path(file, true, host);
  if (host.empty()) host = file;
  if (held.holds()) held.end_with_first(host);
  errexit("Ntxbuild - Ошибка записи файла "_cp + file, platform::kDosGeneralFailure, host);
}

}  // namespace

std::string ntx_cut_name(std::string_view name) {
  std::size_t last_sep = name.find_last_of("\\/");
  std::size_t from = last_sep == std::string_view::npos ? 0 : last_sep + 1;
  std::size_t dot = name.find('.', from);
  return std::string(name.substr(0, dot));
}

std::string ntx_file_name(std::string_view name) { return ntx_cut_name(name) + ".ntx"; }

const char* Ntxuse(std::string_view name, std::string_view expr) {
  if (!cur_area) return nullptr;
  const std::string file = ntx_file_name(name);
  const bool built = !fexist(file);
  if (built) build_or_end(expr, std::string(name), -1);

  Ntobl* x = append_entry();
  x->name = ntx_cut_name(name);
  int handle = -1;
  int err = platform::open_file(file, platform::OpenMode::read_write, handle);
  if (err != 0) file_fatal("Ntxuse - Ошибка открытия файла "_cp + file, err, file);
  std::string host;
  platform::resolve_dos_path(file, false, host);

  KeyPlan plan = key_plan(expr, ntx_table_fields());
  platform::FileId id;
  platform::file_id(handle, id);
  platform::FileId table_id;
  platform::file_id(cur_handle, table_id);
  std::shared_ptr<NtxShared> shared = find_open_file(id);
  NtxHeader h;
  long long size = 0;
  if (shared) {
    // Open in another area: never rebuilt under it.
    platform::close_file(handle);
    h = shared->header;
    if (stricmpb(h.expr, expr) != 0 || h.key_length != plan.key_length) {
      err = open_private_index(file, expr, handle);
      if (err != 0) errexit("Ntxuse - Ошибка открытия файла "_cp + file, err, host);
      shared = std::make_shared<NtxShared>();
      shared->handle = handle;
      shared->host_path = host;
      shared->table = table_id;
      shared->temporary = true;
      g_open_files.push_back(shared);
      if ((err = read_header(handle, h, size)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err, host);
      shared->header = h;
    }
  } else {
    if ((err = read_header(handle, h, size)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err, host);
    // Records changed through another area while this index was not open
    // are missing from it, whatever its stamp says.
    if (is_stale(h, size, expr, plan) || (!built && file_changed_in_other_area())) {
      build_or_end(expr, std::string(name), handle);
      if ((err = read_header(handle, h, size)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err, host);
      if (is_stale(h, size, expr, plan))
        errexit("Ntxuse - Ошибка в заголовке..."_cp, platform::kDosInvalidData, host);
    }
    // Only read so far: the file keeps its stamp until the first page write.
    shared = std::make_shared<NtxShared>();
    shared->id = id;
    shared->host_path = host;
    shared->table = table_id;
    shared->handle = handle;
    shared->on_disk = h.stamp;
    h.stamp = NtxStamp{};
    shared->header = h;
    g_open_files.push_back(shared);
  }
  shared->entries.push_back(x);
  x->shared = shared;
  x->handle = shared->handle;
  x->header = h;
  x->header.stamp = NtxStamp{};
  x->parts = key_expr_parts(h.expr);
  x->plan = std::move(plan);
  x->key.assign(static_cast<std::size_t>(x->plan.key_length), ' ');

  {
    const AllocatingRoutine site("Ntxuse-Uzel:");
    x->root = std::make_unique<Uzel>();
  }
  x->seen = shared->version;
  if ((err = ntx_read_node(x, x->root.get(), h.root)) != 0)
    errexit("Ntxuse - Ошибка чтения узла..."_cp, err, shared->host_path);
  int r = ntx_cursor_first(x);
  if (r < 0) errexit("Ntxuse - Ошибка чтения узла..."_cp, -r, shared->host_path);
  cur_db->block_recs = 1;
  Ntxtop();
  return x->name.c_str();
}

void Ntxfikt() {
  if (!cur_area) return;
  Ntobl* x = append_entry();
  x->name = "Fikt_area";
}

int ntxclose(const char* name) {
  if (!cur_area) return 1;
  std::string wanted = name ? std::string(name) : (cur_area->cur_index ? cur_area->cur_index->name : "");
  Ntobl* x = cur_area->first_index;
  while (x && stricmpb(x->name, wanted) != 0) x = x->next;
  if (!x) {
    errmsg("Нет индекса "_cp + wanted, 2);
    return 1;
  }
  unlink_entry(x);
  int result = 0;
  // An index that was only read, of a table that kept its stamp, is left
  // as it is: nothing written, nothing synced.
  if (!x->natural() && x->shared->entries.size() == 1 && !x->shared->temporary && !x->shared->out_of_step &&
      (x->shared->changing || !stamps_equal(x->shared->on_disk, sync_stamp))) {
    NtxHeader h = x->header;
    std::memcpy(h.stamp.data(), sync_stamp.data(), kNtxStampBytes);
    int err = platform::sync_file(x->handle);
    if (err == 0) err = write_header(x->handle, h);
    if (err == 0) err = platform::sync_file(x->handle);
    if (err != 0) {
      errmsg("ntxclose - Ошибка при записи заголовка "_cp + x->name, err);
      result = 1;
    }
  }
  free_entry(x);
  return result;
}

int Ntxselect(std::string_view name) {
  if (!cur_area) return 1;
  for (Ntobl* x = cur_area->first_index; x; x = x->next) {
    if (stricmpb(x->name, name) == 0) {
      cur_area->cur_index = x;
      return 0;
    }
  }
  return 1;
}

const char* Ntxkey() {
  if (!cur_area || !cur_area->cur_index) return nullptr;
  Ntobl* x = cur_area->cur_index;
  if (!x->natural()) build_key(x->plan, ntx_table_values(), x->key);
  return x->key.c_str();
}

const char* Ntxkeyexpr() {
  if (!cur_area || !cur_area->cur_index) return nullptr;
  return cur_area->cur_index->header.expr.c_str();
}

void ntx_open_list(const char* names, const char* exprs) {
  if (!cur_area || !names) return;
  M_ARRAY name_list, expr_list;
  int n = M_SPLIT(names, name_list, '*');
  int m = M_SPLIT(exprs ? exprs : "", expr_list, '*');
  if (n != m) {
    ntx_list_mismatch();
    return;
  }
  std::string first;
  for (int i = 1; i <= n; ++i) {
    const std::string& element = name_list[i];
    if (szempty(element)) {
      Ntxfikt();
      if (i == 1) first.clear();
      continue;
    }
    std::string cut = ntx_cut_name(element);
    if (i == 1) {
      first = cut;
    } else if (!cut.empty() && cut[0] == '&') {
      cut = first + cut.substr(1);
    }
    Ntxuse(cut, expr_list[i]);
  }
}

void ntx_close_all() {
  while (cur_area && cur_area->first_index) ntxclose(nullptr);
}

int ntx_open_for_change(NtxShared& s) {
  if (s.changing || s.temporary) return 0;
  NtxHeader h = s.header;
  h.stamp = NtxStamp{};
  int err = write_header(s.handle, h);
  if (err == 0) err = platform::sync_file(s.handle);
  if (err != 0) return err;
  s.changing = true;
  s.on_disk = NtxStamp{};
  return 0;
}

void ntx_leave_stale(NtxShared& s) {
  s.out_of_step = true;
  // A failure here leaves the old stamp; the page write that follows, if
  // any, tries again and reports it.
  ntx_open_for_change(s);
}

void ntx_mark_out_of_step() {
  // Every index of the table's file, in whichever area it is open.
  platform::FileId table_id;
  if (platform::file_id(cur_handle, table_id) != 0) return;
  for (const auto& weak : g_open_files) {
    if (auto s = weak.lock(); s && s->table == table_id) ntx_leave_stale(*s);
  }
}

void ntx_detach_entry(Ntobl* x) {
  // Left with a zero stamp: a crash before the rebuild makes the next open
  // build it again.
  unlink_entry(x);
  if (!x->natural()) {
    ntx_open_for_change(*x->shared);
    platform::sync_file(x->handle);
  }
  free_entry(x);
}

std::vector<std::shared_ptr<NtxShared>> ntx_open_files() {
  std::vector<std::shared_ptr<NtxShared>> out;
  for (const auto& weak : g_open_files) {
    if (auto s = weak.lock()) out.push_back(std::move(s));
  }
  return out;
}

bool ntx_table_id(platform::FileId& id) { return cur_area && platform::file_id(cur_handle, id) == 0; }

std::vector<platform::FileId> ntx_rebuild_open_elsewhere(const platform::FileId& old_table,
                                                          const platform::FileId& new_table) {
  std::vector<platform::FileId> rebuilt;
  std::vector<std::shared_ptr<NtxShared>> open;
  for (const auto& weak : g_open_files) {
    if (auto s = weak.lock(); s && s->table == old_table && !s->entries.empty()) open.push_back(s);
  }
  for (const auto& s : open) {
    build_or_end(s->header.expr, s->entries.front()->name, s->handle);
    refresh_shared(*s);
    s->table = new_table;
    if (!s->temporary) rebuilt.push_back(s->id);
  }
  return rebuilt;
}

bool ntx_file_id(std::string_view file, platform::FileId& id) {
  int handle = -1;
  if (platform::open_file(file, platform::OpenMode::read, handle) != 0) return false;
  bool ok = platform::file_id(handle, id) == 0;
  platform::close_file(handle);
  return ok;
}
