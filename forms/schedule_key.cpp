#include "forms/schedule_key.h"

#include "base/dstr.h"

std::string graf_month_key(int year, int month) { return itosr(year, 4, '0') + itosr(month, 2, '0'); }

std::string graf_key(int year, int month, std::string_view ngraf) {
  // As the index builder writes a numeric field: trimmed, right-aligned
  // with "0" on the left, a longer text cut to the width.
  std::string num(ngraf);
  alltrim(num);
  const std::size_t w = kGrafNumWidth;
  num = num.size() >= w ? num.substr(0, w) : std::string(w - num.size(), '0') + num;
  return graf_month_key(year, month) + num;
}
