// Exact arithmetic on decimal magnitudes held as digit texts: the engine under
// the money strings (base/money.h), which adds the signs and the written forms.
//
// Amounts are views into the caller's text; results are views into a Scratch
// that the caller keeps alive while it reads them. Every operation is exact
// on any number of digits.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace decimal {

// An amount as the lenient reader finds it: everything before the first digit
// or point skipped (a "-" there makes it negative), then digits with at most
// one point; whatever follows is ignored.
struct Amount {
  bool negative = false;
  std::string_view whole;  // integer digits, leading zeros dropped
  std::string_view frac;   // fraction digits as written, trailing zeros kept

  bool is_zero() const;
};

Amount read_amount(std::string_view text);

// A magnitude result. Normalised results have no leading zeros in `whole` and
// no trailing zeros in `frac`; zero is two empty views.
struct Digits {
  std::string_view whole;
  std::string_view frac;

  bool is_zero() const { return whole.empty() && frac.empty(); }
};

// Working space for results: inline for amounts of ordinary length, on the
// heap beyond (out of memory ends through the error exit, named by the
// caller's AllocatingRoutine).
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Room for n characters; valid until the next call or the end of the Scratch.
  char* room(std::size_t n);

 private:
  char local_[96];
  std::unique_ptr<char[]> heap_;
};

// The digits buf[0, width), whose last `scale` are the fraction, normalised.
Digits normalised(const char* buf, std::size_t width, std::size_t scale);

// -1, 0 or 1 as |x| is below, equal to or above |y|.
int compare(const Amount& x, const Amount& y);

// |x| + |y|, normalised.
Digits add(const Amount& x, const Amount& y, Scratch& out);

// |x| - |y|, normalised; requires |x| >= |y|.
Digits subtract(const Amount& x, const Amount& y, Scratch& out);

// |x| * |y|, normalised.
Digits multiply(const Amount& x, const Amount& y, Scratch& out);

// |x| / |y| truncated to `decimals` fraction digits (>= 0): `frac` holds
// exactly that many digits, `whole` has no leading zeros. Requires y non-zero.
Digits divide(const Amount& x, const Amount& y, int decimals, Scratch& out);

}  // namespace decimal
