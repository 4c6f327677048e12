// Inserting, splitting and moving entries.
//
// Page invariants kept here (see table/ntx_format.h): items 0..count-1 in
// order; in a page with children the storage at position count holds the
// right-most child; storage of positions above count is free. Insert and
// removal move offsets, not item storage. A split is laid out afresh from
// the page's items in logical order, so that the right-most child of a full
// inner page is never lost. Removing an entry drops a child pointer only
// when the subtree below it holds no entry.
//
// Order of writes in a split: the new lower page (not yet reachable), the
// old page with the upper half, then the parent (or the new root and the
// header). An index caught half-changed by a crash carries the zero stamp
// of an open index and is rebuilt when next opened.
#include "table/ntx_update.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/errexit.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_engine.h"
#include "table/ntx_build.h"
#include "table/ntx_cursor.h"
#include "table/ntx_seek.h"

namespace {

struct Item {
  std::uint32_t child = 0;
  std::int32_t recno = 0;
  std::string key;
};

std::string fitted(std::string_view key, int key_length) {
  std::string k(key.substr(0, static_cast<std::size_t>(key_length)));
  k.resize(static_cast<std::size_t>(key_length), ' ');
  return k;
}

void set_item(NtxPage& page, int j, const Item& it) {
  page.set_child(j, it.child);
  page.set_recno(j, it.recno);
  std::memcpy(page.key(j), it.key.data(), static_cast<std::size_t>(page.key_length()));
}

Item item_at(const NtxPage& page, int j) {
  return {page.child(j), page.recno(j), std::string(page.key_view(j))};
}

// A failed page write or read leaves the index to be rebuilt at its next open.
int failed(Ntobl* x, const char* text, int err) {
  ntx_leave_stale(*x->shared);
  errmsg(text, err);
  return -1;
}

int write_page(Ntobl* x, std::uint32_t offset, const std::uint8_t* data) {
  if (int err = ntx_open_for_change(*x->shared)) return err;
  const int err = platform::write_at(x->handle, offset, data, kNtxPageSize);
  ntx_page_written(*x->shared, offset, data, x->header.key_length, err == 0);
  ++x->shared->version;
  return err;
}

int write_node(Ntobl* x, Uzel* node) {
  NtxPage(node->page.data(), x->header.key_length).set_count(node->count);
  return write_page(x, node->offset, node->page.data());
}

// Where a new page goes: the end of the file, on a page boundary.
int new_page_offset(Ntobl* x, std::uint32_t& offset) {
  std::int64_t size = 0;
  if (int err = platform::file_size(x->handle, size)) return err;
  size = (size + kNtxPageSize - 1) / kNtxPageSize * kNtxPageSize;
  offset = static_cast<std::uint32_t>(size);
  return 0;
}

// In-page insertion at 1-based slot; the page has fewer than max items.
void put_item(Ntobl* x, Uzel* node, int slot, const Item& it) {
  NtxPage page(node->page.data(), x->header.key_length);
  const int count = node->count;
  // The right-most child holder moves one position up, into free storage.
  std::memcpy(page.data() + page.slot_offset(count + 1), page.data() + page.slot_offset(count),
              static_cast<std::size_t>(page.item_size()));
  const int fresh = page.slot_offset(count);
  set_item(page, count, it);
  const int keep_rightmost = page.slot_offset(count + 1);
  for (int p = count; p >= slot; --p) page.set_slot_offset(p, page.slot_offset(p - 1));
  page.set_slot_offset(slot - 1, fresh);
  page.set_slot_offset(count + 1, keep_rightmost);
  node->count = count + 1;
  page.set_count(node->count);
}

// Removes position pos with the child pointer it carries; the storage is
// zeroed and goes behind the right-most child holder.
void remove_item(Ntobl* x, Uzel* node, int pos) {
  NtxPage page(node->page.data(), x->header.key_length);
  const int count = node->count;
  const int freed = page.slot_offset(pos);
  std::memset(page.data() + freed, 0, static_cast<std::size_t>(page.item_size()));
  for (int p = pos; p < count; ++p) page.set_slot_offset(p, page.slot_offset(p + 1));
  page.set_slot_offset(count, freed);
  node->count = count - 1;
  page.set_count(node->count);
}

// Lays out a fresh page holding items[from, to) and the right-most child.
void fill_page(std::uint8_t* data, int key_length, const std::vector<Item>& items, std::size_t from,
               std::size_t to, std::uint32_t rightmost) {
  NtxPage page(data, key_length);
  page.init_fresh();
  int j = 0;
  for (std::size_t i = from; i < to; ++i) set_item(page, j++, items[i]);
  page.set_child(j, rightmost);
  page.set_count(j);
}

// Inserts it at 1-based slot of the node's page, splitting full pages up the
// cursor's path. Returns 0 without a split, 1 with one, -1 on failure.
int insert_into(Ntobl* x, Uzel* node, int slot, Item it) {
  const int k = x->header.key_length;
  const int max = x->header.max_items;
  bool split = false;
  for (;;) {
    if (node->count < max) {
      put_item(x, node, slot, it);
      if (int err = write_node(x, node)) return failed(x, "Ikey_add - Ошибка записи узла..."_cp, err);
      node->slot = slot - 1;
      return split ? 1 : 0;
    }
    split = true;
    NtxPage page(node->page.data(), k);
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(max) + 1);
    for (int j = 0; j < node->count; ++j) items.push_back(item_at(page, j));
    const std::uint32_t rightmost = page.child(node->count);
    items.insert(items.begin() + (slot - 1), std::move(it));

    const std::size_t half = static_cast<std::size_t>(max / 2);
    Item median = items[half];
    std::uint32_t lower_at = 0;
    if (int err = new_page_offset(x, lower_at)) return failed(x, "Ikey_add - Ошибка записи узла..."_cp, err);
    std::vector<std::uint8_t> lower(kNtxPageBuffer, 0);
    fill_page(lower.data(), k, items, 0, half, median.child);
    int err = write_page(x, lower_at, lower.data());
    fill_page(node->page.data(), k, items, half + 1, items.size(), rightmost);
    node->count = NtxPage(node->page.data(), k).count();
    if (err == 0) err = write_node(x, node);
    if (err != 0) return failed(x, "Ikey_add - Ошибка записи узла..."_cp, err);
    median.child = lower_at;

    if (node->parent) {
      Uzel* parent = node->parent;
      slot = key_pos(parent->view(k), parent->count, median.key, median.recno);
      it = std::move(median);
      node = parent;
      continue;
    }
    // The root split: a new root above the two halves.
    std::uint32_t root_at = 0;
    if ((err = new_page_offset(x, root_at)) != 0) return failed(x, "Ikey_add - Ошибка записи узла..."_cp, err);
    // Without memory for the new root's page the split cannot be finished:
    // reported, and the index is rebuilt at its next open.
    std::vector<std::uint8_t> root;
    try {
      const AllocatingRoutine site("Ikey_add-Uzel:", 8, AllocatingRoutine::Report::message);
      root.assign(kNtxPageBuffer, 0);
    } catch (const std::bad_alloc&) {
      return failed(x, "Ikey_add-Uzel:", 8);
    }
    fill_page(root.data(), k, {median}, 0, 1, node->offset);
    if ((err = write_page(x, root_at, root.data())) != 0)
      return failed(x, "Ikey_add - Ошибка записи узла..."_cp, err);
    x->header.root = root_at;
    x->shared->header.root = root_at;
    NtxHeader h = x->header;
    h.stamp = NtxStamp{};
    NtxHeaderBytes b = ntx_encode_header(h);
    if ((err = platform::write_at(x->handle, 0, b.data(), b.size())) != 0)
      return failed(x, "Ikey_add - Ошибка записи заголовка..."_cp, err);
    return 1;
  }
}

int compare_items(Ntobl* x, const std::string& key, std::int32_t recno, const NtxPage& page, int j) {
  return ntx_compare(reinterpret_cast<const std::uint8_t*>(key.data()), recno, page.key(j), page.recno(j),
                     x->header.key_length);
}

Ntobl* current_index() {
  if (!cur_area || !cur_area->cur_index || cur_area->cur_index->natural()) return nullptr;
  return cur_area->cur_index;
}

}  // namespace

int ntx_add_entry(Ntobl* x, std::string_view key, std::int32_t recno) {
  const std::string k = fitted(key, x->header.key_length);
  if (int err = ntx_seek_place(x, k, recno); err < 0) {
    ntx_leave_stale(*x->shared);
    errmsg("key_find - Ошибка чтения узла..."_cp, -err);
    return -1;
  }
  Uzel* leaf = x->node;
  return insert_into(x, leaf, leaf->slot + 1, {0, recno, k});
}

int ntx_move_entry(Ntobl* x, std::string_view new_key, std::int32_t recno) {
  const int k = x->header.key_length;
  const std::string fresh = fitted(new_key, k);
  Uzel* node = x->node;
  const int j = node->slot;
  NtxPage page(node->page.data(), k);
  if (page.child(j) != 0) {
    // An inner entry: its place takes the last entry of the subtree before it.
    const int r = ntx_cursor_last_below(x, node, j);
    if (r < 0) return failed(x, "Ikey_upd - Ошибка чтения узла..."_cp, -r);
    int err = 0;
    if (r > 0) {
      Uzel* from = x->node;
      const int s = from->slot;
      NtxPage pred(from->page.data(), k);
      page.set_recno(j, pred.recno(s));
      std::memcpy(page.key(j), pred.key(s), static_cast<std::size_t>(k));
      // The predecessor's right-hand subtree is empty: its left one takes its place.
      if (pred.child(s) != 0) pred.set_child(s + 1, pred.child(s));
      remove_item(x, from, s);
      err = write_node(x, from);
    } else {
      // Nothing below the entry's left child: the entry goes with it.
      remove_item(x, node, j);
    }
    if (err == 0) err = write_node(x, node);
    if (err != 0) return failed(x, "Ikey_upd - Ошибка записи узла..."_cp, err);
    return ntx_add_entry(x, fresh, recno) < 0 ? -1 : 1;
  }
  // A leaf entry: the new key stays in this leaf when it sorts between the
  // leaf's first and last entries.
  const bool here = compare_items(x, fresh, recno, page, node->count - 1) < 0 &&
                    compare_items(x, fresh, recno, page, 0) > 0;
  remove_item(x, node, j);
  if (here) {
    put_item(x, node, key_pos(page, node->count, fresh, recno), {0, recno, fresh});
  }
  if (int err = write_node(x, node)) return failed(x, "Ikey_upd - Ошибка записи узла..."_cp, err);
  if (!here && ntx_add_entry(x, fresh, recno) < 0) return -1;
  return 1;
}

void Ikey_put(int slot, std::string_view key, std::int32_t recno, std::uint32_t child) {
  Ntobl* x = current_index();
  if (!x || !x->node || x->node->count >= x->header.max_items) return;
  put_item(x, x->node, slot, {child, recno, fitted(key, x->header.key_length)});
}

void Ikey_add() {
  Ntobl* x = current_index();
  if (!x) return;
  build_key(x->plan, ntx_table_values(), x->key);
  const std::int32_t recno = Dbfrecno();
  if (ntx_add_entry(x, x->key, recno) != 0) Dbfgoto(recno);
}

void Ikey_upd(std::string_view old_key, std::string_view new_key) {
  Ntobl* x = current_index();
  if (!x || old_key == new_key) return;
  const std::int32_t recno = Dbfrecno();
  const std::string old = fitted(old_key, x->header.key_length);
  if (ntx_cursor_on_entry(x) && ntx_cursor_recno(x) == recno && ntx_cursor_key(x) == old) {
    ntx_move_entry(x, new_key, recno);
  } else {
    // The old entry is not under the cursor: nothing is removed, the new key
    // is added and the index is rebuilt when next opened.
    ntx_leave_stale(*x->shared);
    ntx_add_entry(x, new_key, recno);
  }
  Dbfgoto(recno);
}
