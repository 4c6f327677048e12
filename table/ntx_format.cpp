// Encoding of the .ntx header and the layout of tree pages.
#include "table/ntx_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes are stored one at a time, so the file stays little-endian on any host and p needs no
// alignment. Bits of v above the low 16 are dropped.
void put16(std::uint8_t* p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Only the top byte needs the cast: shifted by 24 as a plain int, a value of 128 or more would run
// into the sign bit.
std::uint32_t get32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

NtxHeader ntx_new_header(int key_length, std::string_view expr, const NtxStamp& stamp) {
  NtxHeader h;
  h.item_size = static_cast<std::uint16_t>(key_length + 8);
  h.key_length = static_cast<std::uint16_t>(key_length);
  // Key length 10 gives 1022 / 20 = 51, half (51 - 1) / 2 = 25 and max 50, with items of 18 bytes.
  h.half = static_cast<std::uint16_t>(ntx_half(key_length));
  h.max_items = static_cast<std::uint16_t>(2 * h.half);
  h.expr = std::string(expr.substr(0, kNtxExprBytes - 1));
  h.stamp = stamp;
  return h;
}

NtxHeaderBytes ntx_encode_header(const NtxHeader& h) {
  // The zero fill matters: it supplies the NUL behind the expression, which the copy below does
  // not write.
  NtxHeaderBytes b{};
  put16(&b[0], h.signature);
  put16(&b[2], h.version);
  put32(&b[4], h.root);
  put32(&b[8], h.free_list);
  put16(&b[12], h.item_size);
  put16(&b[14], h.key_length);
  put16(&b[16], h.reserved);
  put16(&b[18], h.max_items);
  put16(&b[20], h.half);
  std::memcpy(&b[kNtxExprOffset], h.expr.data(), std::min<std::size_t>(h.expr.size(), kNtxExprBytes - 1));
  // byte 278 stays 0
  std::memcpy(&b[kNtxStampOffset], h.stamp.data(), kNtxStampBytes);
  return b;
}

NtxHeader ntx_decode_header(const NtxHeaderBytes& b) {
  NtxHeader h;
  h.signature = get16(&b[0]);
  h.version = get16(&b[2]);
  h.root = get32(&b[4]);
  h.free_list = get32(&b[8]);
  h.item_size = get16(&b[12]);
  h.key_length = get16(&b[14]);
  h.reserved = get16(&b[16]);
  h.max_items = get16(&b[18]);
  h.half = get16(&b[20]);
  const char* e = reinterpret_cast<const char*>(&b[kNtxExprOffset]);
  // The scan is bounded by the field, since a damaged header may hold no NUL; expr then takes all
  // 256 bytes and the flag makes ntx_header_plausible refuse it.
  std::size_t n = 0;
  while (n < kNtxExprBytes && e[n] != '\0') ++n;
  h.expr_terminated = n < kNtxExprBytes;
  h.expr.assign(e, n);
  std::memcpy(h.stamp.data(), &b[kNtxStampOffset], kNtxStampBytes);
  return h;
}

bool ntx_header_plausible(const NtxHeader& h, long long file_size) {
  const int k = h.key_length;
  if (k < 1 || k > kNtxMaxKeyLength) return false;
  if (h.item_size != k + 8) return false;
  if (h.half != ntx_half(k) || h.max_items != 2 * h.half || h.max_items < 2) return false;
  if (!h.expr_terminated) return false;
  // The smallest file is the header page plus one tree page, 2048 bytes.
  if (file_size < 2 * kNtxPageSize || file_size % kNtxPageSize != 0) return false;
  // Root 0, as in the provisional header Reindex_init writes, is refused here, so a half-finished
  // build is not taken for an index.
  if (h.root < static_cast<std::uint32_t>(kNtxPageSize) || h.root % kNtxPageSize != 0) return false;
  // Widened before the addition, because a root near the top of 32 bits would wrap round and pass.
  if (static_cast<long long>(h.root) + kNtxPageSize > file_size) return false;
  return true;
}

void NtxPage::init_fresh() {
  std::memset(d_, 0, kNtxPageSize);
  // One position more than max is laid out, for the right-most child of a full page. With key
  // length 10 the storage starts at 104 and the last item at 104 + 50 x 18 = 1004, ending at 1022.
  for (int j = 0; j <= max_; ++j) set_slot_offset(j, 2 * max_ + 4 + j * item_size());
}

bool NtxPage::offsets_in_bounds() const {
  for (int j = 0; j <= max_; ++j) {
    int off = slot_offset(j);
    // The lower bound keeps items off the count and the offset table itself.
    if (off < 2 * max_ + 4 || off + item_size() > kNtxPageSize) return false;
  }
  return true;
}

bool NtxPage::offsets_apart() const {
  std::array<int, kNtxPageSize> offsets{};
  for (int j = 0; j <= max_; ++j) offsets[static_cast<std::size_t>(j)] = slot_offset(j);
  // Only the max + 1 offsets in use are sorted; after that, comparing neighbours is enough to find
  // any overlap. With 18-byte items, 104 and 122 are apart, 104 and 121 are not.
  std::sort(offsets.begin(), offsets.begin() + max_ + 1);
  for (int j = 1; j <= max_; ++j)
    if (offsets[static_cast<std::size_t>(j)] - offsets[static_cast<std::size_t>(j) - 1] < item_size()) return false;
  return true;
}

int ntx_compare(const std::uint8_t* key_a, std::int32_t rec_a, const std::uint8_t* key_b, std::int32_t rec_b,
                int key_length) {
  int c = std::memcmp(key_a, key_b, static_cast<std::size_t>(key_length));
  if (c != 0) return c;
  // Compared rather than subtracted, as a difference of two record numbers could overflow.
  return rec_a < rec_b ? -1 : (rec_a > rec_b ? 1 : 0);
}
