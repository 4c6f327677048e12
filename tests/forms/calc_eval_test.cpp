/*
 * Drives calc_eval with tables of input lines and checks its success flag, the accumulator and the
 * tape line after each one. The accumulator is a decimal string that each good line continues, so
 * the order of rows in a table matters. calc_term, which cuts a product into factors, is also
 * tested directly.
 */
#include "forms/calc_eval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One input line after another on one accumulator, as the user types them.
struct Step {
  const char* input;
  int precision;
  int ok;
  // A zero result is the empty string, not "0".
  const char* acc;   // afterwards
  const char* tape;  // the tape line of a good step
};

// Each call starts with an empty accumulator. The tape is preset to a marker before each step, so
// a refused line that writes to it is caught; the tape column of such a row is not compared.
void run(const std::vector<Step>& steps) {
  std::string acc;
  for (const auto& s : steps) {
    std::string tape = "untouched";
    const std::string before = acc;
    EXPECT_EQ(calc_eval(s.input, acc, s.precision, tape), s.ok) << s.input;
    EXPECT_EQ(acc, s.acc) << s.input;
    EXPECT_EQ(tape, s.ok ? s.tape : "untouched") << s.input;
    if (!s.ok) {
      EXPECT_EQ(acc, before) << s.input;
    }
  }
}

TEST(CalcEval, RunningResultWithPrecedence) {
  run({
      {"100", 5, 1, "100", "+100="},
      {"*3", 5, 1, "300", "100*3="},
      {"-50/4", 5, 1, "287.5", "300-50/4="},
      {"  +12.5  ", 5, 1, "300", "287.5+12.5="},
      {"/0.5", 5, 1, "600", "300/0.5="},
      {"-600", 5, 1, "", "600-600="},
  });
  run({{"2+3*4-6/3", 5, 1, "12", "+2+3*4-6/3="}});
  // a leading "-" of a product piece: 0 - 5 * 2
  run({{"-5*2", 5, 1, "-10", "-5*2="}, {"*-1", 5, 1, "10", "-10*-1="}});
  // below 1 the normalised form has no leading zero
  run({{"1/4", 5, 1, ".25", "+1/4="}, {"-1", 5, 1, "-.75", ".25-1="}});
}

TEST(CalcEval, PrecisionRoundsEveryResult) {
  run({{"10", 2, 1, "10", "+10="}, {"/3", 2, 1, "3.33", "10/3="}});
  run({{"10", 0, 1, "10", "+10="}, {"/3", 0, 1, "3", "10/3="}});
  // The quotient is rounded before the multiplication: 1/3 gives .33333, times 3 is .99999, not 1.
  run({{"1/3*3", 5, 1, ".99999", "+1/3*3="}});
  // The tape keeps the number as typed while the result is rounded, a half going up. An unsigned
  // line is added: 2.35+0.004 is 2.354, shown as 2.35.
  run({{"2.345", 2, 1, "2.35", "+2.345="}, {"0.004", 2, 1, "2.35", "2.35+0.004="}});
  run({{"2/3", 9, 1, ".666666667", "+2/3="}});
}

// Exact decimal arithmetic: no binary rounding anywhere.
TEST(CalcEval, ExactOnLongAmounts) {
  run({{"0.1+0.2", 5, 1, ".3", "+0.1+0.2="}, {"-0.3", 5, 1, "", ".3-0.3="}});
  run({{"9999999999999.99", 2, 1, "9999999999999.99", "+9999999999999.99="},
       {"+0.01", 2, 1, "10000000000000", "9999999999999.99+0.01="},
       {"*1000000", 2, 1, "10000000000000000000", "10000000000000*1000000="}});
}

// "/2-2" is refused although 100/2-2 would be 48. The last "/3" fails on width: 29 digits, a point
// and five places.
TEST(CalcEval, RefusesMalformedInputDivisionByZeroAndOverflow) {
  run({
      {"100", 5, 1, "100", "+100="},
      {"5**3", 5, 0, "100", ""},
      {"5 + 3", 5, 0, "100", ""},
      {"5a", 5, 0, "100", ""},
      {"1/0", 5, 0, "100", ""},
      {"/0", 5, 0, "100", ""},
      {"/0.000", 5, 0, "100", ""},
      {"/2-2", 5, 0, "100", ""},
      {"2/", 5, 0, "100", ""},
      // a factor longer than 31 characters
      {"12345678901234567890123456789012", 5, 0, "100", ""},
      // a result wider than the display (32 digits), and one that just fits
      {"*100000000000000000000000000000", 5, 0, "100", ""},
      {"*1000000000000000000000000000", 5, 1, "100000000000000000000000000000", "100*1000000000000000000000000000="},
      {"/3", 5, 0, "100000000000000000000000000000", ""},
  });
}

TEST(CalcTerm, SplitsProductsIntoFactors) {
  struct Case {
    const char* term;
    int ok;
    std::vector<std::string> factors;
  };
  // An operator stays at the front of its factor. "x5" passes, so a good return does not mean the
  // factors are numbers.
  const std::vector<Case> cases = {
      {"3*4", 1, {"3", "*4"}},
      {"6/3*2.5", 1, {"6", "/3", "*2.5"}},
      {"*3", 1, {"*3"}},
      {"x5", 1, {"x5"}},
      {"5**3", 0, {}},
      {"5 ", 0, {}},
      {"1.5e3", 0, {}},
      {"", 1, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> f;
    EXPECT_EQ(calc_term(c.term, f, 31), c.ok) << c.term;
    if (c.ok) {
      EXPECT_EQ(f, c.factors) << c.term;
    }
  }
  std::vector<std::string> f;
  // The limit counts the operator too: "*123" is 4 characters and fits, "*1234" is 5.
  EXPECT_EQ(calc_term("1*123", f, 4), 1);
  EXPECT_EQ(calc_term("1*1234", f, 4), 0);
}

}  // namespace
