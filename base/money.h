// Money strings: every amount of the system held and computed as decimal text.
//
// The form the arithmetic writes: an optional "-", the integer digits and, for
// an amount with a fraction, "." and the fraction digits; no leading zeros but
// one "0" before the point of an amount below 1, no trailing fraction zeros,
// no trailing point, and the empty text for zero. A negative amount below 1
// reads "-0.5" when it came from adding two magnitudes and "-.5" when it came
// from a subtraction whose second magnitude was the larger.
//
// Operands are read leniently, so field values serve as they stand: everything
// before the first digit or point is skipped, a "-" anywhere in that skipped
// part makes the amount negative, then the run of digits with at most one
// point is the amount and whatever follows is ignored. Text that holds no
// number reads as zero.
//
// All arithmetic is exact decimal arithmetic on any number of digits;
// division is exact long division. Results are written in place (or into the
// output argument), and an output may be one of the operands.
//
// The sign code that szplus, szminus and Sumde return: -1 when the result
// begins with "-", else the value of its first byte; so 0 means zero and any
// positive value a positive amount ("0.5" gives the code of "0").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/dstr.h"

// a := a + b. Returns the sign code of a.
int szplus(std::string& a, std::string_view b);

// a := a - b. Returns the sign code of a.
int szminus(std::string& a, std::string_view b);

// Compares a with b by value: < 0, 0 or > 0 (the sign code of a - b).
int szsravn(std::string_view a, std::string_view b);

// The common core of szplus and szminus on the magnitudes of a and b (their
// signs are not read): a := B + A or B - A when swap is set, else A + B or
// A - B (add chooses), with "-" in front of a non-zero result when neg is set.
// Returns the sign code of a.
int summi(std::string& a, std::string_view b, int swap, int add, int neg);

// out := a * b exactly, normalised ("-0.5" form below 1). Returns out.
std::string& szmul(std::string_view a, std::string_view b, std::string& out);

// out := a / b to d decimals, rounded half up on the magnitude. A result
// that carried nothing keeps d decimals ("2.50" for 10 / 4), one that carried
// is normalised. When b reads as zero out := a unchanged. Returns out.
std::string& szdiv(std::string_view a, std::string_view b, std::string& out, int d);

// Rounds s half up on the magnitude, in place: n < 0 to -n decimals, n 0 to
// an integer, n > 0 to a multiple of 10 to the power n. When nothing is
// carried the text is only cut ("1.04" to one decimal gives "1.0"); a text
// without enough digits to cut is left as it is.
void szround(std::string& s, int n);

// s := s * 10 to the power n (n may be negative) by moving the point, in
// place, normalised; a leading "-" or "+" (also behind leading blanks) stays,
// other blanks read as "0"; zero is "" without a sign. Returns the sign code.
int Sumde(std::string& s, int n);

// Cuts s toward zero to a multiple of unit, in place. unit is 10, 100, ...,
// 1000000; any other unit counts as 100.
void sztrunc(std::string& s, std::int32_t unit);

// d := the double x as text with exactly n decimals (none when n <= 0),
// truncated, "-" first for a negative; a lone "0" becomes the empty text.
// For true doubles only; money arithmetic never passes through one. Returns d.
dstr& dtosz(double x, int n, dstr& d);

// In place: keeps a leading "-", drops the "0", "+" and blanks after it and,
// when there is a point, trailing fraction zeros and then a trailing point
// ("0.50" gives ".5", "000" gives ""). Returns s.
std::string& sznorm(std::string& s);

// In place: after an optional "-", drops leading "0" and "+". Returns s.
std::string& szltrim0(std::string& s);

// 1 when s holds only blanks, "0" and "." (empty, blank or zero), else 0.
int szempty(std::string_view s);

// When szempty(s), every character of s becomes a blank (the length stays).
// Returns s.
std::string& szblank(std::string& s);

// d := the amount in d trimmed, right-aligned in w characters with exactly dec
// decimals (the fraction cut or "0"-filled, never rounded); blank or zero gives
// w blanks; a longer result stays longer. Returns d.
dstr& STRNUM(dstr& d, int w, int dec);

// As STRNUM, but blank or zero gives w - 1 blanks and "0". Returns buf.
std::string& sznum(std::string& buf, int w, int dec);

// buf := the amount normalised (sznorm) and written with dec decimals behind
// the separator sep ("0" before it for an amount below 1), trimmed, then
// blank-filled on the left to w or cut to its first w characters; blank or
// zero gives w blanks. Returns buf.
std::string& szfmt(std::string& buf, int w, int dec, std::string_view sep);
