// Money-string arithmetic: signs, the written forms and rounding on top of
// the exact magnitudes of base/decimal_digits.h.
//
// The forms follow how the results come about:
//   - a sum of two magnitudes, or a product, gets "0" before the point of an
//     amount below 1, also behind its "-" ("-0.5");
//   - a difference whose second magnitude was the larger gets its "-" where
//     that "0" would stand ("-.25");
//   - rounding that carries nothing only cuts the text ("1.0", "2.50").
#include "base/money.h"

#include <algorithm>

#include "base/decimal_digits.h"
#include "base/dstr.h"
#include "base/errexit.h"

using decimal::Amount;
using decimal::Digits;
using decimal::Scratch;

namespace {

int sign_code(std::string_view s) {
  if (s.empty()) return 0;
  return s[0] == '-' ? -1 : static_cast<unsigned char>(s[0]);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Writes a result: zero is the empty text; `sign` ("-", "+" or none) comes
// first; a result below 1 gets "0" before its point, or, when `swapped` (a
// difference whose second magnitude was the larger), "-" in that place.
void write_result(std::string& out, char sign, bool swapped, const Digits& r) {
  if (r.is_zero()) {
    out.clear();
    return;
  }
  std::size_t n = 2 + r.whole.size() + 1 + r.frac.size();
  Scratch scratch;
  char* text = scratch.room(n);
  char* p = text;
  if (sign) *p++ = sign;
  if (swapped)
    *p++ = '-';
  else if (r.whole.empty())
    *p++ = '0';
  p = std::copy(r.whole.begin(), r.whole.end(), p);
  if (!r.frac.empty()) {
    *p++ = '.';
    p = std::copy(r.frac.begin(), r.frac.end(), p);
  }
  out.assign(text, static_cast<std::size_t>(p - text));
}

char minus_if(bool negative) { return negative ? '-' : 0; }

// The outcome of a signed addition or subtraction before it is written.
struct Outcome {
  bool neg = false;      // "-" in front (a sum of two negative magnitudes)
  bool swapped = false;  // a difference whose second magnitude was the larger
  Digits digits;
};

// |x| - |y| as summi writes it.
Outcome difference(const Amount& x, const Amount& y, Scratch& s) {
  if (decimal::compare(x, y) >= 0) return {false, false, decimal::subtract(x, y, s)};
  return {false, true, decimal::subtract(y, x, s)};
}

// x + y, or x - y when `minus`, by the table of signs: equal signs add the
// magnitudes (negative when both are), unlike signs subtract the negative
// magnitude from the positive one.
Outcome signed_sum(const Amount& x, const Amount& y, bool minus, Scratch& s) {
  bool y_negative = y.negative != minus;
  if (x.negative == y_negative) return {x.negative, false, decimal::add(x, y, s)};
  return x.negative ? difference(y, x, s) : difference(x, y, s);
}

int plus_or_minus(std::string& a, std::string_view b, bool minus, const char* routine) {
  const AllocatingRoutine site(routine);
  Scratch s;
  Outcome r = signed_sum(decimal::read_amount(a), decimal::read_amount(b), minus, s);
  write_result(a, minus_if(r.neg), r.swapped, r.digits);
  return sign_code(a);
}

// One unit of 10 to the power p as a money string ("0.01", "1", "100").
std::string unit_text(int p) {
  std::string unit;
  if (p >= 0) {
    unit.assign(1, '1');
    unit.append(static_cast<std::size_t>(p), '0');
  } else {
    unit.assign("0.");
    unit.append(static_cast<std::size_t>(-p - 1), '0');
    unit.push_back('1');
  }
  return unit;
}

// Adds one unit of 10 to the power p to the magnitude of s.
void carry_unit(std::string& s, int p) {
  std::string unit = unit_text(p);  // short enough to need no heap for |p| < 14
  if (decimal::read_amount(s).negative)
    szminus(s, unit);
  else
    szplus(s, unit);
}

// Moves the point of the digits of s by n places (see Sumde) into out.
void move_point(std::string_view s, int n, std::string& out) {
  // A sign after leading blanks still leads: a right-aligned field value.
  std::size_t i = std::min(s.find_first_not_of(' '), s.size());
  char sign = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+'))
    sign = s[i++];
  else
    i = 0;
  // The digits, blanks read as "0", with at most one point.
  std::size_t start = i, point = std::string_view::npos;
  for (; i < s.size(); ++i) {
    if (is_digit(s[i]) || s[i] == ' ') continue;
    if (s[i] == '.' && point == std::string_view::npos) {
      point = i;
      continue;
    }
    break;
  }
  std::size_t end = i;
  std::size_t whole_len = (point == std::string_view::npos ? end : point) - start;
  std::size_t digit_count = end - start - (point == std::string_view::npos ? 0 : 1);
  // The new point lies `new_point` digits from the left of the digits padded
  // with `left` zeros on the left and enough zeros on the right.
  long long np = static_cast<long long>(whole_len) + n;
  std::size_t left = np < 0 ? static_cast<std::size_t>(-np) : 0;
  std::size_t new_point = np < 0 ? 0 : static_cast<std::size_t>(np);
  std::size_t width = std::max(left + digit_count, new_point);
  Scratch scratch;
  char* r = scratch.room(width);
  std::fill(r, r + width, '0');
  std::size_t k = left;
  for (std::size_t j = start; j < end; ++j) {
    if (j == point) continue;
    r[k++] = s[j] == ' ' ? '0' : s[j];
  }
  write_result(out, sign, false, decimal::normalised(r, width, width - new_point));
}

}  // namespace

int szplus(std::string& a, std::string_view b) { return plus_or_minus(a, b, false, "szplus:"); }

int szminus(std::string& a, std::string_view b) { return plus_or_minus(a, b, true, "szminus:"); }

int szsravn(std::string_view a, std::string_view b) {
  const AllocatingRoutine site("szsravn:");
  Scratch s;
  Outcome r = signed_sum(decimal::read_amount(a), decimal::read_amount(b), true, s);
  if (r.digits.is_zero()) return 0;
  if (r.neg || r.swapped) return -1;
  return r.digits.whole.empty() ? '0' : static_cast<unsigned char>(r.digits.whole[0]);
}

int summi(std::string& a, std::string_view b, int swap, int add, int neg) {
  const AllocatingRoutine site("summi:");
  Amount x = decimal::read_amount(a), y = decimal::read_amount(b);
  if (swap) std::swap(x, y);
  Scratch s;
  Outcome r = add ? Outcome{false, false, decimal::add(x, y, s)} : difference(x, y, s);
  write_result(a, minus_if(neg != 0), r.swapped, r.digits);
  return sign_code(a);
}

std::string& szmul(std::string_view a, std::string_view b, std::string& out) {
  const AllocatingRoutine site("szplus:");
  Amount x = decimal::read_amount(a), y = decimal::read_amount(b);
  Scratch s;
  Digits p = decimal::multiply(x, y, s);
  write_result(out, minus_if(x.negative != y.negative), false, p);
  return out;
}

std::string& szdiv(std::string_view a, std::string_view b, std::string& out, int d) {
  const AllocatingRoutine site("szplus:");
  Amount x = decimal::read_amount(a), y = decimal::read_amount(b);
  if (y.is_zero()) {
    out.assign(a);
    return out;
  }
  bool neg = !x.is_zero() && x.negative != y.negative;
  Scratch s;
  if (d < 0) {
    // Rounding to tens or more: the whole quotient, 0.49 added, then rounded.
    // (0.49 of a unit, not of a power of ten above it: a larger addend would
    // lift 1249.7 to hundreds as 1300.)
    Digits q = decimal::divide(x, y, 0, s);
    std::string t = neg ? "-" : "";
    t.append(q.whole.empty() ? std::string_view("0") : q.whole);
    if (t == "0") t.clear();
    if (neg)
      szminus(t, "0.49");
    else
      szplus(t, "0.49");
    szround(t, -d);
    out = t;
    return out;
  }
  // The quotient truncated to d + 1 decimals, then 0.49 units of that place
  // and rounding to d decimals: the first dropped digit alone decides the
  // carry, and a text that carried nothing keeps its d decimals.
  std::size_t dec = static_cast<std::size_t>(d);
  Digits q = decimal::divide(x, y, d + 1, s);
  bool carry = q.frac[dec] >= '5';
  out.clear();
  if (!carry) {
    if (neg) out.push_back('-');
    if (q.whole.empty()) out.push_back('0');
    out.append(q.whole);
    if (dec > 0) {
      out.push_back('.');
      out.append(q.frac.substr(0, dec));
    }
    return out;
  }
  // One unit of the last kept place added: the digits grow by one.
  Scratch up;
  std::size_t n = q.whole.size() + dec;
  char* r = up.room(n + 1);
  r[0] = '0';
  std::copy(q.whole.begin(), q.whole.end(), r + 1);
  std::copy(q.frac.begin(), q.frac.begin() + static_cast<std::ptrdiff_t>(dec), r + 1 + q.whole.size());
  std::size_t i = n;
  while (i > 0 && r[i] == '9') r[i--] = '0';
  ++r[i];
  write_result(out, minus_if(neg), false, decimal::normalised(r, n + 1, dec));
  return out;
}

void szround(std::string& s, int n) {
  bool carry = false;
  if (n < 0) {
    std::size_t point = s.find('.');
    if (point == std::string::npos) return;
    std::size_t keep = point + 1 + static_cast<std::size_t>(-static_cast<long long>(n));
    if (keep >= s.size()) return;
    carry = s[keep] >= '5' && s[keep] <= '9';
    s.resize(keep);
  } else if (n == 0) {
    if (!s.empty() && s[0] == '.') s.insert(0, 1, '0');
    std::size_t point = s.find('.');
    if (point == std::string::npos) return;
    carry = point > 0 && point + 1 < s.size() && s[point + 1] >= '5' && s[point + 1] <= '9';
    s.resize(point);
  } else {
    std::size_t point = s.find('.');
    if (point != std::string::npos) s.resize(point);
    std::size_t places = static_cast<std::size_t>(n);
    if (s.size() < places) {
      s.clear();
      return;
    }
    std::size_t look = s.size() - places;
    carry = s[look] >= '5' && s[look] <= '9';
    std::fill(s.begin() + static_cast<std::ptrdiff_t>(look), s.end(), '0');
  }
  if (carry) carry_unit(s, n);
}

int Sumde(std::string& s, int n) {
  const AllocatingRoutine site("Sumde:");
  move_point(s, n, s);
  return sign_code(s);
}

void sztrunc(std::string& s, std::int32_t unit) {
  int places = 2;
  switch (unit) {
    case 10: places = 1; break;
    case 100: places = 2; break;
    case 1000: places = 3; break;
    case 10000: places = 4; break;
    case 100000: places = 5; break;
    case 1000000: places = 6; break;
    default: break;
  }
  alltrim(s);
  Sumde(s, -places);
  std::size_t point = s.find('.');
  if (point != std::string::npos) s.resize(point);
  Sumde(s, places);
}
