// Reading pages into the cursor and walking the tree in order.
#include "table/ntx_cursor.h"

#include "table/ntx_engine.h"

#include "base/errexit.h"
#include "platform/dos_files.h"

#include <cstring>

namespace {

// Enough for the inner pages of an index of some millions of keys.
constexpr std::size_t kDefaultPageLimit = 16384;

std::int64_t g_pages_read = 0;
std::size_t g_page_limit = kDefaultPageLimit;

bool inner_page(const std::uint8_t* data, int key_length) {
  NtxPage page(const_cast<std::uint8_t*>(data), key_length);
  return page.child(0) != 0;
}

void keep_page(NtxShared& s, std::uint32_t offset, const std::uint8_t* data) {
  auto& kept = s.inner_pages[offset];
  if (!kept) {
    // Over the limit any other page goes: it is read again when needed.
    if (s.inner_pages.size() > g_page_limit) {
      for (auto it = s.inner_pages.begin(); it != s.inner_pages.end(); ++it) {
        if (it->first != offset) {
          s.inner_pages.erase(it);
          break;
        }
      }
    }
    kept = std::make_unique_for_overwrite<std::uint8_t[]>(kNtxPageSize);
  }
  std::memcpy(kept.get(), data, kNtxPageSize);
}

}  // namespace

std::int64_t ntx_pages_read() { return g_pages_read; }

void ntx_set_page_limit(std::size_t pages) { g_page_limit = pages ? pages : kDefaultPageLimit; }

int ntx_read_node(const Ntobl* x, Uzel* node, std::uint32_t offset) {
  // A page that stands on the path above names itself or its ancestor as a
  // child: a damaged file whose walks would go round for ever.
  for (const Uzel* up = node->parent; up; up = up->parent) {
    if (up->offset == offset) {
      node->count = 0;
      return platform::kDosInvalidData;
    }
  }
  NtxShared& s = *x->shared;
  if (auto it = s.inner_pages.find(offset); it != s.inner_pages.end()) {
    std::memcpy(node->page.data(), it->second.get(), kNtxPageSize);
    node->offset = offset;
    node->count = NtxPage(node->page.data(), x->header.key_length).count();
    node->slot = 0;
    return 0;
  }
  ++g_pages_read;
  std::size_t got = 0;
  int err = platform::read_at(x->handle, offset, node->page.data(), kNtxPageSize, got);
  if (err == 0 && got != static_cast<std::size_t>(kNtxPageSize)) err = platform::kDosInvalidData;
  NtxPage page(node->page.data(), x->header.key_length);
  if (err == 0 && (page.count() > page.max_items() || !page.offsets_in_bounds() || !page.offsets_apart()))
    err = platform::kDosInvalidData;
  if (err != 0) {
    node->count = 0;
    return err;
  }
  node->offset = offset;
  node->count = page.count();
  node->slot = 0;
  if (inner_page(node->page.data(), x->header.key_length)) keep_page(s, offset, node->page.data());
  return 0;
}

void ntx_page_written(NtxShared& s, std::uint32_t offset, const std::uint8_t* data, int key_length, bool written) {
  if (written && inner_page(data, key_length)) keep_page(s, offset, data);
  else s.inner_pages.erase(offset);
}

void ntx_drop_pages(NtxShared& s) { s.inner_pages.clear(); }

Uzel* ntx_child_node(Uzel* node) {
  if (!node->child) {
    const AllocatingRoutine site("Ntxuse-Uzel:");
    node->child = std::make_unique<Uzel>();
    node->child->parent = node;
  }
  return node->child.get();
}

std::uint32_t ntx_child_at(const Ntobl* x, Uzel* node, int pos) {
  return NtxPage(node->page.data(), x->header.key_length).child(pos);
}

namespace {

// The first entry of the sequence child(s), entry s, child(s + 1), ... of the
// node's page, descending as needed. 1 found (cursor set), 0 none, -err.
int first_from(Ntobl* x, Uzel* node, int s) {
  for (; s <= node->count; ++s) {
    std::uint32_t c = ntx_child_at(x, node, s);
    if (c != 0) {
      node->slot = s;
      Uzel* below = ntx_child_node(node);
      if (int err = ntx_read_node(x, below, c)) return -err;
      int r = first_from(x, below, 0);
      if (r != 0) return r;
    }
    if (s < node->count) {
      node->slot = s;
      x->node = node;
      return 1;
    }
  }
  return 0;
}

// The last entry of the sequence ..., entry s - 1, child(s) of the node's
// page, descending as needed. 1 found, 0 none, -err.
int last_from(Ntobl* x, Uzel* node, int s) {
  for (; s >= 0; --s) {
    std::uint32_t c = ntx_child_at(x, node, s);
    if (c != 0) {
      node->slot = s;
      Uzel* below = ntx_child_node(node);
      if (int err = ntx_read_node(x, below, c)) return -err;
      int r = last_from(x, below, below->count);
      if (r != 0) return r;
    }
    if (s >= 1) {
      node->slot = s - 1;
      x->node = node;
      return 1;
    }
  }
  return 0;
}

// Climbs from node to the first ancestor with an entry in direction dir
// after (before) the child it came from. 1 found (cursor on it), 0 none.
int up_to_entry(Ntobl* x, Uzel* node, int dir) {
  while (node->parent) {
    node = node->parent;
    if (dir > 0 && node->slot < node->count) {
      x->node = node;
      return 1;
    }
    if (dir < 0 && node->slot >= 1) {
      --node->slot;
      x->node = node;
      return 1;
    }
  }
  return 0;
}

}  // namespace

int ntx_cursor_first(Ntobl* x) {
  if (int err = ntx_cursor_fresh(x)) return -err;
  x->anchored = false;
  Uzel* root = x->root.get();
  int r = first_from(x, root, 0);
  if (r == 0) {
    root->slot = 0;
    x->node = root;
  }
  return r;
}

int ntx_cursor_last(Ntobl* x) {
  if (int err = ntx_cursor_fresh(x)) return -err;
  x->anchored = false;
  Uzel* root = x->root.get();
  int r = last_from(x, root, root->count);
  if (r == 0) {
    root->slot = 0;
    x->node = root;
  }
  return r;
}

int ntx_cursor_step(Ntobl* x, int dir) {
  Uzel* node = x->node;
  if (!node || node->slot < 0 || node->slot >= node->count) return 0;
  Uzel* here = node;
  const int here_slot = node->slot;
  int r = dir > 0 ? first_from(x, node, node->slot + 1) : last_from(x, node, node->slot);
  if (r == 0) r = up_to_entry(x, node, dir);
  if (r == 0) {
    // No entry that way: the cursor stays where it was. The nodes above it
    // still hold the pages on its path, since going up reads nothing.
    here->slot = here_slot;
    x->node = here;
  }
  return r;
}

std::int32_t ntx_cursor_recno(Ntobl* x) {
  return NtxPage(x->node->page.data(), x->header.key_length).recno(x->node->slot);
}

std::string_view ntx_cursor_key(Ntobl* x) {
  return NtxPage(x->node->page.data(), x->header.key_length).key_view(x->node->slot);
}

bool ntx_cursor_on_entry(const Ntobl* x) {
  return x->node && x->node->slot >= 0 && x->node->slot < x->node->count;
}

int ntx_cursor_fresh(Ntobl* x) {
  if (x->seen == x->shared->version) return 0;
  x->header.root = x->shared->header.root;
  x->node = x->root.get();
  if (int err = ntx_read_node(x, x->root.get(), x->header.root)) return err;
  x->seen = x->shared->version;
  return 0;
}

int ntx_cursor_descend(Ntobl* x, const std::function<int(const NtxPage& page, int count)>& gap) {
  if (int err = ntx_cursor_fresh(x)) return -err;
  Uzel* node = x->root.get();
  x->node = node;
  for (;;) {
    NtxPage page(node->page.data(), x->header.key_length);
    node->slot = gap(page, node->count);
    const std::uint32_t c = page.child(node->slot);
    if (c == 0) break;
    Uzel* below = ntx_child_node(node);
    if (int err = ntx_read_node(x, below, c)) return -err;
    node = below;
    x->node = node;
  }
  x->node = node;
  return 0;
}

int ntx_cursor_from_gap(Ntobl* x, int dir) {
  Uzel* node = x->node;
  if (!node) return 0;
  Uzel* leaf = node;
  const int leaf_slot = node->slot;
  if (dir > 0 && node->slot < node->count) return 1;
  if (dir < 0 && node->slot >= 1) {
    --node->slot;
    return 1;
  }
  if (up_to_entry(x, node, dir)) return 1;
  leaf->slot = leaf_slot;
  x->node = leaf;
  return 0;
}

int ntx_cursor_last_below(Ntobl* x, Uzel* node, int pos) {
  const std::uint32_t c = ntx_child_at(x, node, pos);
  if (c == 0) return 0;
  node->slot = pos;
  Uzel* below = ntx_child_node(node);
  if (int err = ntx_read_node(x, below, c)) return -err;
  return last_from(x, below, below->count);
}

int ntx_bisect(int count, const std::function<bool(int j)>& below) {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (below(mid)) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void ntx_cursor_anchor(Ntobl* x) {
  if (x->anchored || !ntx_cursor_on_entry(x)) return;
  x->anchor_key = std::string(ntx_cursor_key(x));
  x->anchor_recno = ntx_cursor_recno(x);
  x->anchored = true;
}
