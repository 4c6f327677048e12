// Amounts in words: the integer part, zero-filled to twelve digits, is read in
// four groups of three (billions, millions, thousands, units); each group gives
// its hundreds, tens and units words and, but for the units group, the scale
// word in the form its last number asks for. Every word ends with a blank.
#include "forms/sum_words.h"

#include "base/cp866.h"
#include "base/dstr.h"

#include <array>

namespace {

// 0 and 1 are the feminine one and two; the number n (1-19) is entry n + 1.
constexpr std::array<const char*, 21> kUnits = {
    "одна "_cp,         "две "_cp,          "один "_cp,         "два "_cp,          "три "_cp,
    "четыре "_cp,       "пять "_cp,         "шесть "_cp,        "семь "_cp,         "восемь "_cp,
    "девять "_cp,       "десять "_cp,       "одиннадцать "_cp,  "двенадцать "_cp,   "тринадцать "_cp,
    "четырнадцать "_cp, "пятнадцать "_cp,   "шестнадцать "_cp,  "семнадцать "_cp,   "восемнадцать "_cp,
    "девятнадцать "_cp,
};

// The tens words of the digits 2 to 9.
constexpr std::array<const char*, 8> kTens = {
    "двадцать "_cp,  "тридцать "_cp,  "сорок "_cp,       "пятьдесят "_cp,
    "шестьдесят "_cp, "семьдесят "_cp, "восемьдесят "_cp, "девяносто "_cp,
};

// The hundreds words of the digits 1 to 9.
constexpr std::array<const char*, 9> kHundreds = {
    "сто "_cp,     "двести "_cp,  "триста "_cp,    "четыреста "_cp, "пятьсот "_cp,
    "шестьсот "_cp, "семьсот "_cp, "восемьсот "_cp, "девятьсот "_cp,
};

// Billions, millions, thousands: the form for 1, for 2-4 and for the rest.
constexpr std::array<std::array<const char*, 3>, 3> kScales = {{
    {"миллиард "_cp, "миллиарда "_cp, "миллиардов "_cp},
    {"миллион "_cp, "миллиона "_cp, "миллионов "_cp},
    {"тысяча "_cp, "тысячи "_cp, "тысяч "_cp},
}};

constexpr int kGroups = 4;
constexpr int kThousands = 2;
constexpr int kUnitsGroup = 3;
constexpr std::size_t kDigits = 12;

bool all_digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void append_group(std::string& d, int group, int h, int t, int u) {
  if (h != 0) d += kHundreds[static_cast<std::size_t>(h - 1)];
  if (t >= 2) d += kTens[static_cast<std::size_t>(t - 2)];
  const int n = t == 1 ? 10 + u : u;
  const bool feminine = (group == kThousands || group == kUnitsGroup) && (n == 1 || n == 2);
  if (n != 0) d += kUnits[static_cast<std::size_t>(feminine ? n - 1 : n + 1)];
  if (group != kUnitsGroup && (h | t | u) != 0) {
    const int form = n == 1 ? 0 : (n >= 2 && n <= 4 ? 1 : 2);
    d += kScales[static_cast<std::size_t>(group)][static_cast<std::size_t>(form)];
  }
}

}  // namespace

const dstr& sum_words(std::string_view amount, dstr& d) {
  d.clear();
  const auto point = amount.find('.');
  dstr whole(amount.substr(0, point)), kopecks;
  alltrim(whole);
  if (point != std::string_view::npos) rtrim(kopecks = amount.substr(point + 1));
  if (!all_digits(whole) || !all_digits(kopecks)) return d;
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.size() > kDigits) return d;

  const dstr digits = replic(static_cast<int>(kDigits - whole.size()), '0') + whole;
  d = "Грн. "_cp;
  for (int g = 0; g < kGroups; ++g) {
    const auto at = [&](int i) { return digits[static_cast<std::size_t>(3 * g + i)] - '0'; };
    append_group(d, g, at(0), at(1), at(2));
  }
  if (!kopecks.empty()) {
    dstr k = kopecks.substr(0, 2);
    if (k.size() == 1) k += '0';
    d += " Коп. "_cp;
    d += k;
  }
  return d;
}
