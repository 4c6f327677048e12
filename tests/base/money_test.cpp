#include "base/money.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"

namespace {

struct SumCase {
  std::string a, b;
  std::string expected;
  int code;
};

TEST(MoneyArithmetic, AdditionWritesItsForms) {
  const std::vector<SumCase> cases = {
      {"12.50", "0.5", "13", '1'},
      {"-0.5", "0.5", "", 0},
      {"-0.3", "-0.2", "-0.5", -1},  // sum of two negative magnitudes
      {"1", "-1.25", "-.25", -1},    // difference, second magnitude larger
      {"0.25", "0", "0.25", '0'},
      {"   12.50", "0.5", "13", '1'},  // a field value as it stands
      {"12.5 " + std::string("грн"_cp), "+1", "13.5", '1'},
      {"+7", "-3", "4", '4'},
      {"abc", "", "", 0},
      {"- 5", "2", "-3", -1},
      {"99.99", "0.01", "100", '1'},
      {"007.50", "0.500", "8", '8'},
      {"1.2.3", "1", "2.2", '2'},  // a second point ends the amount
      {"99999999999999999999999999999999999999999", "1", "1" + std::string(41, '0'), '1'},
  };
  for (const SumCase& c : cases) {
    std::string a = c.a;
    EXPECT_EQ(szplus(a, c.b), c.code) << c.a << " + " << c.b;
    EXPECT_EQ(a, c.expected) << c.a << " + " << c.b;
  }
}

TEST(MoneyArithmetic, SubtractionWritesItsForms) {
  const std::vector<SumCase> cases = {
      {"1", "1.25", "-.25", -1},
      {"-1", "0.25", "-1.25", -1},
      {"   5", "", "5", '5'},
      {"0.5", "0.25", "0.25", '0'},
      {"-0.25", "-0.5", "0.25", '0'},
      {"-0.5", "-0.25", "-.25", -1},
      {"-0.5", "0.25", "-0.75", -1},
      {"3", "10", "-7", -1},
      {"1.10", "1.1", "", 0},
      {"100", "0.01", "99.99", '9'},
  };
  for (const SumCase& c : cases) {
    std::string a = c.a;
    EXPECT_EQ(szminus(a, c.b), c.code) << c.a << " - " << c.b;
    EXPECT_EQ(a, c.expected) << c.a << " - " << c.b;
  }
}

TEST(MoneyArithmetic, OperandMayBeTheResultItself) {
  std::string a = "12.25";
  szplus(a, a);
  EXPECT_EQ(a, "24.5");
  szminus(a, a);
  EXPECT_EQ(a, "");
  std::string m = "-1.5";
  szmul(m, m, m);
  EXPECT_EQ(m, "2.25");
  std::string d = "10";
  szdiv(d, "4", d, 2);
  EXPECT_EQ(d, "2.50");
}

TEST(MoneyArithmetic, ComparisonByValue) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  for (const Case& c : std::vector<Case>{{"10", "9.99", 1},
                                         {"", "0.00", 0},
                                         {"-1", "0", -1},
                                         {"  12.50", "12.5", 0},
                                         {"-0.5", "-.25", -1},
                                         {"0.5", "0.25", 1}}) {
    int r = szsravn(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(MoneyArithmetic, SummiWorksOnMagnitudes) {
  std::string a = "-2";
  EXPECT_EQ(summi(a, "-5", 0, 1, 1), -1);
  EXPECT_EQ(a, "-7");
  a = "2";
  summi(a, "5", 1, 0, 0);  // 5 - 2
  EXPECT_EQ(a, "3");
  a = "0.2";
  summi(a, "0.5", 0, 0, 0);
  EXPECT_EQ(a, "-.3");
}

TEST(MoneyArithmetic, MultiplicationIsExact) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"1.5", "-2", "-3"},
           {"0.1", "0.1", "0.01"},
           {"0", "5", ""},
           {"", "5", ""},
           {"-0.5", "1", "-0.5"},
           {" 12.50", "2", "25"},
           {"-3", "-0.25", "0.75"},
           {"123456789012.34", "0.13", "16049382571.6042"},
           {"12345678901234567890123", "98765432109876543210", "1219326311370217952249611949260778341714830"},
           {"1234567890.1234567890123", "9876543210.9876543210", "12193263113702179522.4961194926077834171483"},
       }) {
    std::string out = "old";
    EXPECT_EQ(szmul(c.a, c.b, out), c.expected) << c.a << " * " << c.b;
  }
}

TEST(MoneyArithmetic, DivisionIsExactAndRoundsHalfUp) {
  struct Case {
    const char* a;
    const char* b;
    int d;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"10", "4", 2, "2.50"},  // nothing carried: d decimals stay
           {"2", "3", 2, "0.67"},
           {"-2", "3", 2, "-0.67"},
           {"5", "", 2, "5"},
           {"  5.0", "0.00", 2, "  5.0"},  // a zero divisor leaves the dividend as it stands
           {"0.03", "2", 2, "0.02"},       // exact half, which a double would miss
           {"1.005", "1", 2, "1.01"},
           {"6", "2", 2, "3.00"},
           {"6", "2", 0, "3"},
           {"7", "2", 0, "4"},
           {"-7", "2", 0, "-4"},
           {"1", "8", 2, "0.13"},
           {"-1", "8", 2, "-0.13"},
           {"0.995", "1", 2, "1"},  // carried: normalised
           {"0", "5", 2, "0.00"},
           {"-1", "1000", 2, "-0.00"},
           {"1", "3", 0, "0"},
           {"123456789012.34", "-0.07", 2, "-1763668414462.00"},
           {"123456789012345678901234567890.5", "3", 2, "41152263004115226300411522630.17"},
           {"12497", "10", -2, "1200"},  // to hundreds: 1249.7 is below the half
           {"12500", "10", -2, "1300"},
           {"24", "1", -1, "20"},
       }) {
    std::string out = "old";
    EXPECT_EQ(szdiv(c.a, c.b, out, c.d), c.expected) << c.a << " / " << c.b << " to " << c.d;
  }
}

TEST(MoneyRounding, CutsAndCarries) {
  struct Case {
    const char* s;
    int n;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"2.345", -2, "2.35"},
           {"-0.125", -2, "-0.13"},
           {"1.04", -1, "1.0"},  // nothing carried: only cut
           {"1.5", -2, "1.5"},   // fraction not longer than the decimals: unchanged
           {"1.50", -2, "1.50"},
           {"5", -2, "5"},
           {"0.995", -2, "1"},
           {"-0.995", -2, "-1"},
           {"2.5", 0, "3"},
           {"-2.5", 0, "-3"},
           {"0.4", 0, "0"},
           {".5", 0, "1"},  // a leading point reads as "0."
           {".4", 0, "0"},
           {"7", 0, "7"},
           {"7.", 0, "7"},
           {"150", 2, "200"},
           {"149", 2, "100"},
           {"60", 3, ""},
           {"9", 1, "10"},
           {"50", 2, "100"},
           {"-5600", 4, "-10000"},
           {"-60", 3, "000"},
           {"1234.56", 1, "1230"},
       }) {
    std::string s = c.s;
    szround(s, c.n);
    EXPECT_EQ(s, c.expected) << c.s << " by " << c.n;
  }
}

TEST(MoneyScaling, SumdeMovesThePoint) {
  struct Case {
    const char* s;
    int n;
    const char* expected;
    int code;
  };
  for (const Case& c : std::vector<Case>{
           {"1.5", 2, "150", '1'},
           {"5", -2, "0.05", '0'},
           {"0.05", 2, "5", '5'},
           {"-5", -1, "-0.5", -1},
           {"", 3, "", 0},
           {"-0", 1, "", 0},
           {"  12", 1, "120", '1'},
           {"  -12.5", 1, "-125", -1},  // a right-aligned field value keeps its sign
           {"100", -2, "1", '1'},
           {"+5", 1, "+50", '+'},
           {"1.25", 0, "1.25", '1'},
       }) {
    std::string s = c.s;
    EXPECT_EQ(Sumde(s, c.n), c.code) << c.s << " by " << c.n;
    EXPECT_EQ(s, c.expected) << c.s << " by " << c.n;
  }
}

TEST(MoneyScaling, TruncationTowardZero) {
  struct Case {
    const char* s;
    int unit;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"345.67", 100, "300"},
                                         {"-234", 100, "-200"},
                                         {"345", 7, "300"},
                                         {"  45.9 ", 10, "40"},
                                         {"45", 100, ""},
                                         {"-45", 100, ""},
                                         {"1234567", 1000000, "1000000"}}) {
    std::string s = c.s;
    sztrunc(s, c.unit);
    EXPECT_EQ(s, c.expected) << c.s << " to " << c.unit;
  }
}

TEST(MoneyText, DoubleToText) {
  struct Case {
    double x;
    int n;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{2.5, 2, "2.50"},
                                         {-0.125, 2, "-0.12"},
                                         {0.4, 0, ""},
                                         {-0.4, 0, "-0"},
                                         {3.999, 0, "3"},
                                         {0.0, 2, "0.00"},
                                         {1e20, 1, "100000000000000000000.0"}}) {
    std::string d = "old";
    EXPECT_EQ(dtosz(c.x, c.n, d), c.expected) << c.x << " with " << c.n;
  }
}

TEST(MoneyText, NormalisingAndZeroTests) {
  struct Case {
    const char* s;
    const char* norm;
    const char* ltrim0;
    int empty;
  };
  for (const Case& c : std::vector<Case>{{"0.50", ".5", ".50", 0},
                                         {"000", "", "", 1},
                                         {"-0.50", "-.5", "-.50", 0},
                                         {"  +12.0", "12", "  +12.0", 0},
                                         {"100", "100", "100", 0},
                                         {"+05", "5", "5", 0},
                                         {"-007", "-7", "-7", 0},
                                         {"", "", "", 1},
                                         {"0.0", "", ".0", 1},
                                         {" . ", ". ", " . ", 1}}) {
    std::string n = c.s, t = c.s;
    EXPECT_EQ(sznorm(n), c.norm) << c.s;
    EXPECT_EQ(szltrim0(t), c.ltrim0) << c.s;
    EXPECT_EQ(szempty(c.s), c.empty) << c.s;
  }
  std::string zero = "0.00", one = " 1";
  EXPECT_EQ(szblank(zero), "    ");
  EXPECT_EQ(szblank(one), " 1");
}

TEST(MoneyText, ColumnsNeverRound) {
  struct Case {
    const char* s;
    int w, dec;
    const char* strnum;
    const char* sznum;
  };
  for (const Case& c : std::vector<Case>{{"12.5", 8, 2, "   12.50", "   12.50"},
                                         {"", 5, 2, "     ", "    0"},
                                         {"0.00", 3, 0, "   ", "  0"},
                                         {"12.345", 8, 2, "   12.34", "   12.34"},
                                         {"  7 ", 4, 0, "   7", "   7"},
                                         {".5", 6, 2, "   .50", "   .50"},
                                         {"123456", 3, 0, "123456", "123456"},
                                         {"12.9", 5, 0, "   12", "   12"},
                                         {"-.25", 6, 3, " -.250", " -.250"}}) {
    std::string a = c.s, b = c.s;
    EXPECT_EQ(STRNUM(a, c.w, c.dec), c.strnum) << c.s;
    EXPECT_EQ(sznum(b, c.w, c.dec), c.sznum) << c.s;
  }
}

TEST(MoneyText, FieldFormatWithSeparator) {
  struct Case {
    const char* s;
    int w, dec;
    const char* sep;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"0.5", 6, 2, ",", "  0,50"},
                                         {"123", 2, 0, ".", "12"},
                                         {"-.5", 7, 2, ".", "  -0.50"},
                                         {"12.345", 8, 2, ",", "   12,34"},
                                         {"0.5", 4, 0, ".", "    "},
                                         {"-0.5", 4, 0, ".", "   -"},
                                         {"", 4, 2, ".", "    "},
                                         {"  00", 3, 1, ".", "   "},
                                         {"1234.5", 9, 1, " = ", " 1234 = 5"},
                                         {"12", 6, 1, ",", "  12,0"}}) {
    std::string b = c.s;
    EXPECT_EQ(szfmt(b, c.w, c.dec, c.sep), c.expected) << c.s;
  }
}

}  // namespace
