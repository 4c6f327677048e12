// The .ntx index file: header page, tree pages and their items.
//
// A file is a sequence of 1024-byte pages. Page 0 is the header; every other
// page is a tree page at an offset that is a multiple of 1024. All numbers are
// little-endian. Header page:
//
//   0   2  6                      14  2  key length
//   2   2  1                      16  2  0
//   4   4  root page offset       18  2  max items per page, 2 x half
//   8   4  0 (no free list)       20  2  half, (1022 / (key length + 10) - 1) / 2
//   12  2  item size, key + 8     22 256 key expression, NUL-terminated
//   278 1  0                      279 7  sync stamp (six bytes and a 0)
//   286..1023 zero; the engine reads and rewrites bytes 0-285 only.
//
// Tree page: a 16-bit item count, an offset table of max + 1 16-bit entries
// (logical position -> storage offset inside the page), then the storage of
// max + 1 items. An item is a 4-byte child page offset (0: none), a 4-byte
// record number and the key bytes. In a page with children the storage at
// logical position count holds the right-most child in its first four bytes.
// Order: key bytes as unsigned values, then record number ascending.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kNtxPageSize = 1024;
inline constexpr int kNtxHeaderBytes = 286;     // bytes 0-285, read and written as one block
inline constexpr int kNtxExprOffset = 22;
inline constexpr int kNtxExprBytes = 256;       // room for the expression and its NUL
inline constexpr int kNtxStampOffset = 279;
inline constexpr int kNtxStampBytes = 7;
inline constexpr int kNtxMaxKeyLength = 330;    // longer keys give pages of no item
inline constexpr int kNtxPageBuffer = 1048;     // a cursor node's page buffer

// The sync stamp: header bytes 1, 2, 3, 12, 13, 14 of the table and a 0.
using NtxStamp = std::array<std::uint8_t, kNtxStampBytes>;

// Half and max of a key length: max = 2 x half, the most items a page holds.
inline int ntx_half(int key_length) { return key_length <= 0 ? 0 : (1022 / (key_length + 10) - 1) / 2; }
inline int ntx_max(int key_length) { return 2 * ntx_half(key_length); }

// The 286 header bytes, decoded.
struct NtxHeader {
  std::uint16_t signature = 6;
  std::uint16_t version = 1;
  std::uint32_t root = 0;
  std::uint32_t free_list = 0;
  std::uint16_t item_size = 0;
  std::uint16_t key_length = 0;
  std::uint16_t reserved = 0;
  std::uint16_t max_items = 0;
  std::uint16_t half = 0;
  std::string expr;        // up to its NUL, at most 255 bytes
  bool expr_terminated = true;  // false when the 256 bytes hold no NUL
  NtxStamp stamp{};
};

using NtxHeaderBytes = std::array<std::uint8_t, kNtxHeaderBytes>;

// The header a build writes for a key length and expression (root 0, the
// given stamp). The expression must be at most 255 bytes.
NtxHeader ntx_new_header(int key_length, std::string_view expr, const NtxStamp& stamp);

NtxHeaderBytes ntx_encode_header(const NtxHeader& h);
NtxHeader ntx_decode_header(const NtxHeaderBytes& bytes);

// True when the header can describe a file of file_size bytes that this engine
// wrote: key length 1-330, item size, half and max as the key length gives
// them, a terminated expression, a root page inside the file on a page
// boundary, and a file of whole pages. Anything else is rebuilt, never used.
bool ntx_header_plausible(const NtxHeader& h, long long file_size);

// A view of one tree page in a buffer of at least 1024 bytes. Positions are
// logical, 0-based; position count is the right-most child holder.
class NtxPage {
 public:
  NtxPage(std::uint8_t* data, int key_length)
      : d_(data), key_length_(key_length), max_(ntx_max(key_length)) {}

  int count() const { return get16(0); }
  void set_count(int n) { put16(0, n); }
  int max_items() const { return max_; }
  int key_length() const { return key_length_; }
  int item_size() const { return key_length_ + 8; }

  // Storage offset of logical position j (0..max).
  int slot_offset(int j) const { return get16(2 + 2 * j); }
  void set_slot_offset(int j, int off) { put16(2 + 2 * j, off); }

  std::uint32_t child(int j) const { return get32(slot_offset(j)); }
  void set_child(int j, std::uint32_t c) { put32(slot_offset(j), c); }
  std::int32_t recno(int j) const { return static_cast<std::int32_t>(get32(slot_offset(j) + 4)); }
  void set_recno(int j, std::int32_t r) { put32(slot_offset(j) + 4, static_cast<std::uint32_t>(r)); }
  const std::uint8_t* key(int j) const { return d_ + slot_offset(j) + 8; }
  std::uint8_t* key(int j) { return d_ + slot_offset(j) + 8; }
  std::string_view key_view(int j) const {
    return {reinterpret_cast<const char*>(key(j)), static_cast<std::size_t>(key_length_)};
  }

  // Zeroes the page and lays out the fresh offset table:
  // offset(j) = 2 x max + 4 + j x item size.
  void init_fresh();

  // True when every offset of the table lies inside the page with room for
  // a whole item, so that the accessors never reach outside the 1024 bytes.
  bool offsets_in_bounds() const;
  // True when no two positions of the table share a byte of storage, as in
  // every page the engine lays out; the insertion and removal move items
  // from one position's storage into another's and rely on it.
  bool offsets_apart() const;

  std::uint8_t* data() { return d_; }
  const std::uint8_t* data() const { return d_; }

 private:
  int get16(int at) const { return d_[at] | (d_[at + 1] << 8); }
  void put16(int at, int v) {
    d_[at] = static_cast<std::uint8_t>(v);
    d_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::uint32_t get32(int at) const {
    return d_[at] | (d_[at + 1] << 8) | (d_[at + 2] << 16) | (static_cast<std::uint32_t>(d_[at + 3]) << 24);
  }
  void put32(int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::uint8_t* d_;
  int key_length_;
  int max_;
};

// Orders two entries: key bytes compared as unsigned values over
// key_length, then record numbers. Negative, 0 or positive.
int ntx_compare(const std::uint8_t* key_a, std::int32_t rec_a, const std::uint8_t* key_b, std::int32_t rec_b,
                int key_length);
