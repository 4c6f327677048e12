// CP866, the text of the system.
//
// Every text the programs hold, show, store or print is CP866 bytes. Source
// files are UTF-8; Russian literals are written as they read and converted at
// compile time by the "_cp" literal:
//
//     says(0, 0, "Нет процедуры"_cp, 4096);
//
// A character that has no CP866 form is a compile error. Bytes below 80h are
// ASCII and pass unchanged (control codes included), so "\n" and "\x1b" stay.
//
// The glyph table covers all 256 bytes, the PC pictographs of 00h-1Fh and 7Fh
// included: the screen renderer shows every byte of the cell array through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp866 {

// The Unicode character each CP866 byte shows on the PC screen.
inline constexpr std::array<char32_t, 256> glyphs = {
    // 00h-1Fh: the PC pictographs (00h shows as a blank)
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 20h-7Eh: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    // 7Fh: the house
    0x2302,
    // 80h-9Fh: А-Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // A0h-AFh: а-п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // B0h-DFh: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // E0h-EFh: р-я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // F0h-FFh
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The CP866 byte of a Unicode character, or -1 when it has none. Characters
// below 80h are themselves; the pictographs map back to 01h-1Fh and 7Fh.
constexpr int from_unicode(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  for (int b = 0x80; b < 0x100; ++b)
    if (glyphs[b] == u) return b;
  for (int b = 1; b < 0x20; ++b)
    if (glyphs[b] == u) return b;
  if (u == glyphs[0x7F]) return 0x7F;
  return -1;
}

// Decodes one UTF-8 sequence from s at i; returns the code point and advances
// i, or returns -1 (and advances past the bad byte) for malformed input.
constexpr long decode_utf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  long cp = 0;
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else { ++i; return -1; }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size()) { ++i; return -1; }
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) { ++i; return -1; }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N];
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

void no_cp866_form_for_this_character();  // never defined: a call is a compile error

consteval std::size_t converted_length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const long cp = decode_utf8(s, i);
    if (cp < 0 || from_unicode(static_cast<char32_t>(cp)) < 0) no_cp866_form_for_this_character();
    ++n;
  }
  return n;
}

template <Utf8Literal L>
consteval auto convert() {
  std::array<char, converted_length(L.view()) + 1> out{};
  std::size_t n = 0;
  const std::string_view s = L.view();
  for (std::size_t i = 0; i < s.size();) {
    const long cp = decode_utf8(s, i);
    out[n++] = static_cast<char>(from_unicode(static_cast<char32_t>(cp)));
  }
  out[n] = '\0';
  return out;
}

template <Utf8Literal L>
inline constexpr auto converted = convert<L>();

}  // namespace detail

// Run-time conversions, for console text and for tests. to_utf8 keeps the
// bytes below 20h and 7Fh as the control codes they are in a text (line ends);
// the screen shows those bytes as pictographs through glyph_utf8.
std::string to_utf8(std::string_view cp866_text);
// Characters without a CP866 form are dropped; malformed bytes too.
std::string from_utf8(std::string_view utf8_text);
// UTF-8 form of one CP866 byte's glyph.
std::string glyph_utf8(unsigned char byte);

}  // namespace cp866

// "Текст"_cp: the CP866 bytes of a UTF-8 literal, NUL-terminated, static.
template <cp866::detail::Utf8Literal L>
constexpr const char* operator""_cp() {
  return cp866::detail::converted<L>.data();
}
