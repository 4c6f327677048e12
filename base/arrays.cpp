// String, 16-bit and 32-bit arrays. The header slot is rewritten by every
// routine that changes the count, so it always matches the elements.
#include "base/arrays.h"

#include "base/errexit.h"

#include <algorithm>
#include <charconv>

namespace {

// "INI*" and the count left-aligned in five characters, blank-filled; a count
// of 0 shows as five blanks.
std::string array_header(std::size_t count) {
  std::string h = "INI*     ";
  if (count > 0) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, count);
    (void)ec;
    std::size_t n = static_cast<std::size_t>(end - digits);
    if (n > 5) h.resize(4 + n);
    std::copy(digits, end, h.begin() + 4);
  }
  return h;
}

bool has_header(const M_ARRAY& a) {
  return !a.slots.empty() && a.slots[0].starts_with("INI");
}

void set_count(M_ARRAY& a) { a.slots[0] = array_header(a.slots.size() - 1); }

// Resizes a count-first number list, keeping the first values.
template <typename List>
List& resize_numbers(List& a, int n) {
  std::size_t count = static_cast<std::size_t>(std::max(n, 0));
  a.slots.resize(count + 1, 0);
  a.slots[0] = static_cast<typename decltype(a.slots)::value_type>(count);
  return a;
}

template <typename List>
int number_count(const List& a) {
  return a.slots.empty() ? -1 : static_cast<int>(a.slots.size() - 1);
}

template <typename List, typename Value>
int append_number(List& a, Value v) {
  int count = std::max(number_count(a), 0);
  resize_numbers(a, count + 1);
  a.slots.back() = v;
  return count + 1;
}

}  // namespace

M_ARRAY& M_ASIZE(M_ARRAY& a, int n) {
  const AllocatingRoutine site("M_ASIZE:");
  std::size_t count = static_cast<std::size_t>(std::max(n, 0));
  if (!has_header(a)) a.slots.clear();
  a.slots.resize(count + 1);
  set_count(a);
  return a;
}

int M_ALEN(const M_ARRAY& a) {
  return has_header(a) ? static_cast<int>(a.slots.size() - 1) : -1;
}

int M_AADD(M_ARRAY& a, std::string_view s) {
  const AllocatingRoutine site("STRCPY:");
  int count = std::max(M_ALEN(a), 0);
  M_ASIZE(a, count + 1);
  a.slots.back().assign(s);
  return count + 1;
}

int M_AINS(M_ARRAY& a, std::string_view s, int i) {
  const AllocatingRoutine site("M_ASIZE:");
  int count = M_ALEN(a);
  if (i < 1) i = 1;
  if (i > count) return M_AADD(a, s);
  a.slots.emplace(a.slots.begin() + i, s);
  set_count(a);
  return count + 1;
}

int M_ADEL(M_ARRAY& a, int i) {
  const AllocatingRoutine site("M_ADEL:");
  int count = M_ALEN(a);
  if (i < 1 || i > count) return -1;
  a.slots.erase(a.slots.begin() + i);
  set_count(a);
  return count - 1;
}

M_ARRAY M_ANEW(int n, int w) {
  const AllocatingRoutine site("STRSIM:");
  M_ARRAY a;
  M_ASIZE(a, n);
  for (std::size_t i = 1; i < a.slots.size(); ++i) a.slots[i].reserve(static_cast<std::size_t>(std::max(w, 0)));
  return a;
}

int M_SPLIT(std::string_view text, M_ARRAY& a, char ch) {
  const AllocatingRoutine site("M_ASIZE:");
  M_ASIZE(a, 0);
  std::size_t place = 0;
  while (place < text.size()) {
    std::size_t end = text.find(ch, place);
    if (end == std::string_view::npos) end = text.size();
    a.slots.emplace_back(text.substr(place, end - place));
    place = end + 1;
  }
  set_count(a);
  return static_cast<int>(a.slots.size() - 1);
}

void M_AFREE(M_ARRAY& a) {
  a.slots.clear();
  a.slots.shrink_to_fit();
}

I_ARRAY& I_ASIZE(I_ARRAY& a, int n) {
  const AllocatingRoutine site("I_ASIZE:");
  return resize_numbers(a, n);
}

int I_ALEN(const I_ARRAY& a) { return number_count(a); }

int I_AADD(I_ARRAY& a, std::int16_t v) {
  const AllocatingRoutine site("I_ASIZE:");
  return append_number(a, v);
}

void I_AFREE(I_ARRAY& a) {
  a.slots.clear();
  a.slots.shrink_to_fit();
}

L_ARRAY& L_ASIZE(L_ARRAY& a, int n) {
  const AllocatingRoutine site("L_ASIZE:");
  return resize_numbers(a, n);
}

int L_ALEN(const L_ARRAY& a) { return number_count(a); }

int L_AADD(L_ARRAY& a, std::int32_t v) {
  const AllocatingRoutine site("L_ASIZE:");
  return append_number(a, v);
}

int L_ADEL(L_ARRAY& a, int i) {
  int count = L_ALEN(a);
  if (i < 1 || i > count) return -1;
  a.slots.erase(a.slots.begin() + i);
  a.slots[0] = count - 1;
  return count - 1;
}

void L_AFREE(L_ARRAY& a) {
  a.slots.clear();
  a.slots.shrink_to_fit();
}
