/*
 * Checks the string helpers for number formatting, trimming, letter case, comparison and search,
 * mostly through tables of inputs and expected results. The routines work on CP866 bytes, so
 * Cyrillic literals are converted with _cp first. Results go back to UTF-8 where a failure message
 * or an expected literal needs it.
 */
#include "base/dstr.h"

#include "base/cp866.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string utf8(std::string_view cp866_text) { return cp866::to_utf8(cp866_text); }

struct TextCase {
  std::string in;
  std::string out;
};

TEST(Numbers, FixedWidths) {
  struct Case {
    const char* what;
    std::string got;
    std::string expected;
  };
  // The two fixed-width forms cut at opposite ends: itosl keeps the leading digits of 12345 and
  // itosr the trailing ones. Zero gives no digit at all, so only the fill remains, and in itosr
  // the sign stands next to the digits, behind the fill.
  const std::vector<Case> cases = {
      {"itostr of 0", itostr(0), ""},
      {"itostr negative", itostr(-32767), "-32767"},
      {"itostr positive", itostr(705), "705"},
      {"itosl negative", itosl(-5, 4), "-5  "},
      {"itosl of 0", itosl(0, 3), "   "},
      {"itosl cuts what does not fit", itosl(12345, 3), "123"},
      {"itosl zero width", itosl(5, 0), ""},
      {"itosr sign after the fill", itosr(-5, 4, '0'), "00-5"},
      {"itosr of 0 is only fill", itosr(0, 3, '0'), "000"},
      {"itosr exact width", itosr(-12, 3, ' '), "-12"},
      {"itosr keeps the low digits", itosr(12345, 3, ' '), "345"},
      {"itosr cut drops the sign first", itosr(-123, 3, ' '), "123"},
      {"replic", replic(3, '-'), "---"},
      {"replic of none", replic(0, '-'), ""},
      {"replic of char 0", replic(3, '\0'), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Numbers, AtoinReadsSixteenBits) {
  // Values wrap at 16 bits: 65537 - 65536 is 1, and -40000 + 65536 is 25536. Repeated signs do not
  // cancel out, and reading stops at the first character that is no digit.
  const std::vector<std::pair<std::string, int>> cases = {
      {" -+12x", -12}, {"abc", 0}, {"", 0},          {"+7", 7},          {"--5", -5},
      {"1 2", 1},      {"007", 7}, {"32767", 32767}, {"32768", -32768}, {"65537", 1},
      {"-40000", 25536},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(atoin(text), value) << '"' << text << '"';
}

TEST(Trimming, InPlace) {
  struct Case {
    std::string (*apply)(std::string);
    std::string in;
    std::string out;
  };
  const auto rt = [](std::string s) { return rtrim(s); };
  const auto at = [](std::string s) { return alltrim(s); };
  const auto sq = [](std::string s) { return squeeze(s); };
  // rjust0 keeps the length: " 1 2 " loses its trailing blank, moves right by one, and then each
  // remaining blank becomes a zero, giving "00102".
  const auto rj = [](std::string s) { return rjust0(s); };
  const std::vector<Case> cases = {
      {rt, "ab \r\n \n", "ab"},      {rt, " a b ", " a b"},   {rt, "   ", ""},
      {at, "  a b \n", "a b"},       {at, "\n a", "\n a"},    {sq, "  a   b  ", "a b"},
      {sq, "a b", "a b"},            {sq, "    ", ""},        {sq, "a\n  b", "a\n b"},
      {rj, " 1 2 ", "00102"},        {rj, "12  ", "0012"},    {rj, "   ", "000"},
      {rj, "", ""},                  {rj, "123", "123"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.apply(c.in), c.out) << '"' << c.in << '"';
}

TEST(Trimming, TrimlenCountsCarriageReturns) {
  EXPECT_EQ(trimlen("ab \n"), 2);
  // A carriage return counts as text here, although rtrim removes it.
  EXPECT_EQ(trimlen("ab\r"), 3);
  EXPECT_EQ(trimlen("ab\r "), 3);
  EXPECT_EQ(trimlen(""), 0);
  EXPECT_EQ(trimlen("  "), 0);
}

TEST(LetterCase, CyrillicRangesAndTheThreeApart) {
  std::string s = "abcxyz абвгдежзийклмнопрстуфхцчшщъыьэюя 09!"_cp;
  EXPECT_EQ(utf8(upper(s)), "ABCXYZ АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ 09!");
  EXPECT_EQ(utf8(lower(s)), "abcxyz абвгдежзийклмнопрстуфхцчшщъыьэюя 09!");

  std::string apart = "єїё"_cp;
  EXPECT_EQ(utf8(upper(apart)), "єїё");
  std::string capitals = "ЄЇЁ"_cp;
  // The two directions differ: lower changes Є and Ї, but upper leaves their small forms alone, so
  // upper cannot undo lower for them.
  EXPECT_EQ(utf8(lower(capitals)), "єїЁ");

  EXPECT_EQ(upch('q'), 'Q');
  EXPECT_EQ(upch("я"_cp[0]), "Я"_cp[0]);
  EXPECT_EQ(upch("ё"_cp[0]), "ё"_cp[0]);
  EXPECT_EQ(upch("░"_cp[0]), "░"_cp[0]);  // B0h, between the two lower-case runs
}

TEST(Comparing, TrailingBlanksAndSignedBytes) {
  struct Case {
    std::string a, b;
    int plain, folded;
  };
  const std::vector<Case> cases = {
      {"abc", "abc   ", 0, 0},
      {"abc  ", "abc", 0, 0},
      {"", "  ", 0, 0},
      {"abc", "abd", -1, -1},
      {"ab", "ab c", -1, -1},
      {"ab c", "ab", 1, 1},
      // CP866 letters are negative bytes: they order before ASCII, and after an end
      {"Я"_cp, "A", -1, -1},
      {"ab", "abЯ"_cp, 1, 1},
      {"abc", "ABC  ", 1, 0},
      {"иван"_cp, "ИВАН"_cp, 1, 0},
      // case-blind walk, but the bytes reached are compared as they are
      {"a", "B", 1, 1},
      {"ё"_cp, "Ё"_cp, 1, 1},
  };
  // A string's end compares as zero. The byte of Я is negative, so "ab" orders after "abЯ". With
  // case folded, "a" against "B" still gives 1, because the differing bytes are compared unfolded,
  // 97 against 66.
  for (const Case& c : cases) {
    EXPECT_EQ(strcmpb(c.a, c.b), c.plain) << utf8(c.a) << " | " << utf8(c.b);
    EXPECT_EQ(stricmpb(c.a, c.b), c.folded) << utf8(c.a) << " | " << utf8(c.b);
  }
}

TEST(Comparing, StrfindIgnoresCase) {
  struct Case {
    std::string s, sub;
    int start, position;
  };
  // The start counts from 0 but the result from 1, with 0 for not found. In "abcabc" from offset 2
  // the match lies at offset 4, so the result is 5. An empty search text or a start outside the
  // string also gives 0.
  const std::vector<Case> cases = {
      {"Иванов"_cp, "ВАН"_cp, 0, 2}, {"aab", "ab", 0, 2},     {"abc", "", 0, 0},
      {"abcabc", "BC", 2, 5},        {"abc", "c", 3, 0},      {"abc", "a", 9, 0},
      {"abc", "abcd", 0, 0},         {"abc", "a", -1, 0},     {"xABC", "abc", 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(strfind(c.s, c.sub, c.start), c.position) << utf8(c.s) << " / " << utf8(c.sub) << " from " << c.start;
}

}  // namespace
