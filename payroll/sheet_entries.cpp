// Sheet entries: building, inserting, replacing and removing them in a list.
#include <string>
#include <string_view>

#include "base/money.h"
#include "payroll/sheet.h"

M_ARRAY nachisl;
M_ARRAY uderzh;
std::array<std::int16_t, 1000> vo_fixed{};

int kind_fixed(int kind) {
  return kind >= 0 && kind < static_cast<int>(vo_fixed.size()) ? vo_fixed[static_cast<std::size_t>(kind)] : 0;
}

std::string entry_field(std::string_view entry, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t comma = entry.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  if (n < 1 || start >= entry.size() + (n == 1 ? 1 : 0)) return {};
  const std::size_t end = entry.find(',', start);
  return std::string(entry.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

int entry_fields(std::string_view entry) {
  if (entry.empty()) return 0;
  int n = 1;
  for (std::size_t i = 0; i < entry.size(); ++i)
    if (entry[i] == ',' && i + 1 < entry.size()) ++n;
  return n;
}

int entry_kind(std::string_view entry) { return atoin(entry_field(entry, 1)); }

namespace {

std::string trimmed(std::string_view s) {
  std::string t(s);
  return alltrim(t);
}

// The amount in the arithmetic's own form: no blanks, no leading zeros but
// the one before the point of an amount below 1, no trailing fraction zeros.
std::string normal_sum(std::string_view sum) {
  std::string out;
  return szmul(sum, "1", out);
}

// Steps 1-4 of building an entry; recalc < 0 for tab_put (no fifth field).
std::string build_entry(std::string_view kind_text, std::string_view quantity, std::string_view sum,
                        std::string_view month, int recalc) {
  std::string e = trimmed(kind_text) + "," + normal_sum(sum);
  const bool with_quantity = !szempty(quantity);
  const bool with_month = !szempty(month);
  if (with_quantity) e += "," + trimmed(quantity);
  if (with_month) e += (with_quantity ? "," : ",,") + trimmed(month);
  if (recalc > 0) e += with_month ? ",1" : with_quantity ? ",,1" : ",,,1";
  return e;
}

// An entry of the kind that has a month field equal to month as a number.
bool same_kind_and_month(std::string_view entry, int kind, int month) {
  return entry_kind(entry) == kind && entry_fields(entry) >= 4 && atoin(entry_field(entry, 4)) == month;
}

void ensure_array(M_ARRAY& list) {
  if (M_ALEN(list) < 0) M_ASIZE(list, 0);
}

// Removing, the same for both operations.
void remove_entry(M_ARRAY& list, int kind, std::string_view quantity, std::string_view month) {
  const int n = M_ALEN(list);
  if (!szempty(month)) {
    const int m = atoin(month);
    for (int i = 1; i <= n; ++i)
      if (same_kind_and_month(list[i], kind, m)) {
        M_ADEL(list, i);
        return;
      }
    return;
  }
  int wanted = atoin(quantity);
  if (wanted < 1) wanted = 1;
  for (int i = 1; i <= n; ++i)
    if (entry_kind(list[i]) == kind && --wanted == 0) {
      M_ADEL(list, i);
      return;
    }
}

// Inserting before the first entry of a greater kind, with the replacement
// of tab_put checked first at every entry of the scan.
void place_entry(M_ARRAY& list, int kind, const std::string& entry, std::string_view month, bool replace) {
  const int n = M_ALEN(list);
  const bool with_month = !szempty(month);
  const int m = atoin(month);
  for (int i = 1; i <= n; ++i) {
    if (replace && (with_month ? same_kind_and_month(list[i], kind, m) : entry_kind(list[i]) == kind)) {
      list[i] = entry;
      return;
    }
    if (entry_kind(list[i]) > kind) {
      M_AINS(list, entry, i);
      return;
    }
  }
  M_AADD(list, entry);
}

}  // namespace

int tab_add(std::string_view kind_text, std::string_view quantity, M_ARRAY& list, int kind,
            std::string_view sum, std::string_view month, int recalc) {
  ensure_array(list);
  if (szempty(sum)) remove_entry(list, kind, quantity, month);
  else place_entry(list, kind, build_entry(kind_text, quantity, sum, month, recalc != 0 ? 1 : 0), month, false);
  return 0;
}

int tab_put(std::string_view kind_text, std::string_view quantity, M_ARRAY& list, int kind,
            std::string_view sum, std::string_view month, int no_replace) {
  ensure_array(list);
  if (szempty(sum)) remove_entry(list, kind, quantity, month);
  else place_entry(list, kind, build_entry(kind_text, quantity, sum, month, -1), month, no_replace != 1);
  return 0;
}

const std::string& tabsumvo(const M_ARRAY& list, int kind) {
  static std::string total;
  total.clear();
  for (int i = 1; i <= M_ALEN(list); ++i)
    if (entry_kind(list[i]) == kind) szplus(total, entry_field(list[i], 2));
  return total;
}
