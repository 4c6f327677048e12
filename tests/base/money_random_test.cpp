// Money-string arithmetic against an exact reference on scaled 128-bit
// integers: random amounts of up to 12 integer digits and 4 decimals, written
// as the tables and the arithmetic write them, with fixed seeds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/money.h"

namespace {

using i128 = __int128;

i128 pow10(int n) {
  i128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

std::string digits_of(i128 m) {  // m >= 0; "" for 0
  std::string s;
  while (m > 0) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  return s;
}

std::string fraction_digits(i128 m, int scale) {  // exactly `scale` digits
  std::string s = digits_of(m);
  return std::string(static_cast<std::size_t>(scale) - s.size(), '0') + s;
}

// An exact amount: value v / 10^scale, and the sign as written (a "-0" too).
struct Fixed {
  i128 v = 0;
  int scale = 0;
  bool negative = false;
};

i128 at_scale(const Fixed& a, int scale) { return a.v * pow10(scale - a.scale); }

bool same_value(const Fixed& a, const Fixed& b) {
  int s = std::max(a.scale, b.scale);
  return at_scale(a, s) == at_scale(b, s);
}

// The text the arithmetic writes for v / 10^scale: "" for zero, no trailing
// fraction zeros, "0" before the point of an amount below 1 unless
// `dash_point` puts the "-" there.
std::string canonical(i128 v, int scale, bool dash_point) {
  if (v == 0) return "";
  i128 m = v < 0 ? -v : v;
  std::string whole = digits_of(m / pow10(scale));
  std::string frac = scale > 0 ? fraction_digits(m % pow10(scale), scale) : "";
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string s = v < 0 ? "-" : "";
  if (whole.empty() && !(v < 0 && dash_point)) whole = "0";
  s += whole;
  if (!frac.empty()) s += "." + frac;
  return s;
}

// Reads a result: blanks, an optional sign, digits, optional point and digits
// (a cut that carried nothing keeps the operand's blanks and "+").
testing::AssertionResult parse(const std::string& s, Fixed& out) {
  out = Fixed{};
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return testing::AssertionSuccess();
  bool negative = s[i] == '-';
  if (s[i] == '-' || s[i] == '+') ++i;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] == '.' && !point) {
      point = true;
      continue;
    }
    if (s[i] < '0' || s[i] > '9') return testing::AssertionFailure() << "not an amount: '" << s << "'";
    out.v = out.v * 10 + (s[i] - '0');
    if (point) ++out.scale;
  }
  out.negative = negative;
  if (negative) out.v = -out.v;
  return testing::AssertionSuccess();
}

// Half up on the magnitude: |n| / d rounded, n and d positive.
i128 divide_half_up(i128 n, i128 d) {
  i128 q = n / d, r = n % d;
  return 2 * r >= d ? q + 1 : q;
}

class Amounts {
 public:
  explicit Amounts(unsigned seed) : rng_(seed) {}

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Mostly 8 to 12 integer digits, sometimes fewer; 0 to 4 decimals.
  Fixed amount(int max_decimals = 4) {
    int whole_digits = uniform(0, 3) == 0 ? uniform(0, 7) : uniform(8, 12);
    Fixed a;
    a.scale = uniform(0, max_decimals);
    a.v = random_digits(whole_digits) * pow10(a.scale) + random_digits(a.scale, false);
    a.negative = uniform(0, 1) == 1;
    if (a.negative) a.v = -a.v;
    return a;
  }

  i128 random_digits(int n, bool leading_nonzero = true) {
    i128 v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + uniform(i == 0 && leading_nonzero ? 1 : 0, 9);
    return v;
  }

  // The amount written as an operand: as the arithmetic writes it, or as a
  // field holds it (blank-padded, trailing zeros), or with "+" or "-.5".
  std::string text(const Fixed& a) {
    i128 m = a.v < 0 ? -a.v : a.v;
    std::string whole = digits_of(m / pow10(a.scale));
    std::string frac = a.scale > 0 ? fraction_digits(m % pow10(a.scale), a.scale) : "";
    int style = uniform(0, 3);
    std::string s;
    if (style == 1) s = std::string(static_cast<std::size_t>(uniform(1, 4)), ' ');
    s += a.negative ? "-" : (style == 2 ? "+" : "");
    s += whole.empty() && style != 3 ? "0" : whole;
    if (!frac.empty()) s += "." + frac;
    return s;
  }

 private:
  std::mt19937_64 rng_;
};

// The operand with 40 more fraction zeros: the same value through the
// long-digit path of the arithmetic.
std::string long_form(const std::string& s) {
  bool has_digits = s.find_first_of("0123456789") != std::string::npos;
  if (!has_digits) return s;
  return s + (s.find('.') == std::string::npos ? "." : "") + std::string(40, '0');
}

constexpr int kCases = 4000;

TEST(MoneyRandom, AdditionAndSubtractionMatchTheReference) {
  Amounts gen(20261226);
  for (int i = 0; i < kCases; ++i) {
    Fixed a = gen.amount(), b = gen.amount();
    std::string ta = gen.text(a), tb = gen.text(b);
    int s = std::max(a.scale, b.scale);
    for (bool minus : {false, true}) {
      bool b_negative = b.negative != minus;
      i128 exact = at_scale(a, s) + (minus ? -at_scale(b, s) : at_scale(b, s));
      // Unlike signs subtract; a negative difference is written "-.25".
      std::string expected = canonical(exact, s, a.negative != b_negative);
      std::string r = ta;
      int code = minus ? szminus(r, tb) : szplus(r, tb);
      ASSERT_EQ(r, expected) << ta << (minus ? " - " : " + ") << tb;
      ASSERT_EQ(code, r.empty() ? 0 : (r[0] == '-' ? -1 : static_cast<unsigned char>(r[0])));
      std::string l = long_form(ta);
      minus ? szminus(l, long_form(tb)) : szplus(l, long_form(tb));
      ASSERT_EQ(l, expected) << "long digits: " << ta << (minus ? " - " : " + ") << tb;
    }
    i128 diff = at_scale(a, s) - at_scale(b, s);
    int c = szsravn(ta, tb);
    ASSERT_EQ((c > 0) - (c < 0), (diff > 0) - (diff < 0)) << ta << " vs " << tb;
  }
}

TEST(MoneyRandom, MultiplicationMatchesTheReference) {
  Amounts gen(1103);
  for (int i = 0; i < kCases; ++i) {
    Fixed a = gen.amount(), b = gen.amount();
    std::string ta = gen.text(a), tb = gen.text(b);
    i128 exact = a.v * b.v;
    std::string expected = canonical(exact, a.scale + b.scale, false);
    std::string out;
    ASSERT_EQ(szmul(ta, tb, out), expected) << ta << " * " << tb;
    ASSERT_EQ(szmul(long_form(ta), long_form(tb), out), expected) << "long digits: " << ta << " * " << tb;
  }
}

// What the division writes, composed step by step from the exact quotient
// truncated to d + 1 decimals: 0.49 units of that place added to the
// magnitude, then rounded to d decimals.
std::string division_by_steps(i128 truncated, bool negative, int d) {
  int e = d + 1;
  std::string t = negative ? "-" : "";
  std::string whole = digits_of(truncated / pow10(e));
  t += whole.empty() ? "0" : whole;
  t += "." + fraction_digits(truncated % pow10(e), e);
  std::string unit = "0.49";
  Sumde(unit, -e);
  negative ? szminus(t, unit) : szplus(t, unit);
  szround(t, -d);
  return t;
}

void check_division(const Fixed& a, const Fixed& b, const std::string& ta, const std::string& tb, int d) {
  i128 n = (a.v < 0 ? -a.v : a.v) * pow10(b.scale);
  i128 den = (b.v < 0 ? -b.v : b.v) * pow10(a.scale);
  bool negative = a.v != 0 && (a.v < 0) != (b.v < 0);
  i128 rounded = divide_half_up(n * pow10(d), den);
  std::string out;
  szdiv(ta, tb, out, d);
  Fixed got;
  ASSERT_TRUE(parse(out, got)) << ta << " / " << tb;
  Fixed want{negative ? -rounded : rounded, d, negative};
  ASSERT_TRUE(same_value(got, want)) << ta << " / " << tb << " to " << d << " gave " << out;
  ASSERT_EQ(out, division_by_steps(n * pow10(d + 1) / den, negative, d)) << ta << " / " << tb << " to " << d;
  std::string long_out;
  szdiv(long_form(ta), long_form(tb), long_out, d);
  ASSERT_EQ(long_out, out) << "long digits: " << ta << " / " << tb << " to " << d;
}

TEST(MoneyRandom, DivisionMatchesTheReference) {
  Amounts gen(1104);
  for (int i = 0; i < kCases; ++i) {
    Fixed a = gen.amount(), b = gen.amount();
    if (b.v == 0) continue;
    check_division(a, b, gen.text(a), gen.text(b), gen.uniform(0, 4));
  }
}

TEST(MoneyRandom, DivisionRoundsExactHalvesUp) {
  Amounts gen(1105);
  for (int i = 0; i < kCases; ++i) {
    int d = gen.uniform(0, 3);
    Fixed b = gen.amount(2);
    if (b.v == 0) continue;
    // A quotient whose first dropped digit is a 5 with nothing behind it.
    i128 q = gen.random_digits(gen.uniform(1, 9), false) * 10 + 5;
    Fixed a{q * b.v, d + 1 + b.scale, false};
    if (gen.uniform(0, 1) == 1) a.v = -a.v;
    a.negative = a.v < 0;
    check_division(a, b, gen.text(a), gen.text(b), d);
  }
}

void check_rounding(const Fixed& a, const std::string& ta, int n) {
  std::string s = ta;
  szround(s, n);
  Fixed got;
  ASSERT_TRUE(parse(s, got)) << ta << " by " << n;
  i128 m = a.v < 0 ? -a.v : a.v;
  Fixed want = a;
  bool cut = n >= 0 || a.scale > -n;
  if (cut) {
    int keep = -n;  // decimals kept; negative for tens and above
    i128 r = divide_half_up(m, pow10(a.scale - keep));
    want = Fixed{a.v < 0 ? -r : r, std::max(keep, 0), false};
    if (keep < 0) want.v *= pow10(-keep);
  }
  ASSERT_TRUE(same_value(got, want)) << ta << " by " << n << " gave '" << s << "'";
}

TEST(MoneyRandom, RoundingMatchesTheReference) {
  Amounts gen(1106);
  for (int i = 0; i < kCases; ++i) {
    Fixed a = gen.amount();
    check_rounding(a, gen.text(a), gen.uniform(-4, 3));
  }
}

TEST(MoneyRandom, RoundingTakesExactHalvesUp) {
  Amounts gen(1107);
  for (int i = 0; i < kCases; ++i) {
    int n = gen.uniform(-3, 3);
    // The digit after the kept places is a 5 with only zeros behind it.
    int keep = -n;
    int scale = std::max(keep + 1, 0) + gen.uniform(0, 1);
    i128 kept = gen.random_digits(gen.uniform(0, 10), false);
    i128 half = 5 * pow10(scale - keep - 1);
    Fixed a{kept * pow10(scale - keep) + half, scale, gen.uniform(0, 1) == 1};
    if (a.negative) a.v = -a.v;
    check_rounding(a, gen.text(a), n);
  }
}

}  // namespace
