// Comparison of two amounts written as text, read leniently as money strings
// read them: what precedes the first digit or point is skipped ("-" there
// makes the amount negative), then the digits and the point are taken.
#pragma once

#include <string_view>

// < 0, 0, > 0 as a is below, equal to or above b.
int money_compare(std::string_view a, std::string_view b);
