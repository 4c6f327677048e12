// Exact decimal magnitudes. Sums and differences go column by column over
// the operands laid out in a scratch buffer. Products and quotients of the
// payroll's amounts are computed on integers scaled by a power of ten, in
// 64/128-bit arithmetic; longer ones fall back to schoolbook loops over their
// digits. Both paths give the same digits; the tests check the long path
// through amounts with long fractions.
#include "base/decimal_digits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace decimal {

namespace {

using u128 = unsigned __int128;

// Digits that fit an integer path: 10^19 < 2^64 and 10^38 < 2^128.
constexpr std::size_t kU64Digits = 19;
constexpr std::size_t kU128Digits = 38;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int frac_digit(const Amount& a, std::size_t j) { return j < a.frac.size() ? a.frac[j] - '0' : 0; }

// Digits that carry value: the whole digits and the fraction, or the fraction
// without its leading zeros when there are no whole digits.
std::size_t significant_digits(const Amount& a) {
  if (!a.whole.empty()) return a.whole.size() + a.frac.size();
  std::size_t first = a.frac.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : a.frac.size() - first;
}

// The digits of a with the point removed, as an integer (fits by the caller).
template <typename Int>
Int scaled_value(const Amount& a) {
  Int v = 0;
  for (char c : a.whole) v = v * 10 + static_cast<Int>(c - '0');
  for (char c : a.frac) v = v * 10 + static_cast<Int>(c - '0');
  return v;
}

constexpr std::array<std::uint64_t, kU64Digits + 1> kPow10 = [] {
  std::array<std::uint64_t, kU64Digits + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

u128 pow10(std::size_t n) {
  if (n <= kU64Digits) return kPow10[n];
  u128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Writes v right-aligned into buf[0, width), zero-filled on the left.
void write_u64(char* buf, std::size_t width, std::uint64_t v) {
  char* p = buf + width;
  while (v != 0) {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  std::fill(buf, p, '0');
}

void write_u128(char* buf, std::size_t width, u128 v) {
  constexpr std::uint64_t kChunk = 10000000000000000000ull;  // 10^19
  std::size_t end = width;
  while (v > UINT64_MAX) {
    std::uint64_t low = static_cast<std::uint64_t>(v % kChunk);
    v /= kChunk;
    write_u64(buf + end - kU64Digits, kU64Digits, low);
    end -= kU64Digits;
  }
  write_u64(buf, end, static_cast<std::uint64_t>(v));
}

std::string_view strip_leading_zeros(std::string_view s) {
  std::size_t i = s.find_first_not_of('0');
  return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

std::string_view strip_trailing_zeros(std::string_view s) {
  std::size_t i = s.find_last_not_of('0');
  return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

// buf[0, width) holds digits whose last `decimals` are the fraction: the
// whole part without leading zeros, the fraction exactly as it stands.
Digits with_decimals(const char* buf, std::size_t width, std::size_t decimals) {
  std::string_view all(buf, width);
  return {strip_leading_zeros(all.substr(0, width - decimals)), all.substr(width - decimals)};
}

// Lays x out in r[0, w + f) aligned to w whole and f fraction digits.
void lay_out(const Amount& x, std::size_t w, std::size_t f, char* r) {
  std::fill(r, r + w + f, '0');
  std::copy(x.whole.begin(), x.whole.end(), r + w - x.whole.size());
  std::copy(x.frac.begin(), x.frac.end(), r + w);
}

// All digits of a, the point removed, leading zeros dropped.
std::string digit_text(const Amount& a) {
  std::string s(a.whole);
  s.append(a.frac);
  return std::string(strip_leading_zeros(s));
}

int compare_digit_texts(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// a -= b on digit texts without leading zeros, a >= b; a keeps no leading zeros.
void subtract_in_place(std::string& a, std::string_view b) {
  int borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    std::size_t i = a.size() - 1 - k;
    int d = a[i] - '0' - borrow - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
    borrow = d < 0;
    a[i] = static_cast<char>('0' + d + (borrow ? 10 : 0));
  }
  a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
}

}  // namespace

bool Amount::is_zero() const {
  return whole.empty() && frac.find_first_not_of('0') == std::string_view::npos;
}

Amount read_amount(std::string_view text) {
  Amount a;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && !is_digit(*p) && *p != '.') {
    if (*p == '-') a.negative = true;
    ++p;
  }
  while (p != end && *p == '0') ++p;
  const char* whole = p;
  while (p != end && is_digit(*p)) ++p;
  a.whole = std::string_view(whole, static_cast<std::size_t>(p - whole));
  if (p != end && *p == '.') {
    const char* frac = ++p;
    while (p != end && is_digit(*p)) ++p;
    a.frac = std::string_view(frac, static_cast<std::size_t>(p - frac));
  }
  return a;
}

Digits normalised(const char* buf, std::size_t width, std::size_t scale) {
  std::string_view all(buf, width);
  return {strip_leading_zeros(all.substr(0, width - scale)), strip_trailing_zeros(all.substr(width - scale))};
}

char* Scratch::room(std::size_t n) {
  if (n <= sizeof local_) return local_;
  heap_.reset(new char[n]);
  return heap_.get();
}

int compare(const Amount& x, const Amount& y) {
  if (x.whole.size() != y.whole.size()) return x.whole.size() < y.whole.size() ? -1 : 1;
  int c = x.whole.compare(y.whole);
  if (c != 0) return c < 0 ? -1 : 1;
  std::size_t f = std::max(x.frac.size(), y.frac.size());
  for (std::size_t j = 0; j < f; ++j) {
    int dx = frac_digit(x, j), dy = frac_digit(y, j);
    if (dx != dy) return dx < dy ? -1 : 1;
  }
  return 0;
}

Digits add(const Amount& x, const Amount& y, Scratch& out) {
  std::size_t w = std::max(x.whole.size(), y.whole.size());
  std::size_t f = std::max(x.frac.size(), y.frac.size());
  char* r = out.room(w + 1 + f);
  r[0] = '0';
  lay_out(x, w, f, r + 1);
  char* p = r + w + 1 + f - (f - y.frac.size());
  int carry = 0;
  auto add_digits = [&](std::string_view digits) {
    for (std::size_t k = digits.size(); k-- > 0;) {
      int s = (*--p - '0') + (digits[k] - '0') + carry;
      carry = s >= 10;
      *p = static_cast<char>('0' + s - (carry ? 10 : 0));
    }
  };
  add_digits(y.frac);
  add_digits(y.whole);
  while (carry) {
    int s = (*--p - '0') + 1;
    carry = s >= 10;
    *p = static_cast<char>('0' + s - (carry ? 10 : 0));
  }
  return normalised(r, w + 1 + f, f);
}

Digits subtract(const Amount& x, const Amount& y, Scratch& out) {
  std::size_t w = std::max(x.whole.size(), y.whole.size());
  std::size_t f = std::max(x.frac.size(), y.frac.size());
  char* r = out.room(w + f);
  lay_out(x, w, f, r);
  char* p = r + w + f - (f - y.frac.size());
  int borrow = 0;
  auto subtract_digits = [&](std::string_view digits) {
    for (std::size_t k = digits.size(); k-- > 0;) {
      int d = (*--p - '0') - (digits[k] - '0') - borrow;
      borrow = d < 0;
      *p = static_cast<char>('0' + d + (borrow ? 10 : 0));
    }
  };
  subtract_digits(y.frac);
  subtract_digits(y.whole);
  while (borrow) {  // |x| >= |y|: ends before the first digit
    int d = (*--p - '0') - 1;
    borrow = d < 0;
    *p = static_cast<char>('0' + d + (borrow ? 10 : 0));
  }
  return normalised(r, w + f, f);
}

Digits multiply(const Amount& x, const Amount& y, Scratch& out) {
  std::size_t scale = x.frac.size() + y.frac.size();
  if (significant_digits(x) <= kU64Digits && significant_digits(y) <= kU64Digits) {
    u128 p = static_cast<u128>(scaled_value<std::uint64_t>(x)) * scaled_value<std::uint64_t>(y);
    std::size_t width = std::max<std::size_t>(kU128Digits + 1, scale);
    char* r = out.room(width);
    write_u128(r, width, p);
    return normalised(r, width, scale);
  }
  // Schoolbook product over all digits; its length always covers the scale.
  std::string a = std::string(x.whole) + std::string(x.frac);
  std::string b = std::string(y.whole) + std::string(y.frac);
  std::size_t width = a.size() + b.size();
  std::vector<std::uint64_t> acc(width, 0);
  for (std::size_t i = a.size(); i-- > 0;) {
    std::uint64_t carry = 0;
    for (std::size_t j = b.size(); j-- > 0;) {
      std::uint64_t v = acc[i + j + 1] + static_cast<std::uint64_t>(a[i] - '0') * (b[j] - '0') + carry;
      acc[i + j + 1] = v % 10;
      carry = v / 10;
    }
    acc[i] += carry;
  }
  char* r = out.room(width);
  for (std::size_t i = 0; i < width; ++i) r[i] = static_cast<char>('0' + acc[i]);
  return normalised(r, width, scale);
}

Digits divide(const Amount& x, const Amount& y, int decimals, Scratch& out) {
  std::size_t dec = static_cast<std::size_t>(std::max(decimals, 0));
  // q = x_digits * 10^k / y_digits with k = dec + fy - fx, as integers.
  long long k = static_cast<long long>(dec) + static_cast<long long>(y.frac.size()) -
                static_cast<long long>(x.frac.size());
  std::size_t up = k > 0 ? static_cast<std::size_t>(k) : 0;
  std::size_t down = k < 0 ? static_cast<std::size_t>(-k) : 0;
  if (significant_digits(x) + up <= kU128Digits && significant_digits(y) + down <= kU128Digits) {
    u128 n = scaled_value<u128>(x) * pow10(up);
    u128 d = scaled_value<u128>(y) * pow10(down);
    u128 q = (n <= UINT64_MAX && d <= UINT64_MAX)
                 ? static_cast<u128>(static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(d))
                 : n / d;
    std::size_t width = std::max<std::size_t>(kU128Digits + 1, dec + 1);
    char* r = out.room(width);
    write_u128(r, width, q);
    return with_decimals(r, width, dec);
  }
  // Long division, one quotient digit per numerator digit.
  std::string n = digit_text(x);
  n.append(up, '0');
  std::string d = digit_text(y);
  d.append(down, '0');
  std::size_t width = std::max(n.size(), dec + 1);
  char* r = out.room(width);
  std::fill(r, r + width - n.size(), '0');
  std::string rem;
  for (std::size_t i = 0; i < n.size(); ++i) {
    if (!rem.empty() || n[i] != '0') rem.push_back(n[i]);
    char q = '0';
    while (compare_digit_texts(rem, d) >= 0) {
      subtract_in_place(rem, d);
      ++q;
    }
    r[width - n.size() + i] = q;
  }
  return with_decimals(r, width, dec);
}

}  // namespace decimal
