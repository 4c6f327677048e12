// Sheet entries: their text, and where tab_add and tab_put insert, replace
// and remove them.
#include "payroll/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the starting list for the table cases. The array is set to length 0 before the appends,
// so an empty `entries` gives a list with no elements.
M_ARRAY list_of(const std::vector<std::string>& entries) {
  M_ARRAY a;
  M_ASIZE(a, 0);
  for (const std::string& e : entries) M_AADD(a, e);
  return a;
}

// Copies a list into a vector so that EXPECT_EQ can compare and print it whole. M_ARRAY counts
// from 1 to M_ALEN inclusive, so a[1] becomes element 0.
std::vector<std::string> entries(const M_ARRAY& a) {
  std::vector<std::string> out;
  for (int i = 1; i <= M_ALEN(a); ++i) out.push_back(a[i]);
  return out;
}

using Entries = std::vector<std::string>;

TEST(SheetEntry, IsBuiltWithEmptyMiddleFieldsAndTheFlagFifth) {
  struct Case {
    const char* kind;
    const char* quantity;
    const char* sum;
    const char* month;
    int recalc;
    const char* entry;
  };
  // The order is kind, sum, quantity, month, recalculation flag. Empty fields at the end are
  // dropped, but those before a filled one keep their commas: no quantity or month with the flag
  // set gives "101,-40,,,1". A quantity or month of "0" is stored as empty. Only the sum is
  // reformatted: "0012.30" becomes 12.3, while quantity "15.00" and month "03" keep their digits.
  const Case cases[] = {
      {"815", "", "120.50", "", 0, "815,120.5"},
      {" 101 ", " 22 ", "500", "", 0, "101,500,22"},
      {"101", "0", "500", " 3", 0, "101,500,,3"},
      {"101", "", "-40", "3", 1, "101,-40,,3,1"},
      {"101", "", "-40", "", 1, "101,-40,,,1"},
      {"101", "5", "-40", "", 1, "101,-40,5,,1"},
      {"101", "5", "-40", "03", 1, "101,-40,5,03,1"},
      // The sum in the arithmetic's own form: no blanks, "0" before the point.
      {"013", "", "   .50", "0", 0, "013,0.5"},
      {"101", "  15.00", "0012.30", "", 0, "101,12.3,15.00"},
  };
  for (const Case& c : cases) {
    M_ARRAY list;
    // The numeric kind stays 101 even for "815" and "013": the entry's text comes from the string
    // argument, and in an empty list there is no place to choose.
    tab_add(c.kind, c.quantity, list, 101, c.sum, c.month, c.recalc);
    EXPECT_EQ(entries(list), Entries{c.entry}) << c.entry;
  }
}

TEST(SheetEntry, FieldsAreSplitAtEveryCommaWithoutOneAfterATrailingComma) {
  EXPECT_EQ(entry_fields("101,-40,,,1"), 5);
  EXPECT_EQ(entry_fields("101,500,"), 2);
  EXPECT_EQ(entry_fields(""), 0);
  EXPECT_EQ(entry_field("101,-40,,3,1", 4), "3");
  EXPECT_EQ(entry_field("101,-40,,3,1", 3), "");
  // A field past the end reads as "", just like an empty one inside the entry, so the result alone
  // does not tell them apart.
  EXPECT_EQ(entry_field("101,500", 4), "");
  EXPECT_EQ(entry_kind("013,5"), 13);
}

TEST(SheetEntry, AddInsertsAfterItsKindAndRemovesOnAnEmptySum) {
  struct Case {
    const char* what;
    Entries before;
    const char* quantity;
    const char* sum;
    const char* month;
    Entries after;
  };
  const Entries three = {"100,5", "101,7", "102,1"};
  // Kind 101 has three entries here, the first and third with a month, so choosing by order and
  // choosing by month give different results.
  const Entries two_101 = {"101,1,,3", "101,2", "101,3,,4", "102,9"};
  // With an empty or zero sum the quantity is no longer stored but counts entries of the kind: "2"
  // removes "101,2", and "4" finds nothing among three. A month is compared as a number, so "04"
  // removes "101,3,,4".
  const Case cases[] = {
      {"after its kind", three, "", "9", "", {"100,5", "101,7", "101,9", "102,1"}},
      {"into an empty list", {}, "", "9", "", {"101,9"}},
      {"empty sum: first of the kind", two_101, "", "", "", {"101,2", "101,3,,4", "102,9"}},
      {"zero sum, quantity 1: first", two_101, "1", "0.00", "", {"101,2", "101,3,,4", "102,9"}},
      {"quantity 2: the second", two_101, "2", " ", "", {"101,1,,3", "101,3,,4", "102,9"}},
      {"with a month: that month's", two_101, "", "", "4", {"101,1,,3", "101,2", "102,9"}},
      {"month 04 as a number", two_101, "", "", "04", {"101,1,,3", "101,2", "102,9"}},
      {"month 0 counts as none", two_101, "", "", "0", {"101,2", "101,3,,4", "102,9"}},
      {"no entry of that month", two_101, "", "", "5", two_101},
      {"no such n-th entry", two_101, "4", "", "", two_101},
      {"no entry of the kind", {"100,5", "102,1"}, "", "", "", {"100,5", "102,1"}},
  };
  for (const Case& c : cases) {
    M_ARRAY list = list_of(c.before);
    tab_add("101", c.quantity, list, 101, c.sum, c.month, 0);
    EXPECT_EQ(entries(list), c.after) << c.what;
  }
  // A kind below every other goes first; entries without a month never match one.
  M_ARRAY list = list_of({"101,1", "102,2"});
  tab_add("100", "", list, 100, "3", "", 0);
  EXPECT_EQ(entries(list), (Entries{"100,3", "101,1", "102,2"}));
  tab_add("102", "", list, 102, "", "7", 0);
  EXPECT_EQ(entries(list), (Entries{"100,3", "101,1", "102,2"}));
}

TEST(SheetEntry, PutReplacesTheFirstEntryOfTheKindOrOfTheKindAndMonth) {
  struct Case {
    const char* what;
    Entries before;
    const char* sum;
    const char* month;
    int no_replace;
    Entries after;
  };
  const Entries sheet = {"100,5", "101,7,,3", "102,1"};
  // Without a month the first entry of the kind matches whatever its month, and it is replaced
  // whole: "101,7,,3" becomes "101,8" and loses its month 3.
  const Case cases[] = {
      {"no month: another month's entry is replaced", sheet, "8", "", 0, {"100,5", "101,8", "102,1"}},
      {"month 4: inserted after month 3", sheet, "8", "4", 0, {"100,5", "101,7,,3", "101,8,,4", "102,1"}},
      {"month 3: replaced", sheet, "8", "03", 0, {"100,5", "101,8,,03", "102,1"}},
      {"no-replace flag: inserted", sheet, "8", "", 1, {"100,5", "101,7,,3", "101,8", "102,1"}},
      {"only the first is replaced", {"101,1", "101,2"}, "8", "", 0, {"101,8", "101,2"}},
      {"empty sum removes as tab_add", sheet, "", "3", 0, {"100,5", "102,1"}},
      {"nothing to replace", {"100,5"}, "8", "", 0, {"100,5", "101,8"}},
  };
  for (const Case& c : cases) {
    M_ARRAY list = list_of(c.before);
    tab_put("101", "", list, 101, c.sum, c.month, c.no_replace);
    EXPECT_EQ(entries(list), c.after) << c.what;
  }
  // tab_put never writes the recalculation flag.
  M_ARRAY list;
  // The last argument is the no-replace flag, in the position where tab_add takes the
  // recalculation flag.
  tab_put("851", "", list, 851, "12", "", 0);
  EXPECT_EQ(entries(list), Entries{"851,12"});
}

// Months and flags do not matter to the total: 100 + 50.5 - 0.5 gives "150". A kind without
// entries gives "" and not "0".
TEST(SheetEntry, TabsumvoAddsTheSumsOfOneKind) {
  const M_ARRAY list = list_of({"101,100,10", "101,50.5,,3", "102,7", "101,-0.5,,,1"});
  EXPECT_EQ(tabsumvo(list, 101), "150");
  EXPECT_EQ(tabsumvo(list, 103), "");
  EXPECT_EQ(tabsumvo(list_of({}), 101), "");
}

}  // namespace
