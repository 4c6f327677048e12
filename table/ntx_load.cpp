// Loading sorted items bottom-up into planned pages.
#include "table/ntx_load.h"

#include <cstring>
#include <new>

#include "base/cp866.h"
#include "base/errexit.h"
#include "platform/dos_files.h"
#include "table/sort.h"

namespace {

void write_failed(Reindex_obl* r, int err) {
  if (!r->failed) errmsg("Ntxbuild - Ошибка записи файла "_cp + r->file_name, err);
  r->failed = true;
}

// Writes the open page of a level at the end of the file and empties it.
std::uint32_t write_page(Reindex_obl* r, int lvl) {
  std::uint32_t at = static_cast<std::uint32_t>(r->next_page);
  NtxPage page(r->pages[static_cast<std::size_t>(lvl)].data(), r->key_length);
  page.set_count(r->fill.counts[static_cast<std::size_t>(lvl)]);
  if (!r->failed) {
    int err = platform::write_at(r->file, r->next_page, page.data(), kNtxPageSize);
    if (err != 0) write_failed(r, err);
  }
  r->next_page += kNtxPageSize;
  r->last_written = at;
  page.init_fresh();
  return at;
}

int write_header(Reindex_obl* r, const NtxHeader& h) {
  std::array<std::uint8_t, kNtxPageSize> page{};
  NtxHeaderBytes b = ntx_encode_header(h);
  std::memcpy(page.data(), b.data(), b.size());
  return platform::write_at(r->file, 0, page.data(), page.size());
}

}  // namespace

int Reindex_init(std::unique_ptr<Reindex_obl>& loader, const Sort_obl* sort, std::string_view file_name,
                 std::string_view key_expr, int fill, int handle, const NtxStamp& stamp) {
  loader.reset(new (std::nothrow) Reindex_obl);
  if (!loader) {
    errmsg("Reindex_init:", 8);
    return -1;
  }
  Reindex_obl* r = loader.get();
  r->file_name = std::string(file_name);
  r->key_length = sort->key_length;
  r->header = ntx_new_header(sort->key_length, key_expr, stamp);
  r->max = r->header.max_items;
  // Every caller fills pages to 100 percent; other fills would plan pages of
  // no item or of more than a page holds, so a page is always filled to max.
  (void)fill;
  r->per_page = r->max;
  NtxPlan plan = ntx_plan_tree(sort->added, r->per_page);
  r->levels = plan.levels;
  r->fill = NtxFill{plan.planned, plan.extras, std::vector<int>(static_cast<std::size_t>(plan.levels), 0)};
  r->header.root = static_cast<std::uint32_t>(plan.pages) * kNtxPageSize;
  r->pages.resize(static_cast<std::size_t>(plan.levels));
  for (auto& p : r->pages) NtxPage(p.data(), r->key_length).init_fresh();

  if (handle < 0) {
    int err = platform::create_file(file_name, r->file);
    if (err != 0) {
      loader.reset();
      errmsg("Reindex_init: Ошибка создания файла !"_cp, err);
      return -1;
    }
    r->own_file = true;
  } else {
    r->file = handle;
  }
  // Step 1: an empty file whose header can never be taken for a finished index.
  NtxHeader provisional = r->header;
  provisional.root = 0;
  provisional.stamp = NtxStamp{};
  int err = platform::truncate_file(r->file, 0);
  if (err == 0) err = write_header(r, provisional);
  if (err != 0) write_failed(r, err);
  return 0;
}

int Reindex_add(Reindex_obl* r, const std::uint8_t* item, int item_size) {
  ++r->placed;
  std::uint32_t child = 0;
  const int leaves = r->levels - 1;
  int lvl = ntx_fill_place(r->fill, [&](int full) {
    NtxPage page(r->pages[static_cast<std::size_t>(full)].data(), r->key_length);
    // Above the leaves the page just closed below is this page's right-most child.
    if (full < leaves) page.set_child(r->fill.counts[static_cast<std::size_t>(full)], child);
    child = write_page(r, full);
  });
  if (lvl < 0) {
    // The plan was checked before loading; a tree that does not fit is a fault.
    if (!r->failed) errmsg("Ntxbuild - Ошибка плана индекса "_cp + r->file_name, 1);
    r->failed = true;
    return 0;
  }
  NtxPage page(r->pages[static_cast<std::size_t>(lvl)].data(), r->key_length);
  int pos = r->fill.counts[static_cast<std::size_t>(lvl)] - 1;
  page.set_child(pos, child);
  std::int32_t recno = sort_item_recno(item, r->key_length);
  page.set_recno(pos, recno);
  std::memcpy(page.key(pos), item, static_cast<std::size_t>(item_size - 4));
  page.set_count(pos + 1);
  return 0;
}

int Reindex_end(std::unique_ptr<Reindex_obl>& loader, const Sort_obl*) {
  Reindex_obl* r = loader.get();
  if (r->placed == 0) {
    write_page(r, 0);  // an empty root at 1024
  } else {
    std::uint32_t below = 0;
    for (int lvl = r->levels - 1; lvl >= 0; --lvl) {
      NtxPage page(r->pages[static_cast<std::size_t>(lvl)].data(), r->key_length);
      if (lvl < r->levels - 1) page.set_child(r->fill.counts[static_cast<std::size_t>(lvl)], below);
      below = write_page(r, lvl);
    }
  }
  if (!r->failed && r->last_written != r->header.root) {
    errmsg("Ntxbuild - Ошибка плана индекса "_cp + r->file_name, 1);
    r->failed = true;
  }
  if (!r->failed) {
    int err = platform::sync_file(r->file);
    if (err == 0) err = write_header(r, r->header);
    if (err == 0) err = platform::sync_file(r->file);
    if (err != 0) write_failed(r, err);
  }
  bool ok = !r->failed;
  if (r->own_file) {
    platform::close_file(r->file);
    // A file made here and never finished is no index at all: it goes, so
    // that nothing empty or half-built is left to be taken for one.
    if (!ok) platform::delete_file(r->file_name);
  }
  loader.reset();
  return ok ? 0 : -1;
}
