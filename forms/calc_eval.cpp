// The calculator's arithmetic.
//
// The input, with its leading operator, is split at "+" into terms and each
// term at "-" into pieces; an empty piece is zero, so "-5" reads 0 - 5. A
// piece is a product: its first factor multiplied or divided by the factors
// that follow, from left to right. A term is its first piece minus the others,
// and the input's value is the sum of its terms. Every factor is read as a
// money string, which skips the operator in front of it.
#include "forms/calc_eval.h"

#include "base/dstr.h"
#include "base/money.h"

namespace {

constexpr int kFactorLimit = 31;

bool is_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(sep);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool is_zero(std::string_view amount) { return szsravn(amount, "") == 0; }

// The value of one product piece into v; false when it is malformed or
// divides by zero.
bool piece_value(std::string_view piece, int precision, std::string& v) {
  v.clear();
  if (piece.empty()) return true;
  std::vector<std::string> factors;
  if (!calc_term(piece, factors, kFactorLimit)) return false;
  v = factors.front();
  szplus(v, "");  // the first factor as a clean money string
  for (std::size_t i = 1; i < factors.size(); ++i) {
    const std::string& f = factors[i];
    if (f.front() == '/') {
      if (is_zero(f)) return false;
      szdiv(v, f, v, precision);
    } else {
      szmul(v, f, v);
    }
  }
  return true;
}

}  // namespace

int calc_term(std::string_view term, std::vector<std::string>& factors, int limit) {
  factors.clear();
  if (term.empty()) return 1;
  factors.emplace_back(1, term.front());
  for (std::size_t i = 1; i < term.size(); ++i) {
    const char c = term[i];
    if (is_operator(c)) {
      if (is_operator(term[i - 1])) return 0;
      factors.emplace_back(1, c);
    } else if ((c >= '0' && c <= '9') || c == '.') {
      factors.back() += c;
    } else {
      return 0;
    }
    if (static_cast<int>(factors.back().size()) > limit) return 0;
  }
  return 1;
}

int calc_eval(std::string_view input, std::string& acc, int precision, std::string& tape_line) {
  dstr text(input);
  alltrim(text);
  const char op = !text.empty() && is_operator(text.front()) ? text.front() : '+';
  if (op == '+' && (text.empty() || text.front() != '+')) text.insert(text.begin(), '+');

  std::string value, term_value, piece;
  for (std::string_view term : split(text, '+')) {
    const auto pieces = split(term, '-');
    term_value.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!piece_value(pieces[i], precision, piece)) return 0;
      if (i == 0)
        term_value = piece;
      else
        szminus(term_value, piece);
    }
    szplus(value, term_value);
  }

  std::string result = acc;
  if (op == '*') {
    szmul(result, value, result);
  } else if (op == '/') {
    if (is_zero(value)) return 0;
    szdiv(result, value, result, precision);
  } else {
    szplus(result, value);
  }
  szround(result, -precision);
  sznorm(result);
  if (static_cast<int>(result.size()) > kCalcWidth) return 0;

  dstr old = acc;
  tape_line = alltrim(old) + text + "=";
  acc = result;
  return 1;
}
