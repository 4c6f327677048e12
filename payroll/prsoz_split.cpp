// The arithmetic of the ceiling report: an employee's excess of the month
// and the change of an earlier month's excess, split by kinds of income.
#include <string>

#include "base/money.h"
#include "payroll/prsoz.h"

namespace {

std::string total(const prsoz_sums& s) {
  std::string t;
  for (int c = 1; c <= 5; ++c) szplus(t, s[static_cast<std::size_t>(c)]);
  return t;
}

// The amount above the ceiling; empty when it is not above it.
std::string above(const std::string& base, const std::string& ceiling) {
  std::string e = base;
  if (szminus(e, ceiling) <= 0) e.clear();
  return e;
}

// Adds amount × s[c] / (s1 + ... + s5) into column c + 1 for every category,
// the ratio taken to 8 decimals; nothing when the sums add up to zero.
void split(prsoz_columns& cols, const std::string& amount, const prsoz_sums& s) {
  const std::string divisor = total(s);
  if (szempty(divisor)) return;
  std::string ratio;
  szdiv(amount, divisor, ratio, 8);
  for (int c = 1; c <= 5; ++c) {
    std::string part;
    szmul(s[static_cast<std::size_t>(c)], ratio, part);
    szplus(cols[static_cast<std::size_t>(c + 1)], part);
  }
}

int sign(const std::string& a) {
  const int c = szsravn(a, "");
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string magnitude(const std::string& a) {
  if (sign(a) >= 0) return a;
  std::string m;
  szminus(m, a);
  return m;
}

// |a| below |b|.
bool smaller(const std::string& a, const std::string& b) { return szsravn(magnitude(a), magnitude(b)) < 0; }

}  // namespace

int prsoz_category(int kind, bool base) {
  switch (kind) {
    case 117: case 118: case 166: return 5;
    case 601: case 605: case 606: case 607: return 2;
    case 617: return 3;
    case 530: return 4;
    default: return base ? 1 : 0;
  }
}

void prsoz_split(prsoz_columns& T, const prsoz_sums& K, const std::string& ceiling) {
  const std::string excess = above(total(K), ceiling);
  if (excess.empty()) return;
  szplus(T[1], excess);
  if (!szempty(K[5]) && szsravn(excess, K[5]) <= 0) {
    szplus(T[6], excess);
    return;
  }
  split(T, excess, K);
}

void prsoz_change(prsoz_columns& D, const std::string& old_base, const std::string& new_base,
                  const prsoz_sums& E, const std::string& ceiling) {
  std::string b = above(new_base, ceiling);
  szminus(b, above(old_base, ceiling));
  if (szempty(b)) return;
  szplus(D[1], b);
  if (szsravn(new_base, ceiling) > 0 && szsravn(old_base, ceiling) > 0) {
    for (int c = 1; c <= 5; ++c) szplus(D[static_cast<std::size_t>(c + 1)], E[static_cast<std::size_t>(c)]);
    return;
  }
  if (sign(b) * sign(E[5]) > 0 && smaller(b, E[5])) {
    szplus(D[6], b);
    return;
  }
  split(D, b, E);
}
