// Money strings in columns and fields: trimming, zero tests, the fixed-decimal
// forms of screens and reports (never rounded: the fraction is cut or filled),
// and the text of a true double.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/dstr.h"
#include "base/errexit.h"
#include "base/money.h"

namespace {

void pad_left(std::string& s, int w) {
  if (w > 0 && s.size() < static_cast<std::size_t>(w)) s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
}

// Cuts or "0"-fills the fraction behind s[from] to exactly dec digits.
void fit_fraction(std::string& s, std::size_t from, int dec) {
  // from is the place behind the point, so for "12." it is 3 and with dec 2 the text must end at
  // 5, giving "12.00"; "1.999" is cut to "1.99".
  std::size_t want = from + static_cast<std::size_t>(dec);
  if (s.size() > want)
    s.resize(want);
  else
    s.append(want - s.size(), '0');
}

// The column form shared by STRNUM and sznum; false for blank or zero.
bool column_form(std::string& s, int w, int dec) {
  // Trimming comes first so that blanks of the caller's field do not count towards w. On false the
  // text is left unpadded and the caller writes its own form for zero.
  alltrim(s);
  if (szempty(s)) return false;
  std::size_t point = s.find('.');
  if (dec > 0) {
    if (point == std::string::npos) {
      point = s.size();
      s.push_back('.');
    }
    fit_fraction(s, point + 1, dec);
  } else if (point != std::string::npos) {
    s.resize(point);
  }
  pad_left(s, w);
  return true;
}

}  // namespace

dstr& dtosz(double x, int n, dstr& d) {
  const AllocatingRoutine site("STRCPY:");
  d.clear();
  if (!std::isfinite(x)) return d;
  char buf[400];
  // The largest double has 309 integer digits, so with the point, 31 decimals and the ending zero
  // it takes 342 bytes of buf. Taking the digits from this longer text cuts them instead of
  // rounding to n: 2.999 with n 2 gives "2.99".
  std::snprintf(buf, sizeof buf, "%.31f", std::fabs(x));
  std::string_view digits(buf);
  std::size_t point = digits.find('.');
  if (x < 0) d.push_back('-');
  d.append(digits.substr(0, point));
  if (n > 0) {
    d.push_back('.');
    std::string_view frac = digits.substr(point + 1);
    std::size_t take = std::min(frac.size(), static_cast<std::size_t>(n));
    d.append(frac.substr(0, take));
    d.append(static_cast<std::size_t>(n) - take, '0');
  }
  if (d == "0") d.clear();
  return d;
}

std::string& sznorm(std::string& s) {
  std::size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
  // The search gives npos when nothing but zeros, "+" and blanks is left; clipping it to the size
  // makes the erase take the whole rest.
  std::size_t to = std::min(s.find_first_not_of("0+ ", from), s.size());
  s.erase(from, to - from);
  // Without this test "100" would lose its integer zeros. With a point present the search from the
  // right stops there at the latest, so "5.00" becomes "5." and then "5".
  if (s.find('.') != std::string::npos) {
    s.erase(std::min(s.find_last_not_of('0') + 1, s.size()));
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::string& szltrim0(std::string& s) {
  std::size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
  // A blank stops this search, unlike the one in sznorm, and the fraction is not touched:
  // "-007.50" gives "-7.50".
  std::size_t to = std::min(s.find_first_not_of("0+", from), s.size());
  s.erase(from, to - from);
  return s;
}

int szempty(std::string_view s) { return s.find_first_not_of(" 0.") == std::string_view::npos ? 1 : 0; }

std::string& szblank(std::string& s) {
  if (szempty(s)) std::fill(s.begin(), s.end(), ' ');
  return s;
}

dstr& STRNUM(dstr& d, int w, int dec) {
  const AllocatingRoutine site("PADL:");
  if (!column_form(d, w, dec)) d.assign(static_cast<std::size_t>(std::max(w, 0)), ' ');
  return d;
}

std::string& sznum(std::string& buf, int w, int dec) {
  const AllocatingRoutine site("PADL:");
  if (!column_form(buf, w, dec)) {
    // A width of 0 or less still leaves the single "0".
    buf.assign(static_cast<std::size_t>(std::max(w - 1, 0)), ' ');
    buf.push_back('0');
  }
  return buf;
}

std::string& szfmt(std::string& buf, int w, int dec, std::string_view sep) {
  const AllocatingRoutine site("PADL:");
  sznorm(buf);
  if (szempty(buf)) {
    buf.assign(static_cast<std::size_t>(std::max(w, 0)), ' ');
    return buf;
  }
  std::size_t point = buf.find('.');
  if (dec > 0) {
    std::size_t whole = point == std::string::npos ? buf.size() : point;
    // The amount is below 1, as ".5" or "-.5". The "0" goes in behind the sign, giving "-0.5", and
    // whole moves on so that it still marks the point.
    if (whole == 0 || (whole == 1 && buf[0] == '-')) {
      buf.insert(whole, 1, '0');
      ++whole;
    }
    if (whole < buf.size())
      buf.replace(whole, 1, sep);
    else
      buf.append(sep);
    fit_fraction(buf, whole + sep.size(), dec);
  } else if (point != std::string::npos) {
    buf.resize(point);
  }
  alltrim(buf);
  if (w <= 0)
    buf.clear();
  else if (buf.size() > static_cast<std::size_t>(w))
    buf.resize(static_cast<std::size_t>(w));
  else
    pad_left(buf, w);
  return buf;
}
