// Fixed-width, in-place, reading and comparing routines over CP866 texts.
#include <cstdint>

#include "base/dstr.h"

namespace {

// Formats, trims, converts, reads and compares texts held as single CP866 bytes. The trimming,
// squeezing and case routines change their argument in place and return it, so calls can be
// nested. Upper-casing, the case-blind comparison and the search all fold letters through upch,
// and both comparisons share one template that differs only in its test for agreeing bytes.
constexpr unsigned char byte(char c) { return static_cast<unsigned char>(c); }

bool is_trailing_space(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// The walk shared by strcmpb and stricmpb: along the common run of agreeing
// bytes, then over the blanks of the longer text when the other has ended,
// then the two bytes reached (0 for an end) compared as signed 8-bit values.
template <class Agree>
int compare_ignoring_trailing_blanks(std::string_view a, std::string_view b, Agree agree) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && agree(a[i], b[i])) ++i;
  std::size_t ia = i, ib = i;
  if (ia == a.size())
    while (ib < b.size() && b[ib] == ' ') ++ib;
  if (ib == b.size())
    while (ia < a.size() && a[ia] == ' ') ++ia;
  // Signed values put Cyrillic bytes, 0x80 and up, below Latin letters and even below the end of a
  // text. "AB" against "AB  " gives 0, against "AB C" -1.
  const auto ca = static_cast<std::int8_t>(ia < a.size() ? a[ia] : '\0');
  const auto cb = static_cast<std::int8_t>(ib < b.size() ? b[ib] : '\0');
  return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

}  // namespace

std::string replic(int n, char ch) {
  if (n < 1 || ch == '\0') return {};
  return std::string(static_cast<std::size_t>(n), ch);
}

std::string substrb(std::string_view src, int pos, int n) {
  std::string part;
  SUBSTR(src, part, pos, n);
  return part;
}

// Zero gives an empty text, so itosl and itosr show it as padding alone.
std::string itostr(int v) { return v == 0 ? std::string() : std::to_string(v); }

std::string itosl(int v, int w) {
  if (w < 1) return {};
  std::string s = itostr(v);
  // Pads or cuts on the right: 123 in width 2 gives "12", where itosr keeps the last digits, "23".
  s.resize(static_cast<std::size_t>(w), ' ');
  return s;
}

std::string itosr(int v, int w, char pad) {
  if (w < 1) return {};
  const auto width = static_cast<std::size_t>(w);
  std::string s = itostr(v);
  if (s.size() >= width) return s.substr(s.size() - width);
  return std::string(width - s.size(), pad) + s;
}

std::string& rtrim(std::string& s) {
  while (!s.empty() && is_trailing_space(s.back())) s.pop_back();
  return s;
}

std::string& alltrim(std::string& s) {
  rtrim(s);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// Unlike rtrim, stops at a carriage return and counts it.
int trimlen(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\n')) --n;
  return static_cast<int>(n);
}

std::string& squeeze(std::string& s) {
  std::size_t out = 0;
  bool blank_pending = false;
  for (char c : s) {
    if (c == ' ') {
      // A blank is only noted here and written before the next other character, so leading and
      // trailing blanks vanish: " a  b " becomes "a b". Writing thus never overtakes reading.
      blank_pending = out > 0;
      continue;
    }
    if (blank_pending) s[out++] = ' ';
    blank_pending = false;
    s[out++] = c;
  }
  s.resize(out);
  return s;
}

char upch(char c) {
  const unsigned char b = byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  if (b >= 0xA0 && b <= 0xAF) return static_cast<char>(b - 0x20);  // а-п
  if (b >= 0xE0 && b <= 0xEF) return static_cast<char>(b - 0x50);  // р-я
  return c;
}

std::string& upper(std::string& s) {
  for (char& c : s) c = upch(c);
  return s;
}

std::string& lower(std::string& s) {
  for (char& c : s) {
    const unsigned char b = byte(c);
    if (b >= 'A' && b <= 'Z') c = static_cast<char>(b + 0x20);
    else if (b >= 0x80 && b <= 0x8F) c = static_cast<char>(b + 0x20);  // А-П
    else if (b >= 0x90 && b <= 0x9F) c = static_cast<char>(b + 0x50);  // Р-Я
    else if (b == 0xF2 || b == 0xF4) c = static_cast<char>(b + 1);     // Є, Ї; Ё stays
  }
  return s;
}

// Keeps the length and turns inner blanks into zeros as well: "1 2  " becomes "00102", and an
// all-blank text becomes all zeros.
std::string& rjust0(std::string& s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  // Copying backwards to places at or after the source keeps it in place.
  std::size_t out = s.size();
  for (std::size_t i = end; i > 0; --i) s[--out] = s[i - 1] == ' ' ? '0' : s[i - 1];
  while (out > 0) s[--out] = '0';
  return s;
}

int atoin(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  for (; i < s.size() && (s[i] == ' ' || s[i] == '+' || s[i] == '-'); ++i)
    if (s[i] == '-') negative = true;
  std::int16_t v = 0;
  // Each step is cut to 16 bits, so large numbers wrap: "40000" gives -25536. Reading stops at the
  // first other character, and a blank text gives 0.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = static_cast<std::int16_t>(v * 10 + (s[i] - '0'));
  if (negative) v = static_cast<std::int16_t>(-v);
  return v;
}

int strcmpb(std::string_view a, std::string_view b) {
  return compare_ignoring_trailing_blanks(a, b, [](char x, char y) { return x == y; });
}

// Case counts only for agreement; the order comes from the unfolded bytes.
int stricmpb(std::string_view a, std::string_view b) {
  return compare_ignoring_trailing_blanks(a, b, [](char x, char y) { return upch(x) == upch(y); });
}

// Start counts from 0 but the result from 1, so a result passed back as start resumes one
// character after the last match began: "bc" in "abcabc" is found at 2, then at 5.
int strfind(std::string_view s, std::string_view sub, int start) {
  if (sub.empty() || start < 0) return 0;
  for (std::size_t p = static_cast<std::size_t>(start); p + sub.size() <= s.size(); ++p) {
    std::size_t k = 0;
    while (k < sub.size() && upch(s[p + k]) == upch(sub[k])) ++k;
    if (k == sub.size()) return static_cast<int>(p + 1);
  }
  return 0;
}
