/*
 * Pins down the behaviour of arrays of texts, 16-bit and 32-bit numbers, whose elements run from 1
 * while slot 0 carries the count. Two helpers build a text array through the calls under test and
 * read it back as a plain vector. The tests then resize, insert, delete, split and free, comparing
 * returned counts with the contents left behind. A count of -1 means no array, a state kept apart
 * from an array of 0 elements.
 */
#include "base/arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With no array the count is -1 and the loop does not run, so the result is empty, just as for an
// array of 0 elements; only M_ALEN tells the two apart.
std::vector<std::string> elements(const M_ARRAY& a) {
  std::vector<std::string> out;
  for (int i = 1; i <= M_ALEN(a); ++i) out.push_back(a[i]);
  return out;
}

// Sizing to 0 first makes an empty list of texts give a real array with count 0, not -1.
M_ARRAY of(std::initializer_list<const char*> texts) {
  M_ARRAY a;
  M_ASIZE(a, 0);
  for (const char* t : texts) M_AADD(a, t);
  return a;
}

TEST(Arrays, NoArrayCountsMinusOneAndAnEmptyOneZero) {
  M_ARRAY m;
  I_ARRAY i;
  L_ARRAY l;
  EXPECT_EQ(M_ALEN(m), -1);
  EXPECT_EQ(I_ALEN(i), -1);
  EXPECT_EQ(L_ALEN(l), -1);

  M_ASIZE(m, 0);
  EXPECT_EQ(M_ALEN(m), 0);
  // The header is nine characters, the count left-aligned in the last five; a count of 0 is
  // written as blanks.
  EXPECT_EQ(m[0], "INI*     ");
  I_ASIZE(i, 0);
  EXPECT_EQ(I_ALEN(i), 0);

  M_AFREE(m);
  EXPECT_EQ(M_ALEN(m), -1);
  M_AFREE(m);  // no array: nothing happens
  EXPECT_EQ(M_ALEN(m), -1);
}

TEST(Arrays, HeaderCarriesTheCountAndDecidesWhetherThereIsAnArray) {
  M_ARRAY a;
  M_ASIZE(a, 12);
  EXPECT_EQ(a[0], "INI*12   ");
  M_AADD(a, "x");
  EXPECT_EQ(a[0], "INI*13   ");
  EXPECT_EQ(M_ADEL(a, 1), 12);
  EXPECT_EQ(a[0], "INI*12   ");

  // Without its mark in slot 0 the array counts as none, whatever the other slots hold, so the
  // next add returns 1, not 13.
  a[0] = "XYZ";
  EXPECT_EQ(M_ALEN(a), -1);
  EXPECT_EQ(M_AADD(a, "fresh"), 1);  // a broken array is started afresh
  EXPECT_EQ(elements(a), std::vector<std::string>{"fresh"});
}

TEST(Arrays, SizeKeepsTheFirstElements) {
  M_ARRAY a = of({"a", "b", "c"});
  M_ASIZE(a, 5);
  EXPECT_EQ(elements(a), (std::vector<std::string>{"a", "b", "c", "", ""}));
  M_ASIZE(a, 2);
  EXPECT_EQ(elements(a), (std::vector<std::string>{"a", "b"}));

  I_ARRAY v;
  for (int16_t x : {7, -8, 9}) I_AADD(v, x);
  I_ASIZE(v, 5);
  // Slot 0 is the count itself here: growing from 3 to 5 appends two zeros behind 9.
  EXPECT_EQ(v.slots, (std::vector<int16_t>{5, 7, -8, 9, 0, 0}));
  I_ASIZE(v, 2);
  EXPECT_EQ(v.slots, (std::vector<int16_t>{2, 7, -8}));
}

TEST(Arrays, InsertAndDeleteByPosition) {
  struct Case {
    int at;
    std::vector<std::string> expected;
  };
  // Positions 0 and 1 both insert in front; 3 is one past the end, and 5 appends just the same
  // without leaving a gap.
  for (const Case& c : std::vector<Case>{{0, {"x", "a", "b"}},
                                         {1, {"x", "a", "b"}},
                                         {2, {"a", "x", "b"}},
                                         {3, {"a", "b", "x"}},
                                         {5, {"a", "b", "x"}}}) {
    M_ARRAY a = of({"a", "b"});
    EXPECT_EQ(M_AINS(a, "x", c.at), 3);
    EXPECT_EQ(elements(a), c.expected) << "at " << c.at;
    EXPECT_EQ(a[0], "INI*3    ");
  }

  M_ARRAY a = of({"a", "b", "c"});
  // Deleting is stricter than inserting: a position outside 1 to the count returns -1 and changes
  // nothing.
  EXPECT_EQ(M_ADEL(a, 0), -1);
  EXPECT_EQ(M_ADEL(a, 4), -1);
  EXPECT_EQ(elements(a), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(M_ADEL(a, 2), 2);
  EXPECT_EQ(elements(a), (std::vector<std::string>{"a", "c"}));
  M_ARRAY none;
  EXPECT_EQ(M_ADEL(none, 1), -1);

  L_ARRAY l;
  for (int32_t x : {100000, -2, 70000}) L_AADD(l, x);
  EXPECT_EQ(L_ADEL(l, 0), -1);
  EXPECT_EQ(L_ADEL(l, 4), -1);
  EXPECT_EQ(L_ADEL(l, 1), 2);
  EXPECT_EQ(l.slots, (std::vector<int32_t>{2, -2, 70000}));
  L_ARRAY no_list;
  EXPECT_EQ(L_ADEL(no_list, 1), -1);
}

TEST(Arrays, SplitKeepsEmptyFieldsButNotATrailingOne) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // A separator closes a field, so ";" yields one empty text and "" yields none. The old elements
  // must be gone in each case.
  for (const Case& c : std::vector<Case>{{"a;;b", {"a", "", "b"}},
                                         {";a", {"", "a"}},
                                         {"a;", {"a"}},
                                         {";", {""}},
                                         {"", {}},
                                         {"abc", {"abc"}}}) {
    M_ARRAY a = of({"old", "items"});
    EXPECT_EQ(M_SPLIT(c.text, a, ';'), static_cast<int>(c.expected.size())) << c.text;
    EXPECT_EQ(elements(a), c.expected) << c.text;
  }
}

TEST(Arrays, NewArrayHasEmptyTextsWithRoom) {
  M_ARRAY a = M_ANEW(3, 40);
  ASSERT_EQ(M_ALEN(a), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(a[i], "");
    EXPECT_GE(a[i].capacity(), 40u);
  }
  M_ARRAY b = of({"x"});
  M_AFREES(a, b);
  EXPECT_EQ(M_ALEN(a), -1);
  EXPECT_EQ(M_ALEN(b), -1);
}

}  // namespace
