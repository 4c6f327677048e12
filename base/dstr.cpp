// The dynamic-string builders.
//
// Each builder makes its new text in a local string from the arguments as
// they stand, then moves it into the variable: an argument that views the
// variable's own text is read in full before that text is replaced. Every
// allocation runs under the name of the building routine, which an
// out-of-memory end reports.
#include "base/dstr.h"

#include "base/errexit.h"

namespace {

// Cast directly, a negative count would become a huge size_t, so it is turned into 0 first.
std::size_t count_or_zero(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

}  // namespace

dstr& STRCPY(dstr& d, std::string_view s) {
  const AllocatingRoutine site("STRCPY:");
  dstr copy(s);
  d = std::move(copy);
  return d;
}

dstr& STRSIM(dstr& d, int n, char ch) {
  const AllocatingRoutine site("STRSIM:");
  dstr made;
  // A zero character only reserves: the size stays 0 and the room travels to d with the move
  // below, which is what STRNEW relies on.
  if (ch != '\0') made.assign(count_or_zero(n), ch);
  else made.reserve(count_or_zero(n));
  d = std::move(made);
  return d;
}

dstr STRNEW(int n) {
  dstr d;
  STRSIM(d, n, '\0');
  return d;
}

// Swapping with a temporary hands it the old buffer, which dies with it at the end of the
// statement; clear() would normally keep the capacity.
void STRFREE(dstr& d) { dstr().swap(d); }

dstr& STRJOIN(dstr& d, std::string_view a, std::string_view b) {
  return dstr_detail::join_into(d, a, {b});
}

dstr& STRADD(dstr& d, std::string_view s) { return STRJOIN(d, d, s); }

// The sizes are summed first so that the appends need no reallocation. The head or any text may
// view d, so d must stay untouched until the final move.
dstr& dstr_detail::join_into(dstr& d, std::string_view head, std::initializer_list<std::string_view> texts) {
  const AllocatingRoutine site("STRSIM:");
  std::size_t size = head.size();
  for (std::string_view t : texts) size += t.size();
  dstr joined;
  joined.reserve(size);
  joined.append(head);
  for (std::string_view t : texts) joined.append(t);
  d = std::move(joined);
  return d;
}

dstr& PADL(dstr& d, int w, char ch) {
  const std::size_t width = count_or_zero(w);
  if (d.size() >= width) return d;
  const AllocatingRoutine site("PADL:");
  dstr padded(width - d.size(), ch);
  padded.append(d);
  d = std::move(padded);
  return d;
}

dstr& PADR(dstr& d, int w, char ch) {
  const AllocatingRoutine site("PADR:");
  d.resize(count_or_zero(w), ch);
  return d;
}

dstr& CENTER(dstr& d, int w, char ch) {
  if (ch == ' ') alltrim(d);
  const std::size_t width = count_or_zero(w);
  // PADL supplies only the left half and PADR the rest: "abc" in 8 is first padded to 3 + 5 / 2 =
  // 5, then filled to 8, giving 2 and 3 fill characters. A longer text skips this step and is cut
  // by PADR.
  if (d.size() < width) PADL(d, static_cast<int>(d.size() + (width - d.size()) / 2), ch);
  return PADR(d, w, ch);
}

dstr& SUBSTR(std::string_view src, dstr& d, int pos, int n) {
  const AllocatingRoutine site("STRSIM:");
  dstr part;
  part.reserve(n > 0 ? static_cast<std::size_t>(n) : src.size());
  // The position check keeps substr from throwing and rejects every position in an empty src; d
  // still gets the room reserved above.
  if (pos >= 1 && static_cast<std::size_t>(pos) <= src.size() && n >= 0)
    part.append(src.substr(pos - 1, n == 0 ? std::string_view::npos : static_cast<std::size_t>(n)));
  d = std::move(part);
  return d;
}

dstr& STRBEF(std::string_view src, dstr& d, int pos, char ch) {
  const AllocatingRoutine site("STRSIM:");
  dstr part;
  part.reserve(src.size() + 1);
  if (pos >= 1 && static_cast<std::size_t>(pos) <= src.size()) {
    const std::string_view rest = src.substr(pos - 1);
    // When ch does not occur, find gives npos and substr takes the whole rest.
    part.append(rest.substr(0, rest.find(ch)));
  }
  d = std::move(part);
  return d;
}

dstr& STRTPL(std::string_view templ, dstr& d) {
  const AllocatingRoutine site("STRSIM:");
  dstr made;
  std::size_t i = 0;
  while (i < templ.size()) {
    const std::size_t at = templ.find('@', i);
    made.append(templ.substr(i, at == std::string_view::npos ? std::string_view::npos : at - i));
    if (at == std::string_view::npos) break;
    made.append(count_or_zero(atoin(templ.substr(at + 1))), ' ');
    // Stepping past the "@" guarantees progress even without a count. "A@3@5B" gives "A", three
    // blanks and "B": the second "@5" is skipped here and adds nothing.
    i = at + 1;
    while (i < templ.size() && (templ[i] == '@' || (templ[i] >= '0' && templ[i] <= '9'))) ++i;
  }
  d = std::move(made);
  return d;
}

dstr& STRINT(int v, dstr& d, int w, char pad) {
  const AllocatingRoutine site("STRSIM:");
  d = itosr(v, w, pad);
  return d;
}

dstr& STRLONG(std::uint32_t v, dstr& d, int w, char pad) {
  // Zero becomes the empty text, so PADL then fills the whole width: with pad "0" and w 5, 42
  // gives "00042" and 0 gives "00000".
  STRCPY(d, v == 0 ? std::string() : std::to_string(v));
  return PADL(d, w, pad);
}
