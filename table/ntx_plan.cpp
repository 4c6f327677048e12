// Planning the shape of a bulk-loaded tree.
#include "table/ntx_plan.h"

#include <algorithm>

int ntx_plan_levels(std::int32_t n, int per) {
  // With per at 0, power would become 0 and reach would never get to n, so the loop depends on
  // this exit.
  if (n <= 0 || per <= 0) return 1;
  long long reach = 0, power = 1;
  int levels = 0;
  while (reach < n) {
    power *= per;
    reach += power;
    ++levels;
  }
  return levels;
}

int Reindex_plan(std::int32_t n, int per, int levels, std::vector<int>& planned, std::vector<int>& extras) {
  planned.assign(static_cast<std::size_t>(levels), 0);
  extras.assign(static_cast<std::size_t>(levels), 0);
  std::vector<long long> items(static_cast<std::size_t>(levels), 0);
  long long pass = 0, power = 1;
  for (int i = 0; i < levels; ++i) {
    pass += power;
    power *= per;
  }
  // Rounded up: for n = 10, per = 3 and two levels, a pass takes 1 + 3 = 4 items, giving 3 passes:
  // 3 items for the root, 7 for the leaves.
  long long passes = pass > 0 ? (n + pass - 1) / pass : 0;
  long long used = 0;
  power = 1;
  for (int i = 0; i < levels - 1; ++i) {
    items[static_cast<std::size_t>(i)] = passes * power;
    used += items[static_cast<std::size_t>(i)];
    power *= per;
  }
  items[static_cast<std::size_t>(levels - 1)] = n - used;
  long long pages = 1, total = 1;
  // The root's entry is its capacity, not its share; with levels from ntx_plan_levels, passes is
  // at most per, so the share fits.
  planned[0] = per;
  for (int i = 1; i < levels; ++i) {
    // For those 10 items: 3 + 1 = 4 leaves, planned 7 / 4 = 1 and extras 3, so they hold 2, 2, 2
    // and 1.
    pages = items[static_cast<std::size_t>(i) - 1] + pages;
    planned[static_cast<std::size_t>(i)] = static_cast<int>(items[static_cast<std::size_t>(i)] / pages);
    extras[static_cast<std::size_t>(i)] =
        static_cast<int>(items[static_cast<std::size_t>(i)] - planned[static_cast<std::size_t>(i)] * pages);
    total += pages;
  }
  return static_cast<int>(total);
}

bool ntx_plan_loads_as_planned(const NtxPlan& plan, std::int32_t n) {
  if (n == 0) return plan.pages == 1;
  // Works on copies, since ntx_fill_place uses up the extras.
  NtxFill f{plan.planned, plan.extras, std::vector<int>(static_cast<std::size_t>(plan.levels), 0)};
  long long closed = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (ntx_fill_place(f, [&](int) { ++closed; }) < 0) return false;
  }
  // The end writes every level's open page; each must hold items.
  for (int c : f.counts) {
    // With n = 4 and per = 2 the pass plan fails here: the fourth item closes a leaf and moves to
    // the root, leaving the open leaf empty.
    if (c == 0) return false;
  }
  return closed + plan.levels == plan.pages;
}

namespace {

// Levels from the leaves up: a level of m items over p pages passes p - 1
// items up; a level of at most per items is the root.
NtxPlan even_plan(std::int32_t n, int per) {
  std::vector<int> planned_up, extras_up;
  long long m = n, pages_total = 0;
  while (m > per) {
    // p pages hold up to p * per items with p - 1 more between them, so p * (per + 1) - 1 must
    // reach m.
    long long p = (m + 1 + per) / (per + 1);  // ceil((m + 1) / (per + 1))
    long long here = m - (p - 1);
    planned_up.push_back(static_cast<int>(here / p));
    extras_up.push_back(static_cast<int>(here % p));
    pages_total += p;
    m = p - 1;
  }
  // At least 1 for n > 0, as a split level has two or more pages.
  planned_up.push_back(static_cast<int>(m));
  extras_up.push_back(0);
  NtxPlan plan;
  plan.levels = static_cast<int>(planned_up.size());
  // Collected leaves first, but stored root first.
  plan.planned.assign(planned_up.rbegin(), planned_up.rend());
  plan.extras.assign(extras_up.rbegin(), extras_up.rend());
  plan.pages = static_cast<int>(pages_total + 1);
  return plan;
}

}  // namespace

NtxPlan ntx_plan_tree(std::int32_t n, int per) {
  NtxPlan plan;
  if (n <= 0) return plan;
  plan.levels = ntx_plan_levels(n, per);
  plan.pages = Reindex_plan(n, per, plan.levels, plan.planned, plan.extras);
  if (ntx_plan_loads_as_planned(plan, n)) return plan;
  return even_plan(n, per);
}
