// Amounts of money in Russian words, for printed payment documents.
#pragma once

#include "base/dstr.h"

#include <string_view>

// d := "Грн. ", the whole hryvnias in words (feminine one and two for the
// units and the thousands), then " Коп. " and the kopecks as two digits when
// digits follow a point ('12.5' gives 50, further digits are dropped). The
// amount is plain decimal text from 0 to below 10 to the power 12, blanks
// around the integer part and after the kopecks allowed. An amount with a
// sign, another character or more than twelve integer digits is refused: d
// is left empty. Returns d.
const dstr& sum_words(std::string_view amount, dstr& d);
