/*
 * Checks the arithmetic and byte layout of an index file: items per page, the header's round trip
 * through bytes, the test that rejects impossible headers, and the slots of a fresh page.
 * Everything is built in memory, with no file opened. The item counts and slot offsets follow from
 * 1024-byte pages and items of key length plus 8 bytes.
 */
#include "table/ntx_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NtxFormat, HalfAndMaxOfKeyLengths) {
  const struct {
    // max is twice half, and a page needs room for max + 1 items. At key length 330, max 2 takes 8
    // + 3 * 338 = 1022 bytes; at 331 it would take 1025, so both drop to 0.
    int key_length, half, max;
  } cases[] = {{10, 25, 50}, {20, 16, 32}, {40, 9, 18}, {330, 1, 2}, {331, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ntx_half(c.key_length), c.half) << c.key_length;
    EXPECT_EQ(ntx_max(c.key_length), c.max) << c.key_length;
  }
}

TEST(NtxFormat, HeaderBytesAtTheirOffsets) {
  NtxStamp stamp = {26, 3, 5, 37, 52, 14, 0};
  NtxHeader h = ntx_new_header(10, "Zex+Tab_n", stamp);
  // 3072 is 0x0C00, stored low byte first: 0x00 at byte 4, 0x0C at byte 5.
  h.root = 3072;
  NtxHeaderBytes b = ntx_encode_header(h);
  const std::vector<std::pair<int, int>> bytes = {
      {0, 6}, {1, 0}, {2, 1}, {4, 0x00}, {5, 0x0C}, {8, 0}, {12, 18}, {14, 10}, {16, 0},
      {18, 50}, {20, 25}, {22, 'Z'}, {30, 'n'}, {31, 0}, {278, 0}, {279, 26}, {284, 14}, {285, 0}};
  for (auto [at, value] : bytes) EXPECT_EQ(b[static_cast<std::size_t>(at)], value) << at;
  NtxHeader back = ntx_decode_header(b);
  EXPECT_EQ(back.root, 3072u);
  EXPECT_EQ(back.expr, "Zex+Tab_n");
  EXPECT_EQ(back.stamp, stamp);
  EXPECT_TRUE(ntx_header_plausible(back, 4 * kNtxPageSize));
}

// An impossible header is never used: each of these makes the index rebuild.
TEST(NtxFormat, ImpossibleHeadersAreRejected) {
  NtxHeader good = ntx_new_header(10, "kod", NtxStamp{});
  good.root = 1024;
  ASSERT_TRUE(ntx_header_plausible(good, 2048));
  // Each case changes one thing in a good header or its file size. Root 1500 lies inside its 4096
  // bytes but not on a page start; 2048 is a page start, but the file ends there.
  const struct {
    const char* what;
    void (*spoil)(NtxHeader&);
    long long size;
  } cases[] = {
      {"key length 0", [](NtxHeader& h) { h.key_length = 0; }, 2048},
      {"key length 331", [](NtxHeader& h) { h.key_length = 331; }, 2048},
      {"item size", [](NtxHeader& h) { h.item_size = 17; }, 2048},
      {"max", [](NtxHeader& h) { h.max_items = 52; }, 2048},
      {"half", [](NtxHeader& h) { h.half = 24; }, 2048},
      {"root 0", [](NtxHeader& h) { h.root = 0; }, 2048},
      {"root off a page", [](NtxHeader& h) { h.root = 1500; }, 4096},
      {"root past the end", [](NtxHeader& h) { h.root = 2048; }, 2048},
      {"partial page", [](NtxHeader&) {}, 2048 + 100},
      {"header only", [](NtxHeader&) {}, 1024},
      {"unterminated expression", [](NtxHeader& h) { h.expr_terminated = false; }, 2048},
  };
  for (const auto& c : cases) {
    NtxHeader h = good;
    c.spoil(h);
    EXPECT_FALSE(ntx_header_plausible(h, c.size)) << c.what;
  }
  // A header read from bytes without a NUL in the expression area.
  NtxHeaderBytes b = ntx_encode_header(good);
  for (int i = 0; i < kNtxExprBytes; ++i) b[static_cast<std::size_t>(kNtxExprOffset + i)] = 'A';
  EXPECT_FALSE(ntx_header_plausible(ntx_decode_header(b), 2048));
}

TEST(NtxFormat, FreshPageLayoutAndFit) {
  for (int key_length = 1; key_length <= kNtxMaxKeyLength; ++key_length) {
    int max = ntx_max(key_length);
    // max + 1 items fit in the page, which a split relies on.
    ASSERT_LE(2 * max + 4 + (max + 1) * (key_length + 8), kNtxPageSize) << key_length;
  }
  // The 0xEE filling makes sure that a count of 0 was written by init_fresh.
  std::vector<std::uint8_t> buf(kNtxPageBuffer, 0xEE);
  NtxPage page(buf.data(), 10);
  page.init_fresh();
  EXPECT_EQ(page.count(), 0);
  EXPECT_EQ(page.slot_offset(0), 104);
  EXPECT_EQ(page.slot_offset(50), 104 + 50 * 18);
  EXPECT_TRUE(page.offsets_in_bounds());
  // An 18-byte item at 1020 would end at 1038, past the page's 1024 bytes.
  page.set_slot_offset(3, 1020);
  EXPECT_FALSE(page.offsets_in_bounds());
}

}  // namespace
