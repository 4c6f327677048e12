#include "table/ntx_plan.h"

#include <gtest/gtest.h>

#include "table/ntx_format.h"

namespace {

struct PlanCase {
  std::int32_t n;
  int levels;
  std::vector<int> planned;
  std::vector<int> extras;
  int pages;
};

// The worked sizes for 10-byte keys (50 items a page).
TEST(NtxPlan, WorkedSizesForTenByteKeys) {
  const PlanCase cases[] = {
      {0, 1, {0}, {0}, 1},
      {51, 2, {50, 25}, {0, 0}, 3},
      {2550, 2, {50, 49}, {0, 1}, 52},
      {2551, 3, {50, 25, 48}, {0, 0, 4}, 55},
  };
  ASSERT_EQ(ntx_max(10), 50);
  for (const PlanCase& c : cases) {
    NtxPlan plan = ntx_plan_tree(c.n, 50);
    EXPECT_EQ(plan.levels, c.levels) << c.n;
    EXPECT_EQ(plan.planned, c.planned) << c.n;
    EXPECT_EQ(plan.extras, c.extras) << c.n;
    EXPECT_EQ(plan.pages, c.pages) << c.n;
  }
}

// Every plan a build can use must load exactly as planned, for every page
// size the key lengths give, including the two-item pages of long keys.
TEST(NtxPlan, EveryPlanLoadsAsPlanned) {
  for (int key_length : {1, 10, 36, 100, 150, 194, 195, 250, 330}) {
    int per = ntx_max(key_length);
    ASSERT_GE(per, 2) << key_length;
    for (std::int32_t n = 0; n <= 3000; ++n) {
      NtxPlan plan = ntx_plan_tree(n, per);
      ASSERT_TRUE(ntx_plan_loads_as_planned(plan, n)) << "key " << key_length << " n " << n;
    }
    for (std::int32_t n : {100000, 1000000}) {
      EXPECT_TRUE(ntx_plan_loads_as_planned(ntx_plan_tree(n, per), n)) << key_length;
    }
  }
}

// Two-item pages: the pass plan would leave the last leaf empty and point the
// root's right-most child at a page that is already its child.
TEST(NtxPlan, PassPlanFailsOnTwoItemPages) {
  std::vector<int> planned, extras;
  NtxPlan pass;
  pass.levels = ntx_plan_levels(4, 2);
  pass.pages = Reindex_plan(4, 2, pass.levels, pass.planned, pass.extras);
  EXPECT_EQ(pass.extras, (std::vector<int>{0, 2}));
  EXPECT_EQ(pass.planned, (std::vector<int>{2, 0}));
  EXPECT_FALSE(ntx_plan_loads_as_planned(pass, 4));
  EXPECT_TRUE(ntx_plan_loads_as_planned(ntx_plan_tree(4, 2), 4));
}

}  // namespace
