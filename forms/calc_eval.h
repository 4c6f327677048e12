// The calculator's arithmetic: an input line evaluated exactly on money
// strings, "*" and "/" before "+" and "-", against a running result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The accumulator is shown right-aligned in this many characters; a result
// that needs more is refused.
inline constexpr int kCalcWidth = 31;

// Splits a product term into factors: the first factor (its first character
// whatever it is, then digits and "."), then factors each beginning with "*"
// or "/" (or "+", "-"). Returns 1, or 0 for a malformed term: another
// character, two operators in a row, or a factor longer than limit.
int calc_term(std::string_view term, std::vector<std::string>& factors, int limit);

// Evaluates the input (trimmed) against the accumulator acc with precision
// decimals (0-9). An input that begins with "+", "-", "*" or "/" works with
// acc by that operation, any other is added to it. On success acc becomes the
// result rounded to the precision and normalised, tape_line the old
// accumulator, the input with its operator and "=", and 1 is returned. On a
// malformed input, a division by zero or a result wider than kCalcWidth
// characters 0 is returned and acc and tape_line stay as they were.
int calc_eval(std::string_view input, std::string& acc, int precision, std::string& tape_line);
