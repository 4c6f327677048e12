// Money strings, typed dates, amounts in words, word wrap and the
// calculator's line: any bytes in, no read or write past an end, and the
// arithmetic against exact 128-bit integers where the operands fit.
#include <cstdint>
#include <optional>
#include <string>

#include "base/dates.h"
#include "base/money.h"
#include "base/wrap.h"
#include "forms/calc_eval.h"
#include "forms/sum_words.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using i128 = __int128;

// An amount read the way the money routines read an operand: everything
// before the first digit or point skipped, a "-" in that part making it
// negative, then digits with at most one point. Empty when it has more than
// 18 digits (the products must fit).
struct Exact {
  i128 units = 0;  // the amount times 10 to the power scale
  int scale = 0;
};

std::optional<Exact> exact_of(std::string_view s) {
  std::size_t i = 0;
  bool neg = false;
  while (i < s.size() && !(s[i] >= '0' && s[i] <= '9') && s[i] != '.') neg |= s[i++] == '-';
  Exact e;
  bool point = false;
  int digits = 0;
  for (; i < s.size(); ++i) {
    if (s[i] == '.' && !point) {
      point = true;
    } else if (s[i] >= '0' && s[i] <= '9') {
      if (++digits > 18) return std::nullopt;
      e.units = e.units * 10 + (s[i] - '0');
      if (point) ++e.scale;
    } else {
      break;
    }
  }
  if (neg) e.units = -e.units;
  return e;
}

i128 pow10(int n) {
  i128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// a and b at one scale, the larger of the two.
void align(Exact& a, Exact& b) {
  if (a.scale < b.scale) a.units *= pow10(b.scale - a.scale), a.scale = b.scale;
  if (b.scale < a.scale) b.units *= pow10(a.scale - b.scale), b.scale = a.scale;
}

bool same_value(Exact a, Exact b) {
  align(a, b);
  return a.units == b.units;
}

// A result the arithmetic wrote must be in the written form: optional "-",
// digits, an optional point with digits; and it must read back exactly.
Exact read_result(const std::string& r, const char* who) {
  std::size_t i = r.empty() || r[0] != '-' ? 0 : 1;
  bool point = false;
  for (; i < r.size(); ++i) {
    if (r[i] == '.' && !point) point = true;
    else fuzz::expect(r[i] >= '0' && r[i] <= '9', std::string(who) + " wrote a text not in the money form: " + r);
  }
  Exact e;
  bool pt = false;
  for (char c : r) {
    if (c == '.') pt = true;
    else if (c != '-') e.units = e.units * 10 + (c - '0'), e.scale += pt;
  }
  if (!r.empty() && r[0] == '-') e.units = -e.units;
  return e;
}

i128 abs128(i128 v) { return v < 0 ? -v : v; }

// Rounds units at scale to `keep` decimals (keep may be negative: tens,
// hundreds), half up on the magnitude.
Exact round_half_up(Exact e, int keep) {
  if (e.scale <= keep) return e;
  const i128 unit = pow10(e.scale - keep);
  i128 m = abs128(e.units);
  i128 q = m / unit;
  if ((m % unit) * 2 >= unit) ++q;
  Exact r{e.units < 0 ? -q : q, keep};
  if (keep < 0) r = Exact{r.units * pow10(-keep), 0};
  return r;
}

void money(fuzz::Bytes& in) {
  const int op = in.number(0, 4);
  std::string a = in.piece(40);
  const std::string b = in.piece(40);
  const int n = in.number(-12, 12);
  const auto ea = exact_of(a), eb = exact_of(b);
  switch (op) {
    case 0: {
      std::string s = a;
      szplus(s, b);
      if (ea && eb) {
        Exact want = *ea, other = *eb;
        align(want, other);
        want.units += other.units;
        fuzz::expect(same_value(read_result(s, "szplus"), want), "szplus(" + a + ", " + b + ") = " + s);
      }
      std::string d = a;
      szminus(d, b);
      if (ea && eb) {
        Exact want = *ea, other = *eb;
        align(want, other);
        want.units -= other.units;
        fuzz::expect(same_value(read_result(d, "szminus"), want), "szminus(" + a + ", " + b + ") = " + d);
        const int c = szsravn(a, b);
        const int sign = want.units < 0 ? -1 : want.units > 0 ? 1 : 0;
        fuzz::expect((c < 0 ? -1 : c > 0 ? 1 : 0) == sign, "szsravn(" + a + ", " + b + ")");
      }
      break;
    }
    case 1: {
      std::string out;
      szmul(a, b, out);
      if (ea && eb) {
        Exact want{ea->units * eb->units, ea->scale + eb->scale};
        fuzz::expect(same_value(read_result(out, "szmul"), want), "szmul(" + a + ", " + b + ") = " + out);
      }
      break;
    }
    case 2: {
      const int d = in.number(0, 9);
      std::string out;
      szdiv(a, b, out, d);
      if (ea && eb && eb->scale + d <= 18) {
        if (eb->units == 0) {
          fuzz::expect(out == a, "szdiv by zero changed " + a + " to " + out);
        } else {
          // |a| / |b| to d decimals: |A| 10^(sb+d) / (|B| 10^sa), half up.
          const i128 num = abs128(ea->units) * pow10(eb->scale + d);
          const i128 den = abs128(eb->units) * pow10(ea->scale);
          i128 q = num / den;
          if ((num % den) * 2 >= den) ++q;
          const bool neg = (ea->units < 0) != (eb->units < 0);
          const Exact want{neg ? -q : q, d};
          fuzz::expect(same_value(read_result(out, "szdiv"), want),
                       "szdiv(" + a + ", " + b + ", " + std::to_string(d) + ") = " + out);
        }
      }
      break;
    }
    case 3: {
      // Rounding works on texts in the written form: take a sum's result.
      std::string s = a;
      szplus(s, "0");
      const std::string before = s;
      szround(s, n);
      if (const auto e = exact_of(before)) {
        const Exact got = read_result(s, "szround");
        fuzz::expect(same_value(got, round_half_up(*e, -n)),
                     "szround(" + before + ", " + std::to_string(n) + ") = " + s);
      }
      break;
    }
    default: {
      std::string s = a;
      Sumde(s, n);
      std::string t = a;
      sztrunc(t, in.number(0, 2000000));
      std::string u = a;
      sznorm(u);
      szltrim0(u);
      szblank(u);
      std::string buf;
      sznum(buf, in.number(0, 40), in.number(0, 12));
      szfmt(buf, in.number(0, 40), in.number(0, 12), b);
      dstr ds = a;
      STRNUM(ds, in.number(0, 40), in.number(0, 12));
      break;
    }
  }
}

void dates(fuzz::Bytes& in) {
  const bool four = in.byte() & 1;
  const std::string typed = in.piece(40);
  dstr t = typed;
  const int code = four ? datchk4(t) : datchk2(t);
  fuzz::expect(code >= 0 && code <= 15, "date check code out of range");
  if (code == kDateValid && t != typed) {
    // A rewritten date is in its shown form and checks again unchanged.
    fuzz::expect(t.size() == (four ? 10u : 8u), "rewritten date of a wrong length: " + std::string(t));
    dstr again = t;
    fuzz::expect((four ? datchk4(again) : datchk2(again)) == kDateValid && again == t,
                 "a rewritten date does not check again: " + std::string(t));
  }
  dstr s = typed;
  dstr out;
  datshow(s, out);
  dstr p = typed;
  std::int16_t d = 0, m = 0, y = 0;
  datparse(p, d, m, y);
  dstr q = typed;
  mdays8(q);
  dow(typed);
  dat2dbf(typed, out);
  dstr r = typed;
  datsep8(r, '.');
  dstr r6 = typed;
  datsep6(r6, '/');
  dstr mm = typed;
  mmyysep(mm, '.');
}

void words(fuzz::Bytes& in) {
  const std::string amount = in.rest();
  dstr d;
  sum_words(amount, d);
}

void wrap(fuzz::Bytes& in) {
  const int w = in.number(-2, 90);
  const std::string text = in.rest();
  const int lines = wraplin_count(text, w);
  fuzz::expect(lines >= 0, "negative line count");
  if (w < 1) {
    fuzz::expect(lines == 0, "lines at a width below 1");
    return;
  }
  fuzz::expect(lines <= static_cast<int>(text.size()) + 1, "more lines than characters");
  for (int n = 1; n <= lines; ++n) {
    const std::string line = wraplin(text, w, n);
    fuzz::expect(static_cast<int>(line.size()) <= w + 1, "a line wider than the width");
  }
  fuzz::expect(wraplin(text, w, lines + 1).empty(), "a line past the last");
}

void calculator(fuzz::Bytes& in) {
  std::string acc = in.piece(31);
  const int precision = in.number(0, 9);
  const std::string line = in.rest();
  std::string tape;
  if (calc_eval(line, acc, precision, tape))
    fuzz::expect(static_cast<int>(acc.size()) <= kCalcWidth, "a calculator result wider than its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::init();
  fuzz::Bytes in(data, size);
  switch (in.number(0, 4)) {
    case 0: money(in); break;
    case 1: dates(in); break;
    case 2: words(in); break;
    case 3: wrap(in); break;
    default: calculator(in); break;
  }
  return 0;
}
