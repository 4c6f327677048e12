// Reading pages into the cursor and walking the tree in order.
#include "table/ntx_cursor.h"

#include "platform/dos_files.h"

int ntx_read_node(const Ntobl* x, Uzel* node, std::uint32_t offset) {
  std::size_t got = 0;
  int err = platform::read_at(x->handle, offset, node->page.data(), kNtxPageSize, got);
  if (err == 0 && got != static_cast<std::size_t>(kNtxPageSize)) err = platform::kDosInvalidData;
  NtxPage page(node->page.data(), x->header.key_length);
  if (err == 0 && (page.count() > page.max_items() || !page.offsets_in_bounds())) err = platform::kDosInvalidData;
  if (err != 0) {
    node->count = 0;
    return err;
  }
  node->offset = offset;
  node->count = page.count();
  node->slot = 0;
  return 0;
}

Uzel* ntx_child_node(Uzel* node) {
  if (!node->child) {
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

}  // namespace

int ntx_cursor_first(Ntobl* x) {
  Uzel* root = x->root.get();
  int r = first_from(x, root, 0);
  if (r == 0) {
    root->slot = 0;
    x->node = root;
  }
  return r;
}

int ntx_cursor_last(Ntobl* x) {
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
  while (r == 0 && node->parent) {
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
