/*
 * Checks how sum_words turns a decimal text into Russian words for hryvnias and kopecks. Each
 * amount goes through one helper, which also checks the output argument and converts the CP866
 * result to UTF-8 for comparison. One test covers accepted amounts, the other those that must give
 * an empty text.
 */
#include "forms/sum_words.h"

#include "base/cp866.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starting from "old" shows that the result replaces the earlier text, also on refusal, and that
// the returned reference is the argument itself.
std::string words(std::string_view amount) {
  std::string d = "old";
  const std::string& r = sum_words(amount, d);
  EXPECT_EQ(&r, &d);
  return cp866::to_utf8(d);
}

TEST(SumWords, WritesAmountsInWords) {
  struct Case {
    const char* amount;
    const char* text;  // UTF-8
  };
  // Kopecks appear only after a point and are cut, not rounded: 3.149 gives 14, while 15.5 gives
  // 50. Groups of zeros are left out, as in 1001000.
  const std::vector<Case> cases = {
      {"1.00", "Грн. одна  Коп. 00"},
      {"1", "Грн. одна "},
      {"2", "Грн. две "},
      {"5", "Грн. пять "},
      {"11", "Грн. одиннадцать "},
      {"21.05", "Грн. двадцать одна  Коп. 05"},
      {"15.5", "Грн. пятнадцать  Коп. 50"},
      {"15", "Грн. пятнадцать "},
      {"0.75", "Грн.  Коп. 75"},
      {".75", "Грн.  Коп. 75"},
      {"", "Грн. "},
      {"1000", "Грн. одна тысяча "},
      {"2000.00", "Грн. две тысячи  Коп. 00"},
      {"5000", "Грн. пять тысяч "},
      {"11000", "Грн. одиннадцать тысяч "},
      {"22000", "Грн. двадцать две тысячи "},
      {"100000", "Грн. сто тысяч "},
      {"1001000.50", "Грн. один миллион одна тысяча  Коп. 50"},
      {"2000000", "Грн. два миллиона "},
      {"1000000000", "Грн. один миллиард "},
      {"3000000000", "Грн. три миллиарда "},
      {"12000000000", "Грн. двенадцать миллиардов "},
      {"312", "Грн. триста двенадцать "},
      {"999", "Грн. девятьсот девяносто девять "},
      {"111111111111",
       "Грн. сто одиннадцать миллиардов сто одиннадцать миллионов сто одиннадцать тысяч сто одиннадцать "},
      {"999999999999.99",
       "Грн. девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
       "девятьсот девяносто девять тысяч девятьсот девяносто девять  Коп. 99"},
      // blanks around the integer part, leading zeros, more than two kopeck digits
      {"  42 .50 ", "Грн. сорок две  Коп. 50"},
      {"0000000000007", "Грн. семь "},
      {"3.149", "Грн. три  Коп. 14"},
  };
  for (const auto& c : cases) EXPECT_EQ(words(c.amount), c.text) << c.amount;
}

// Amounts outside the tables are refused, never written as garbage.
TEST(SumWords, RefusesAmountsOutsideItsRange) {
  // The largest amount is 999999999999. The limit is on the value, not the digit count, as
  // thirteen digits with leading zeros are accepted above.
  for (const char* amount : {"-5", "+5", "-0.50", "1000000000000", "12a", "1 000", "1.2.3", "5.x", "1,50"})
    EXPECT_EQ(words(amount), "") << amount;
}

}  // namespace
