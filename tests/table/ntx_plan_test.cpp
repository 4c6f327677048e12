#include "table/ntx_plan.h"

#include <gtest/gtest.h>

#include "table/ntx_format.h"

#include <filesystem>
#include <string>
#include <vector>

#include "ntx_test_util.h"
#include "table/dbf.h"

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

// A build of any size is a valid tree holding every record once, in key
// order, with no page outside the tree: sizes at the edges of one, two and
// three levels, for short keys and for long keys with two-item pages.
class NtxBuildSizes : public fixture::TempDirTest {};

TEST_F(NtxBuildSizes, EveryBuildIsAValidTree) {
  for (int key_length : {10, 150, 250}) {
    const int per = ntx_max(key_length);
    std::vector<std::int32_t> sizes = {0, 1, 2, 3, per - 1, per, per + 1, 2 * per + 1, per * (per + 1),
                                       per * (per + 1) + 1, (per + 1) * (per + 1) * 2};
    for (std::int32_t n : sizes) {
      if (n < 0 || n > 3000) continue;
      SCOPED_TRACE("key " + std::to_string(key_length) + ", " + std::to_string(n) + " records");
      std::vector<fixture::Record> recs;
      for (std::int32_t i = 1; i <= n; ++i) recs.push_back({false, {ntxtest::zero_filled((i * 7919) % 10007, 8)}});
      fixture::write_dbf("t.dbf", {{"KOD", 'C', key_length, 0, ""}}, recs);
      std::filesystem::remove("t.ntx");
      Dbfuse("t", "t", "kod", 0);  // the index is missing: built
      Dbf_closeall();
      ntxtest::expect_valid("t.ntx", n);
    }
  }
}

}  // namespace
