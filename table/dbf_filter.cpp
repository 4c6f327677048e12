// Record filters: alternatives ("|") of conditions ("&"), each a field name
// or RECNO, an operator and a value, decided on the current record.
//
// The running result starts as "passes" and is carried from condition to
// condition and from alternative to alternative: a condition without an
// operator, or on a name that is no field, leaves it as it is. The first
// failing condition ends its alternative; the first alternative that ends
// with "passes" decides the filter.
#include <string>

#include "base/dstr.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"
#include "base/money.h"

namespace {

enum class Op { none, eq, ne, gt, ge, lt, le, contains };

// Splits text at sep: empty parts between separators count, a trailing
// separator adds none, "" gives none.
std::vector<std::string> split_at(std::string_view text, char sep) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(sep, pos), text.size());
    parts.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

// Finds the operator: the first place where one begins ends the name.
Op scan_operator(const std::string& cond, std::size_t& name_len, std::size_t& value_at) {
  for (std::size_t i = 0; i < cond.size(); ++i) {
    const char c = cond[i];
    const bool eq_next = i + 1 < cond.size() && cond[i + 1] == '=';
    Op op = Op::none;
    std::size_t len = 1;
    if (c == '!' && eq_next) op = Op::ne, len = 2;
    else if (c == '=') op = Op::eq;
    else if (c == '>') op = eq_next ? (len = 2, Op::ge) : Op::gt;
    else if (c == '<') op = eq_next ? (len = 2, Op::le) : Op::lt;
    else if (c == '{') op = Op::contains;
    if (op != Op::none) {
      name_len = i;
      value_at = i + len;
      return op;
    }
  }
  return Op::none;
}

bool outcome(Op op, int cmp_or_found) {
  switch (op) {
    case Op::eq: return cmp_or_found == 0;
    case Op::ne: return cmp_or_found != 0;
    case Op::contains: return cmp_or_found != 0;
    case Op::gt: return cmp_or_found > 0;
    case Op::ge: return cmp_or_found >= 0;
    case Op::lt: return cmp_or_found < 0;
    case Op::le: return cmp_or_found <= 0;
    case Op::none: break;
  }
  return true;
}

// The condition's outcome, or no change (-1) for one that says nothing.
int test_condition(std::string cond) {
  alltrim(cond);
  std::size_t name_len = 0, value_at = 0;
  const Op op = scan_operator(cond, name_len, value_at);
  if (op == Op::none) return -1;
  const std::string name = cond.substr(0, name_len);
  const std::string value = cond.substr(value_at);
  if (stricmpb(name, "RECNO") == 0) {
    std::string digits = std::to_string(cur_db->recno);
    if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
    return outcome(op, szsravn(digits, value)) ? 1 : 0;
  }
  const int num = Fldnum(name);
  if (num == 0) return -1;
  const Field& f = cur_db->fields[static_cast<std::size_t>(num - 1)];
  const std::string_view text = f.value.get();
  int cmp;
  if (op == Op::contains) cmp = strfind(text, value, 0) > 0 ? 1 : 0;
  else if ((op == Op::eq || op == Op::ne) && f.type != 'N') cmp = stricmpb(text, value);
  else cmp = szsravn(text, value);
  return outcome(op, cmp) ? 1 : 0;
}

}  // namespace

int Dbffilter(const char* filter) {
  if (!cur_db) return 0;
  cur_db->filter.clear();
  if (filter) cur_db->filter = split_at(filter, '|');
  return static_cast<int>(cur_db->filter.size());
}

int Dbffiltok() {
  if (!cur_db || cur_db->filter.empty()) return 1;
  const std::string& first = cur_db->filter.front();
  if (!first.empty() && first[0] == '*') return filt_usr(first.c_str() + 1) ? 1 : 0;
  // Fldnum reports the field it finds; a filter test leaves the globals alone.
  const unsigned char type = db_ftype;
  const int width = db_fwidth, dec = db_fdec;
  bool running = true;
  bool passed = false;
  for (const std::string& alternative : cur_db->filter) {
    for (const std::string& cond : split_at(alternative, '&')) {
      const int r = test_condition(cond);
      if (r < 0) continue;
      running = r == 1;
      if (!running) break;
    }
    if (running) {
      passed = true;
      break;
    }
  }
  db_ftype = type;
  db_fwidth = width;
  db_fdec = dec;
  return passed ? 1 : 0;
}

int Dbfvisible() {
  if (!cur_db) return 0;
  const bool hidden = !db_showdel && cur_db->deleted;
  if (hidden) return 0;
  return Dbffiltok();
}
