// The plan of a bottom-up index build: how many levels the tree gets and how
// many items each page of each level holds, fixed before the first page is
// written so that the header, with the root's final offset, can go first.
//
// Levels are counted from the root: index 0 is the root (level 1), index
// levels - 1 the leaves. Within a level the pages differ by at most one item:
// the first extras[i] pages hold planned[i] + 1 items, the others planned[i].
#pragma once

#include <cstdint>
#include <vector>

// Fills planned and extras for n items, per items a page, over `levels`
// levels: each pass gives one item to the root, per to level 2, per^2 to
// level 3 ..., passes counted until the items are used up, the last pass's
// surplus taken from the leaves; a level has one page per item of the level
// above plus one per page above. Returns the total number of pages.
int Reindex_plan(std::int32_t n, int per, int levels, std::vector<int>& planned, std::vector<int>& extras);

// The smallest L with per + per^2 + ... + per^L >= n (1 for n = 0).
int ntx_plan_levels(std::int32_t n, int per);

// The fill state of the pages being loaded, one page per level.
struct NtxFill {
  std::vector<int> planned;
  std::vector<int> extras;
  std::vector<int> counts;  // items in each level's open page
};

// Places the next item in order, starting at the leaves: a full page is
// closed (close(level) is called, then the page is empty and the level's
// extras go down by one) and the item moves up a level. Returns the level the
// item lands on, or -1 when even the root was full.
template <class Close>
int ntx_fill_place(NtxFill& f, Close&& close) {
  for (int lvl = static_cast<int>(f.counts.size()) - 1; lvl >= 0; --lvl) {
    int capacity = f.planned[lvl] + (f.extras[lvl] != 0 ? 1 : 0);
    if (f.counts[lvl] < capacity) {
      ++f.counts[lvl];
      return lvl;
    }
    close(lvl);
    f.counts[lvl] = 0;
    if (f.extras[lvl] != 0) --f.extras[lvl];
  }
  return -1;
}

// A build's plan: how many items each level's pages get, and the page count
// (root included, header excluded).
struct NtxPlan {
  int levels = 1;
  std::vector<int> planned{0};
  std::vector<int> extras{0};
  int pages = 1;
};

// True when loading n items in order with this plan closes exactly its pages
// and ends with every level's last page holding items, the root written last
// at the planned place.
bool ntx_plan_loads_as_planned(const NtxPlan& plan, std::int32_t n);

// The plan a build uses: the pass plan above whenever it loads as planned;
// otherwise (pages of very few items, long keys) the even bottom-up plan, in
// which each level passes one item fewer than its page count up.
NtxPlan ntx_plan_tree(std::int32_t n, int per);
