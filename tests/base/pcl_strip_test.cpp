// PCL sequences taken out of print-file lines for the screen.
#include "base/pcl_strip.h"

#include <gtest/gtest.h>

#include "base/cp866.h"

namespace {

TEST(PclStrip, SequencesEndAtTheFirstCapitalLetterAToY) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"\x1b&l1O\x1b(s0p16.67h8.5v0s0b0T  Report", "  Report"},
      {"a\x1b" "Eb", "ab"},                     // reset: ESC E
      {"\x1b&l6D\x1b&a10LText", "Text"},          // two sequences back to back
      {"x\x1bZzzY!", "x!"},                       // Z does not end a sequence, Y does
      {"x\x1b(10U\x1b(s1Q", "x"},                 // digits and signs run on
      {std::string("\x1b") + "ф"_cp + "ZA" + "яB"_cp, "яB"_cp},  // Cyrillic inside a sequence
      {"left\x1b&l1", "left"},                    // no letter follows: the rest goes
      {"\x1b", ""},
      {"\x1b\x1b" "A" "B", "B"},                  // a second ESC does not end the first
      {"a\x0f" "b\x12" "c", "a\x0f" "b\x12" "c"}, // SI and DC2 are not PCL: they stay
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(strip_pcl_sequences(text), c.out) << testing::PrintToString(c.in);
    EXPECT_EQ(text, c.out);
  }
}

TEST(PclStrip, CyrillicTextStays) {
  std::string text = std::string("\x1b(3R") + "Ведомость"_cp + "\x1b(s3B" + " ЗП"_cp;
  EXPECT_EQ(strip_pcl_sequences(text), "Ведомость ЗП"_cp);
}

}  // namespace
