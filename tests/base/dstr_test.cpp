/*
 * Checks the string builders on dstr by the text they leave and by the variable they hand back.
 * The first tests are tables: each row makes its own variables, runs one builder and returns the
 * text, and a shared loop compares it with the expected string. The later tests keep variables
 * across several statements, because they are about the state a call leaves behind for the next
 * one.
 */
#include "base/dstr.h"

#include "base/cp866.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The lambda creates its variables when called, so rows share no state and can be added or
// reordered freely.
struct BuildCase {
  const char* what;
  // Returns by value: the text must be copied out before the lambda's local variable is destroyed.
  std::function<dstr()> build;
  std::string expected;
};

void expect_all(const std::vector<BuildCase>& cases) {
  // EXPECT_EQ lets the remaining rows run after a mismatch; the printed label is needed because
  // every row fails at this same line.
  for (const BuildCase& c : cases) EXPECT_EQ(c.build(), c.expected) << c.what;
}

// A variable holding `text`, built the way callers build one.
dstr var(std::string_view text) {
  dstr d;
  STRCPY(d, text);
  return d;
}

TEST(Builders, PadCutAndCentre) {
  // CENTER with a blank fill trims first: "  ab " in width 7 becomes "ab", and of the five free
  // places two go left and three right. With '*' in width 9 all five characters stay, leaving two
  // places on each side.
  expect_all({
      {"PADL fills the left", [] { dstr d = var("12"); return PADL(d, 5, '0'); }, "00012"},
      {"PADL never shortens", [] { dstr d = var("123"); return PADL(d, 2, '0'); }, "123"},
      {"PADR cuts", [] { dstr d = var("123"); return PADR(d, 2, ' '); }, "12"},
      {"PADR fills the right", [] { dstr d = var("a"); return PADR(d, 3, '.'); }, "a.."},
      {"PADR negative width", [] { dstr d = var("abc"); return PADR(d, -1, ' '); }, ""},
      {"CENTER trims for a blank fill", [] { dstr d = var("  ab "); return CENTER(d, 7, ' '); }, "  ab   "},
      {"CENTER keeps blanks for another fill", [] { dstr d = var("  ab "); return CENTER(d, 9, '*'); }, "**  ab **"},
      {"CENTER rounds the left down", [] { dstr d = var("ab"); return CENTER(d, 5, '-'); }, "-ab--"},
      {"CENTER cuts a longer text", [] { dstr d = var("abcdef"); return CENTER(d, 3, ' '); }, "abc"},
      {"STRINT", [] { dstr d; return STRINT(-5, d, 4, '0'); }, "00-5"},
      {"STRLONG fills", [] { dstr d; return STRLONG(42, d, 5, '0'); }, "00042"},
      {"STRLONG of 0 is only fill", [] { dstr d; return STRLONG(0, d, 3, ' '); }, "   "},
      {"STRLONG never cuts", [] { dstr d; return STRLONG(4294967295u, d, 3, '0'); }, "4294967295"},
      {"STRSIM", [] { dstr d = var("old"); return STRSIM(d, 3, '-'); }, "---"},
  });
}

TEST(Builders, SubstringsAndTemplates) {
  // Places count from 1. The rows for an empty result start from "x" to prove that old text is
  // cleared. In "@ 2x" the count reads as 2, but skipping digits stops at the blank, so two blanks
  // are followed by the untouched " 2x".
  expect_all({
      {"SUBSTR count", [] { dstr d; return SUBSTR("abcdef", d, 3, 2); }, "cd"},
      {"SUBSTR 0 to the end", [] { dstr d; return SUBSTR("abcdef", d, 3, 0); }, "cdef"},
      {"SUBSTR stops at the end", [] { dstr d; return SUBSTR("abcdef", d, 5, 10); }, "ef"},
      {"SUBSTR last place", [] { dstr d; return SUBSTR("abcdef", d, 6, 1); }, "f"},
      {"SUBSTR beyond", [] { dstr d = var("x"); return SUBSTR("abcdef", d, 7, 1); }, ""},
      {"SUBSTR before", [] { dstr d = var("x"); return SUBSTR("abcdef", d, 0, 1); }, ""},
      {"SUBSTR negative count", [] { dstr d = var("x"); return SUBSTR("abcdef", d, 2, -1); }, ""},
      {"substrb", [] { return substrb("abcdef", 2, 3); }, "bcd"},
      {"STRBEF first piece", [] { dstr d; return STRBEF("a,b,c", d, 1, ','); }, "a"},
      {"STRBEF middle piece", [] { dstr d; return STRBEF("a,b,c", d, 3, ','); }, "b"},
      {"STRBEF to the end", [] { dstr d; return STRBEF("abc", d, 2, ','); }, "bc"},
      {"STRBEF outside", [] { dstr d = var("x"); return STRBEF("abc", d, 4, ','); }, ""},
      {"STRTPL count", [] { dstr d; return STRTPL("A@3B", d); }, "A   B"},
      {"STRTPL swallows a second placeholder", [] { dstr d; return STRTPL("@2@1", d); }, "  "},
      {"STRTPL without digits", [] { dstr d; return STRTPL("x@", d); }, "x"},
      {"STRTPL two counts", [] { dstr d; return STRTPL("a@2b@1c", d); }, "a  b c"},
      {"STRTPL several digits", [] { dstr d; return STRTPL("@12|", d); }, std::string(12, ' ') + "|"},
      {"STRTPL reads the count as atoin", [] { dstr d; return STRTPL("@ 2x", d); }, "   2x"},
  });
}

TEST(Builders, JoinAndSet) {
  // Starting from "old" or "ab" separates the builders that replace the text from those that
  // append to it.
  expect_all({
      {"STRCPY of empty", [] { dstr d = var("x"); return STRCPY(d, ""); }, ""},
      {"STRADD", [] { dstr d = var("ab"); return STRADD(d, "cd"); }, "abcd"},
      {"STRADD to null", [] { dstr d; return STRADD(d, "cd"); }, "cd"},
      {"STRJOIN", [] { dstr d = var("old"); return STRJOIN(d, "ab", "cd"); }, "abcd"},
      {"STRADDS in order", [] { dstr d = var("a"); return STRADDS(d, "b", std::string("c"), "d"_cp); }, "abcd"},
      {"STRSET in order", [] { dstr d = var("old"); return STRSET(d, "x", "y", "z"); }, "xyz"},
      {"STRSET of nothing", [] { dstr d = var("old"); return STRSET(d); }, ""},
  });
}

// The variable itself as an argument is read before it is replaced.
TEST(Builders, OwnTextAsArgument) {
  // In STRADDS(d, d, "-", d) the last piece must be the "ab" held at the call; reading the growing
  // variable would give "abab-abab-".
  expect_all({
      {"STRADD(d, d)", [] { dstr d = var("ab"); return STRADD(d, d); }, "abab"},
      {"STRJOIN(d, d, x)", [] { dstr d = var("ab"); return STRJOIN(d, d, "x"); }, "abx"},
      {"STRJOIN(d, x, d)", [] { dstr d = var("ab"); return STRJOIN(d, "x", d); }, "xab"},
      {"STRADDS(d, d, d)", [] { dstr d = var("ab"); return STRADDS(d, d, "-", d); }, "abab-ab"},
      {"STRSET(d, x, d)", [] { dstr d = var("ab"); return STRSET(d, "[", d, "]"); }, "[ab]"},
      {"STRCPY(d, part of d)", [] { dstr d = var("abcdef"); return STRCPY(d, std::string_view(d).substr(2)); }, "cdef"},
      {"SUBSTR(d, d)", [] { dstr d = var("abcdef"); return SUBSTR(d, d, 2, 3); }, "bcd"},
      {"STRBEF(d, d)", [] { dstr d = var("key=val"); return STRBEF(d, d, 1, '='); }, "key"},
      {"STRTPL(d, d)", [] { dstr d = var("x@2y"); return STRTPL(d, d); }, "x  y"},
  });
}

// Room asked for is no text: a variable made with room reads as empty and
// takes text as any other.
TEST(Builders, RoomIsNotText) {
  dstr d = var("text");
  // Fills forty places with zero characters, so the text ends at the first one.
  STRSIM(d, 40, '\0');
  EXPECT_EQ(d, "");
  // Appending must start at the front, not behind the forty places.
  EXPECT_EQ(STRADD(d, "abc"), "abc");

  dstr fresh = STRNEW(30);
  EXPECT_EQ(fresh, "");
  EXPECT_EQ(STRADD(fresh, "x"), "x");
}

TEST(Builders, FreeMakesTheNullVariable) {
  dstr a = var(std::string(100, 'a')), b = var("b"), c;
  STRFREE(a);
  STRFREE(a);  // the second finds it null
  EXPECT_EQ(a, "");
  // A freed variable takes text again, so the next call meets both filled and null variables.
  a = "a";
  STRFREES(a, b, c);
  EXPECT_EQ(a + b + c, "");
}

TEST(Builders, ResultChainsIntoTheNextCall) {
  dstr d, e;
  // Runs from the inside out, "7", "007", "007-"; each result must be d itself, or the later steps
  // would miss it.
  STRADD(PADL(STRCPY(d, "7"), 3, '0'), "-");
  EXPECT_EQ(d, "007-");
  // Here e becomes "ab..", and its text from place 2 replaces the "007-" in d.
  SUBSTR(PADR(STRCPY(e, "ab"), 4, '.'), d, 2, 0);
  EXPECT_EQ(d, "b..");
}

}  // namespace
