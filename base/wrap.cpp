// Word wrap with hyphenation.
//
// Lines are cut one after another. For a line starting at a, the places for
// its last character are tried from the right, d = a + w - 1 down to a + 1;
// with q the character at d, p the one after it, r the one before it and s the
// one before r, the first place a rule takes ends the line either with q (no
// hyphen, next line at p) or with r and "-" (next line at q). A line where no
// place is taken is cut at the width, so that every line advances.
#include "base/wrap.h"

#include "base/cp866.h"

#include <cstddef>
#include <vector>

namespace {

constexpr std::string_view kVowels = "АЕИОУЫЭЮЯаеиоуыэюя"_cp;
constexpr std::string_view kSigns = "ЙЪЬйъь"_cp;
constexpr std::string_view kSeparators = "\n !,.:;";
constexpr std::string_view kEnclosing = "\"'()*/\\{}";

bool is_cyrillic_letter(unsigned char c) {
  return (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xEF);
}

bool in_set(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One cut line: the characters [start, end) and whether a "-" follows them.
struct Cut {
  std::size_t start;
  std::size_t end;
  bool hyphen;
};

// The character at i, or '\0' outside the text.
char at(std::string_view t, std::ptrdiff_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < t.size() ? t[static_cast<std::size_t>(i)] : '\0';
}

// A point with a digit on both sides belongs to a number: no break before or
// after it.
bool is_number_point(std::string_view t, std::ptrdiff_t i) {
  return at(t, i) == '.' && is_digit(at(t, i - 1)) && is_digit(at(t, i + 1));
}

// The line that starts at a, when the rest of the text is longer than w.
Cut cut_line(std::string_view t, std::size_t a, std::size_t w) {
  const auto first = static_cast<std::ptrdiff_t>(a);
  const auto last = static_cast<std::ptrdiff_t>(a + w - 1);
  const std::ptrdiff_t lowest = last < first + 1 ? last : first + 1;
  for (std::ptrdiff_t d = last; d >= lowest; --d) {
    const char q = at(t, d), p = at(t, d + 1), r = at(t, d - 1), s = at(t, d - 2);
    const Cut end_with_q{a, static_cast<std::size_t>(d) + 1, false};
    const Cut end_with_r{a, static_cast<std::size_t>(d), true};
    if (p == ' ' || p == '\n') return end_with_q;
    if (chclass(q, 2) && !is_number_point(t, d)) return end_with_q;
    if (chclass(q, 3) || chclass(q, 4) || chclass(p, 4) || is_digit(q) || s == ' ' || is_number_point(t, d))
      continue;
    if (d - 1 < first) continue;  // a hyphen needs a character of this line before it
    if (chclass(r, 0)) {
      // r ends a syllable unless q is a consonant that belongs with it: one
      // before a blank or the end, or the first of a doubled consonant.
      const bool q_cons = chclass(q, 1), p_cons = chclass(p, 1);
      const bool syllable_ends = !q_cons || (!p_cons && p != '\0') || (p_cons && p != q);
      if (d - 1 > first && !chclass(s, 2) && !chclass(p, 3) && syllable_ends) return end_with_r;
    } else if (chclass(r, 3)) {
      return end_with_r;
    } else if (!chclass(r, 4) && !chclass(r, 2) && !chclass(q, 0) && !chclass(s, 4)) {
      return end_with_r;
    }
  }
  return Cut{a, a + w, false};
}

std::vector<Cut> cut_all(std::string_view t, int width) {
  std::vector<Cut> lines;
  if (width < 1) return lines;
  const auto w = static_cast<std::size_t>(width);
  std::size_t a = 0;
  while (t.size() - a > w) {
    const Cut c = cut_line(t, a, w);
    lines.push_back(c);
    a = c.end;
  }
  lines.push_back(Cut{a, t.size(), false});
  return lines;
}

}  // namespace

int chclass(char c, int k) {
  const auto u = static_cast<unsigned char>(c);
  switch (k) {
    case 0: return in_set(kVowels, c);
    case 1: return is_cyrillic_letter(u) && !in_set(kVowels, c) && !in_set(kSigns, c);
    case 2: return in_set(kSeparators, c);
    case 3: return in_set(kSigns, c);
    case 4: return in_set(kEnclosing, c);
    default: return 0;
  }
}

std::string wraplin(std::string_view text, int w, int n) {
  const std::vector<Cut> lines = cut_all(text, w);
  if (n == 0) return std::string(1, static_cast<char>(lines.size()));
  if (n < 0 || static_cast<std::size_t>(n) > lines.size()) return {};
  const Cut& c = lines[static_cast<std::size_t>(n) - 1];
  std::string line(text.substr(c.start, c.end - c.start));
  if (c.hyphen) line += '-';
  return line;
}

int wraplin_count(std::string_view text, int w) { return static_cast<int>(cut_all(text, w).size()); }
