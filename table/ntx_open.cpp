// Opening, selecting and closing the indexes of a work area.
//
// One open .ntx file, one state: a file already open in another area (found
// by its device and inode) is shared, never judged stale or rebuilt under the
// other area; opened there with another key expression it gets a private
// temporary index, built beside it and gone when closed. Only the last area
// to close a shared file writes its sync stamp.
#include <cstring>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/fexist.h"
#include "base/money.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_build.h"
#include "table/ntx_engine.h"
#include "table/ntx_cursor.h"
#include "table/ntx_boxes.h"
#include "table/ntx_nav.h"

struct NtxShared {
  platform::FileId id;
  int handle = -1;
  int users = 0;
  bool temporary = false;  // a private index: no stamp is ever written
  NtxHeader header;        // as the first opener read it
  bool out_of_step = false;  // the table changed under it: left stale at close
};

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
  if (!x->natural() && x->shared && --x->shared->users == 0) platform::close_file(x->shared->handle);
  delete x;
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
  if (!fexist(file)) Ntxbuild(expr, std::string(name).c_str(), 100, -1);

  Ntobl* x = append_entry();
  x->name = ntx_cut_name(name);
  int handle = -1;
  int err = platform::open_file(file, platform::OpenMode::read_write, handle);
  if (err != 0) errexit("Ntxuse - Ошибка открытия файла "_cp + file, err);

  KeyPlan plan = key_plan(expr, ntx_table_fields());
  platform::FileId id;
  platform::file_id(handle, id);
  std::shared_ptr<NtxShared> shared = find_open_file(id);
  NtxHeader h;
  long long size = 0;
  if (shared) {
    // Open in another area: never rebuilt under it.
    platform::close_file(handle);
    h = shared->header;
    if (stricmpb(h.expr, expr) != 0 || h.key_length != plan.key_length) {
      err = open_private_index(file, expr, handle);
      if (err != 0) errexit("Ntxuse - Ошибка открытия файла "_cp + file, err);
      shared = std::make_shared<NtxShared>();
      shared->handle = handle;
      shared->temporary = true;
      if ((err = read_header(handle, h, size)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err);
    }
  } else {
    if ((err = read_header(handle, h, size)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err);
    if (is_stale(h, size, expr, plan)) {
      Ntxbuild(expr, std::string(name).c_str(), 100, handle);
      if ((err = read_header(handle, h, size)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err);
      if (is_stale(h, size, expr, plan)) errexit("Ntxuse - Ошибка в заголовке..."_cp, platform::kDosInvalidData);
    }
    // Open: the stamp is 0 in the file until the index is closed properly.
    h.stamp = NtxStamp{};
    if ((err = write_header(handle, h)) != 0) errexit("Ntxuse - Ошибка в заголовке..."_cp, err);
    shared = std::make_shared<NtxShared>();
    shared->id = id;
    shared->handle = handle;
    shared->header = h;
    g_open_files.push_back(shared);
  }
  ++shared->users;
  x->shared = shared;
  x->handle = shared->handle;
  x->header = h;
  x->header.stamp = NtxStamp{};
  x->parts = key_expr_parts(h.expr);
  x->plan = std::move(plan);
  x->key.assign(static_cast<std::size_t>(x->plan.key_length), ' ');

  x->root = std::make_unique<Uzel>();
  if ((err = ntx_read_node(x, x->root.get(), h.root)) != 0) errexit("Ntxuse - Ошибка чтения узла..."_cp, err);
  int r = ntx_cursor_first(x);
  if (r < 0) errexit("Ntxuse - Ошибка чтения узла..."_cp, -r);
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
  if (!x->natural() && x->shared->users == 1 && !x->shared->temporary && !x->shared->out_of_step) {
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

void ntx_mark_out_of_step() {
  for (Ntobl* x = cur_area->first_index; x; x = x->next) {
    if (!x->natural()) x->shared->out_of_step = true;
  }
}

void ntx_detach_entry(Ntobl* x) {
  // Left with the zero stamp it has while open: a crash before the rebuild
  // makes the next open build it again.
  unlink_entry(x);
  if (!x->natural()) platform::sync_file(x->handle);
  free_entry(x);
}
