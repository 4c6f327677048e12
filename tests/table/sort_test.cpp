// The external sort: order of the items read back, runs, merge passes, and
// the work file that never outlives the sort.
#include "table/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

// One sorted item, a key and its record number, as the tests expect it and as it is read back.
struct Item {
  std::string key;
  std::int32_t recno;
  bool operator<(const Item& o) const { return key != o.key ? key < o.key : recno < o.recno; }
  // The vector comparisons in the tests use this, so equal keys that come back in the wrong record
  // order count as a mismatch.
  bool operator==(const Item&) const = default;
};

// Keys compare as unsigned bytes, as std::string's compare does for char_traits<char>.
std::vector<Item> sorted_copy(std::vector<Item> v) {
  std::sort(v.begin(), v.end(), [](const Item& a, const Item& b) {
    int c = std::memcmp(a.key.data(), b.key.data(), a.key.size());
    return c != 0 ? c < 0 : a.recno < b.recno;
  });
  return v;
}

// Sort_rewind stands before the first item, so Sort_next must run once before end or current is
// looked at. The key is taken by its length, and its record number is read from the same item.
std::vector<Item> read_back(Sort_obl* s) {
  std::vector<Item> out;
  Sort_rewind(s);
  for (Sort_next(s); !s->end; Sort_next(s)) {
    out.push_back({std::string(reinterpret_cast<const char*>(s->current), static_cast<std::size_t>(s->key_length)),
                   sort_item_recno(s->current, s->key_length)});
  }
  return out;
}

// The sort stays open in s so that the caller can look at its file and runs. The caller then ends
// it with Sort_end.
std::vector<Item> run_sort(const std::vector<Item>& items, int key_length, std::unique_ptr<Sort_obl>& s) {
  EXPECT_EQ(Sort_init(s, static_cast<std::int32_t>(items.size()), key_length), 0);
  for (const Item& it : items) Sort_add(s.get(), it.key.data(), it.recno);
  // Items of the last, partly filled batch are still held here and must be flushed before reading.
  // Of 1500 items in batches of 731, these are the last 38.
  if (s->last > 0) sort_flush(s.get());
  return read_back(s.get());
}

// Zero padding makes byte order agree with numeric order: key_of(42, 10) gives "0000000042". The
// min keeps the subtraction from wrapping when the number has more digits than width; then only
// its first width digits stay.
std::string key_of(unsigned v, int width) {
  std::string k = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(k.size(), width), '0') + k.substr(0, width);
}

class SortTest : public fixture::TempDirTest {
 protected:
  void TearDown() override {
    // The limits outlast a test. The last test expects a million keys to fit in memory without
    // setting any, which a leftover 10240 would break.
    sort_set_limits(0, 0);
    // Nothing of the work file is left in the directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    fixture::TempDirTest::TearDown();
  }
};

TEST_F(SortTest, OrderOfItemsReadBack) {
  sort_set_limits(10240, 0);  // 731 items a batch for 10-byte keys, as small as a DOS batch
  // A fixed seed gives the same keys on every run.
  std::mt19937 rng(7);
  const struct {
    const char* what;
    int count;
    std::function<std::string(int)> key;
  } cases[] = {
      {"descending", 2000, [](int i) { return key_of(static_cast<unsigned>(100000 - i), 10); }},
      {"random", 5000, [&](int) { return key_of(rng() % 1000000, 10); }},
      {"all equal", 1500, [](int) { return std::string(10, 'A'); }},
      {"few keys", 3000, [](int i) { return key_of(static_cast<unsigned>(i % 7), 10); }},
      {"high bytes", 1000, [](int i) { return std::string(9, '\x80') + static_cast<char>(0xFF - i % 200); }},
      {"in memory", 500, [](int i) { return key_of(static_cast<unsigned>(500 - i / 2), 10); }},
  };
  for (const auto& c : cases) {
    std::vector<Item> items;
    for (int i = 1; i <= c.count; ++i) items.push_back({c.key(i), i});
    std::unique_ptr<Sort_obl> s;
    EXPECT_EQ(run_sort(items, 10, s), sorted_copy(items)) << c.what;
    // A work file is open only when the items exceed one batch: 500 stay in memory, 1000 do not.
    EXPECT_EQ(s->file < 0, c.count <= 731) << c.what;
    Sort_end(s);
  }
}

TEST_F(SortTest, FullBatchesBecomeRunsOfTheWorkFile) {
  sort_set_limits(10240, 0);
  std::vector<Item> items;
  // Keys fall from 2999 to 1000, so each later run holds smaller keys than the one before and the
  // merge must start with the last run.
  for (int i = 1; i <= 2000; ++i) items.push_back({key_of(static_cast<unsigned>(3000 - i), 10), i});
  std::unique_ptr<Sort_obl> s;
  ASSERT_EQ(Sort_init(s, 2000, 10), 0);
  // An item takes 14 bytes, the 10-byte key and a 4-byte record number, and 10240 / 14 gives 731
  // whole items.
  EXPECT_EQ(s->capacity, 731u);
  for (const Item& it : items) Sort_add(s.get(), it.key.data(), it.recno);
  sort_flush(s.get());
  ASSERT_EQ(s->runs.size(), 3u);
  EXPECT_EQ(s->runs[0].items, 731);
  EXPECT_EQ(s->runs[1].items, 731);
  EXPECT_EQ(s->runs[2].items, 538);
  EXPECT_EQ(read_back(s.get()), sorted_copy(items));
  Sort_end(s);
}

TEST_F(SortTest, MergePassesWhenRunsExceedTheFanIn) {
  sort_set_limits(2048, 3);  // 146-item batches for 10-byte keys, three runs merged at a time
  std::mt19937 rng(11);
  std::vector<Item> items;
  // 20000 items make 137 batches, far above the fan-in of three. With only 500 possible keys, ties
  // also have to be settled by record number across runs.
  for (int i = 1; i <= 20000; ++i) items.push_back({key_of(rng() % 500, 10), i});
  std::unique_ptr<Sort_obl> s;
  EXPECT_EQ(run_sort(items, 10, s), sorted_copy(items));
  EXPECT_LE(s->runs.size(), 3u);
  Sort_end(s);
}

TEST_F(SortTest, NoItemsEndsAtOnce) {
  std::unique_ptr<Sort_obl> s;
  ASSERT_EQ(Sort_init(s, 0, 10), 0);
  Sort_rewind(s.get());
  Sort_next(s.get());
  EXPECT_TRUE(s->end);
  Sort_end(s);
}

TEST_F(SortTest, WorkFileLiesBesideTheTableAndHasNoName) {
  sort_set_limits(10240, 0);
  std::filesystem::create_directory("data");
  std::unique_ptr<Sort_obl> s;
  // 5000 items exceed one batch, so Sort_init opens the work file before any item is added.
  ASSERT_EQ(Sort_init(s, 5000, 10, dir_ + "/data/kart1.dbf"), 0);
  ASSERT_GE(s->file, 0);
  // The open file is in the table's directory, its name already removed.
  std::string target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(s->file)).string();
  // The link target is a resolved path, so the expected prefix is made canonical too; rfind at
  // position 0 tests for a prefix.
  EXPECT_EQ(target.rfind(std::filesystem::canonical(dir_ + "/data").string() + "/", 0), 0u) << target;
  EXPECT_NE(target.find("(deleted)"), std::string::npos) << target;
  EXPECT_TRUE(std::filesystem::is_empty(dir_ + "/data"));
  Sort_end(s);
  // TearDown expects an empty directory, so the test takes away the one it made.
  std::filesystem::remove(dir_ + "/data");
}

TEST_F(SortTest, WorkFileThatCannotBeMadeFailsTheInit) {
  std::unique_ptr<Sort_obl> s;
  // A million 10-byte keys sort in memory: no work file is wanted.
  EXPECT_EQ(Sort_init(s, 1000000, 10, dir_ + "/missing/kart1.dbf"), 0);
  EXPECT_EQ(s->file, -1);
  Sort_end(s);
  sort_set_limits(10240, 0);
  test_console::reset_console();
  test_console::type_keys("ENTER");  // the failure is reported
  EXPECT_EQ(Sort_init(s, 1000000, 10, dir_ + "/missing/kart1.dbf"), -1);
  // After a failed init there is no sort to end.
  EXPECT_EQ(s, nullptr);
}

}  // namespace
