#include "base/wrap.h"

#include "base/cp866.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// All lines of a text, in UTF-8 for readable failures.
std::vector<std::string> lines_of(std::string_view text, int w) {
  std::vector<std::string> out;
  const int n = wraplin_count(text, w);
  for (int i = 1; i <= n; ++i) out.push_back(cp866::to_utf8(wraplin(text, w, i)));
  return out;
}

struct WrapCase {
  const char* text;  // CP866
  int w;
  std::vector<std::string> lines;  // UTF-8
};

TEST(Wraplin, CutsAtBlanksPunctuationAndSyllables) {
  const std::vector<WrapCase> cases = {
      {"мама мыла раму"_cp, 6, {"мама ", "мыла ", "раму"}},
      {"война и мир"_cp, 4, {"вой-", "на и", " мир"}},
      {"мамамама"_cp, 3, {"ма-", "ма-", "ма-", "ма"}},
      {"абвгдежзик"_cp, 5, {"абвг-", "деж-", "зик"}},
      {"ровно"_cp, 5, {"ровно"}},
      {""_cp, 5, {""}},
      // a point followed by a letter is a break place
      {"итог.сумма"_cp, 6, {"итог.", "сумма"}},
      // a sign ends a syllable: объ-ект
      {"объект"_cp, 4, {"объ-", "ект"}},
      // a doubled consonant after a vowel stays with it: the break moves on
      {"касса"_cp, 4, {"кас-", "са"}},
      // between consonants a word breaks anywhere
      {"мгнвстрж"_cp, 3, {"мг-", "нв-", "ст-", "рж"}},
      // a line feed ends a line like a blank
      {"да\nнет"_cp, 3, {"да\n", "нет"}},
      // an enclosing mark is no break place
      {"\"мама\""_cp, 4, {"\"ма-", "ма\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.text, c.w), c.lines) << cp866::to_utf8(c.text) << " w " << c.w;
}

// A run with no break place is cut at the width, and every line advances.
TEST(Wraplin, RunsWithoutBreakPlaceAreCutAtTheWidth) {
  const std::vector<WrapCase> cases = {
      {"1234567890", 4, {"1234", "5678", "90"}},
      {"((((((((", 3, {"(((", "(((", "(("}},
      // neither side of a point between digits is a break place
      {"1234.5678", 6, {"1234.5", "678"}},
      {"12.5 и"_cp, 4, {"12.5", " и"}},
      {"абвгд"_cp, 1, {"а", "б", "в", "г", "д"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.text, c.w), c.lines) << cp866::to_utf8(c.text) << " w " << c.w;
}

TEST(Wraplin, CountAndLinesOutOfRange) {
  const std::string text = "мама мыла раму"_cp;
  EXPECT_EQ(wraplin(text, 6, 0), std::string(1, '\3'));
  EXPECT_EQ(wraplin_count(text, 6), 3);
  EXPECT_EQ(wraplin(text, 6, 4), "");
  EXPECT_EQ(wraplin(text, 6, -1), "");
  EXPECT_EQ(wraplin_count(text, 0), 0);
  EXPECT_EQ(wraplin(text, 0, 1), "");
  // Wide widths take the whole text at once.
  EXPECT_EQ(wraplin(text, 600, 1), text);
}

// For every width, each line holds 1 to w characters and the lines, their
// hyphens removed, give the text back.
TEST(Wraplin, LinesFitAndCoverTheText) {
  const std::string text =
      "Двадцать одна тысяча семьсот восемьдесят пять гривен, \"ровно\" (сорок) коп. 12.50; всё!"_cp;
  for (int w = 1; w <= 30; ++w) {
    std::string joined;
    const int n = wraplin_count(text, w);
    for (int i = 1; i <= n; ++i) {
      std::string line = wraplin(text, w, i);
      ASSERT_FALSE(line.empty()) << "w " << w << " line " << i;
      ASSERT_LE(line.size(), static_cast<std::size_t>(w)) << "w " << w << " line " << i;
      if (line.back() == '-') line.pop_back();  // the text itself has no "-"
      joined += line;
    }
    EXPECT_EQ(joined, text) << "w " << w;
  }
}

TEST(Chclass, ClassesOfCp866Characters) {
  struct Case {
    const char* chars;
    int k;
  };
  const std::vector<Case> members = {
      {"АЕИОУЫЭЮЯаеиоуыэюя"_cp, 0},
      {"БВГДЖЗКЛМНПРСТФХЦЧШЩбвгджзклмнпрстфхцчшщ"_cp, 1},
      {"\n !,.:;", 2},
      {"ЙЪЬйъь"_cp, 3},
      {"\"'()*/\\{}", 4},
  };
  for (const auto& m : members) {
    const std::string chars = m.chars;
    for (int k = 0; k <= 4; ++k)
      for (char c : chars) EXPECT_EQ(chclass(c, k), k == m.k ? 1 : 0) << cp866::to_utf8(std::string(1, c)) << " k " << k;
  }
  const std::string outside = "Ёёaz09-?\0"_cp;
  for (int k = 0; k <= 5; ++k)
    for (char c : outside) EXPECT_EQ(chclass(c, k), 0) << static_cast<int>(static_cast<unsigned char>(c)) << " k " << k;
}

}  // namespace
