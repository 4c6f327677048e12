// Income tax and contributions: four computations on money strings for one
// month m (1-12), with the parameters of that month loaded (calc_init for
// the month of processing, spr_mes for earlier months).
//
// Rates are percentages: every product is exact, then divided by 100 by
// moving the point and rounded half up to 2 decimals; a result is written in
// the arithmetic's own form, zero as the empty text.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The class bases 1 to 9 of one calculation ([0] unused): 1 the main taxable
// pay, 2 and 3 further taxable classes (3 limited by the yearly allowance), 4
// the taxable amount written by podnal, 7 the sick-pay base.
using class_bases = std::array<std::string, 10>;

// a * b, exact, in the arithmetic's own form.
std::string money_product(std::string_view a, std::string_view b);
// x rounded half up to 2 decimals, in place, in the arithmetic's own form.
void round_money(std::string& x);
// x / 100, rounded half up to 2 decimals, in place.
void percent_of(std::string& x);

// One-rate contribution: a base at or above the ceiling pays the second rate
// on the ceiling; below it the whole base pays the second rate when it is
// above the threshold, else the first. An empty base gives an empty result.
void soc_1st(std::string_view base, std::string& result, std::string_view ceiling, std::string_view threshold,
             std::string_view rate2, std::string_view rate1);
// Two-rate contribution: the first rate up to the threshold, the second
// above it, the base cut at the ceiling. An empty base gives an empty result.
void soc_2st(std::string_view base, std::string& result, std::string_view ceiling, std::string_view threshold,
             std::string_view rate2, std::string_view rate1);

// The multiple n of a benefit code above 10: code / 10, plus 9 when the code
// ends in 9 (11 gives 1, 21 gives 2, 19 gives 10, 29 gives 11); 0 otherwise.
int lgota_multiple(int lgota);
// The benefit threshold of month m: Summn, times n for a code above 10.
std::string lgota_threshold(int month, int lgota);

// Income tax of month m for the loaded employee (Lgota): writes class base 4,
// may empty the contributions total, puts the tax into result.
void podnal(class_bases& bases, std::string& contributions, std::string& result, int month);
// Splits class base 3 of month m by the yearly allowance left after the card
// fields "SM" + month of the allowance period before m (the card of the last
// load, or the current table): writes the allowance part, may lower class
// base 3 (a negative part returns earlier months' excess to it).
void lgota_god(int month, int lgota, class_bases& bases, std::string& part);
