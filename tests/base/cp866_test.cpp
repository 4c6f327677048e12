#include "base/cp866.h"

#include <gtest/gtest.h>

#include <set>

TEST(Cp866, LiteralsBecomeCp866Bytes) {
  EXPECT_EQ(std::string("АЯаярпя"_cp), "\x80\x9F\xA0\xEF\xE0\xAF\xEF");
  EXPECT_EQ(std::string("ЁёЄєЇїЎў"_cp), "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7");
  EXPECT_EQ(std::string("┌─┐│┘─└│"_cp), "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3");
  EXPECT_EQ(std::string("a\nb"_cp), "a\nb");
  // The Latin "p" inside a Russian word stays Latin.
  EXPECT_EQ(std::string("завеpшения"_cp).size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>("завеpшения"_cp[4]), 'p');
}

TEST(Cp866, GlyphTableIsABijection) {
  std::set<char32_t> seen(cp866::glyphs.begin(), cp866::glyphs.end());
  // 00h and 20h both show as a blank; every other glyph is distinct.
  EXPECT_EQ(seen.size(), 255u);
  for (int b = 1; b < 256; ++b) {
    if (b == 0x20) continue;
    EXPECT_EQ(cp866::from_unicode(cp866::glyphs[b]) == b || b < 0x80, true) << b;
  }
}

TEST(Cp866, RunTimeRoundTrip) {
  std::string all;
  for (int b = 0x20; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp866::from_utf8(cp866::to_utf8(all)), all);
  EXPECT_EQ(cp866::to_utf8("\x8F\xE0\xA8\xA2\xA5\xE2"), "Привет");
  EXPECT_EQ(cp866::glyph_utf8(0x10), "►");
  // Characters without a CP866 form and malformed bytes are dropped.
  EXPECT_EQ(cp866::from_utf8("a€b\xC3"), "ab");
}
