// Run-time CP866 <-> UTF-8 conversion.
#include "base/cp866.h"

namespace cp866 {
namespace {

void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Reverse table for the bytes 80h-FFh and the pictographs, built once.
struct ReverseTable {
  std::array<std::pair<char32_t, unsigned char>, 256> entries{};
  int count = 0;
  ReverseTable() {
    for (int b = 1; b < 256; ++b)
      if (b >= 0x80 || b < 0x20 || b == 0x7F) entries[count++] = {glyphs[b], static_cast<unsigned char>(b)};
  }
  int find(char32_t u) const {
    if (u < 0x80) return static_cast<int>(u);
    for (int k = 0; k < count; ++k)
      if (entries[k].first == u) return entries[k].second;
    return -1;
  }
};

}  // namespace

std::string to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char b : text) {
    if (b < 0x80) out += static_cast<char>(b);
    else append_utf8(out, glyphs[b]);
  }
  return out;
}

std::string glyph_utf8(unsigned char byte) {
  std::string out;
  append_utf8(out, glyphs[byte]);
  return out;
}

std::string from_utf8(std::string_view text) {
  static const ReverseTable reverse;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const long cp = decode_utf8(text, i);
    if (cp < 0) continue;
    const int b = reverse.find(static_cast<char32_t>(cp));
    if (b >= 0) out += static_cast<char>(b);
  }
  return out;
}

}  // namespace cp866
