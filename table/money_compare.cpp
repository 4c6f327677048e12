/*
 * Compares amounts as digit strings, so long ones neither overflow nor get rounded. read_amount
 * splits each text into sign, whole part and fraction and strips the zeros that carry no value.
 * compare_magnitude relies on that stripping, and money_compare applies the signs.
 */
#include "table/money_compare.h"

#include <string>

namespace {

struct Amount {
  bool negative = false;
  std::string whole;  // no leading zeros
  std::string frac;   // no trailing zeros
};

Amount read_amount(std::string_view s) {
  Amount a;
  std::size_t i = 0;
  while (i < s.size() && !(s[i] >= '0' && s[i] <= '9') && s[i] != '.') {
    if (s[i] == '-') a.negative = true;
    ++i;
  }
  bool point = false;
  for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      // A second point ends the number: "1.2.3" reads as 1.2.
      if (point) break;
      point = true;
    } else {
      (point ? a.frac : a.whole) += s[i];
    }
  }
  a.whole.erase(0, a.whole.find_first_not_of('0') == std::string::npos ? a.whole.size()
                                                                         : a.whole.find_first_not_of('0'));
  while (!a.frac.empty() && a.frac.back() == '0') a.frac.pop_back();
  // Zero loses its sign, so "-0.00" equals "0".
  if (a.whole.empty() && a.frac.empty()) a.negative = false;
  return a;
}

int compare_magnitude(const Amount& a, const Amount& b) {
  // Without leading zeros the longer whole part is larger: 100 beats 99, though "99" sorts later
  // as text.
  if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
  if (int c = a.whole.compare(b.whole)) return c < 0 ? -1 : 1;
  if (int c = a.frac.compare(b.frac)) return c < 0 ? -1 : 1;
  return 0;
}

}  // namespace

int money_compare(std::string_view a, std::string_view b) {
  const Amount x = read_amount(a), y = read_amount(b);
  if (x.negative != y.negative) return x.negative ? -1 : 1;
  const int m = compare_magnitude(x, y);
  // Below zero the larger magnitude is the smaller amount.
  return x.negative ? -m : m;
}
