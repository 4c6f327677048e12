// String, 16-bit and 32-bit arrays: the growable 1-based lists of the system.
//
// Each array lives in one variable. An array variable that holds nothing is
// "no array" and counts -1, so that "no list yet" and "an empty list" can be
// told apart. Element 0 is the header: for M_ARRAY the text "INI*" followed
// by the count left-aligned in five characters, blank-filled (nine characters
// for counts below 100000); for I_ARRAY and L_ARRAY the count itself. The
// routines keep the header in step with the elements; an M_ARRAY whose
// element 0 does not begin with "INI" counts as no array.
//
// Elements are read and written as a[i], i from 1 to the count. Bad arguments
// are not reported: an index out of range gives -1 and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A list of texts. slots[0] is the header; no slots at all is no array.
struct M_ARRAY {
  std::vector<std::string> slots;

  std::string& operator[](int i) { return slots[static_cast<std::size_t>(i)]; }
  const std::string& operator[](int i) const { return slots[static_cast<std::size_t>(i)]; }
};

// A list of 16-bit values. slots[0] holds the count; no slots is no array.
struct I_ARRAY {
  std::vector<std::int16_t> slots;

  std::int16_t& operator[](int i) { return slots[static_cast<std::size_t>(i)]; }
  std::int16_t operator[](int i) const { return slots[static_cast<std::size_t>(i)]; }
};

// A list of 32-bit values. slots[0] holds the count; no slots is no array.
struct L_ARRAY {
  std::vector<std::int32_t> slots;

  std::int32_t& operator[](int i) { return slots[static_cast<std::size_t>(i)]; }
  std::int32_t operator[](int i) const { return slots[static_cast<std::size_t>(i)]; }
};

// Resizes a to n elements (a negative n counts as 0): elements 1..min(old, n)
// are kept, new ones are empty texts, the header is rewritten. No array
// becomes an array of n. Returns a.
M_ARRAY& M_ASIZE(M_ARRAY& a, int n);

// The element count, or -1 for no array or a header not beginning with "INI".
int M_ALEN(const M_ARRAY& a);

// Appends a copy of s; no array becomes an array of one. Returns the new count.
int M_AADD(M_ARRAY& a, std::string_view s);

// Inserts a copy of s before element i (i 0 counts as 1; i above the count
// appends). Returns the new count.
int M_AINS(M_ARRAY& a, std::string_view s, int i);

// Deletes element i; the following elements move down one place. Returns the
// new count, or -1 and no change unless 1 <= i <= count.
int M_ADEL(M_ARRAY& a, int i);

// A new array of n empty texts, each with room reserved for w characters.
M_ARRAY M_ANEW(int n, int w);

// Empties a, then appends one element per field of text separated by ch:
// empty fields between separators and a leading empty field are elements of
// their own, a trailing separator adds none, "" gives count 0. Returns the count.
int M_SPLIT(std::string_view text, M_ARRAY& a, char ch);

// Releases every element and the header: a becomes no array.
void M_AFREE(M_ARRAY& a);

// M_AFREE on each of the arrays given.
template <typename... Arrays>
void M_AFREES(Arrays&... arrays) {
  (M_AFREE(arrays), ...);
}

// Resizes a to n values (a negative n counts as 0): the first min(old, n)
// are kept, new ones are 0. Returns a.
I_ARRAY& I_ASIZE(I_ARRAY& a, int n);

// The value count, or -1 for no array.
int I_ALEN(const I_ARRAY& a);

// Appends v; no array becomes an array of one. Returns the new count.
int I_AADD(I_ARRAY& a, std::int16_t v);

// Releases the values: a becomes no array.
void I_AFREE(I_ARRAY& a);

// As I_ASIZE, for 32-bit values.
L_ARRAY& L_ASIZE(L_ARRAY& a, int n);

// The value count, or -1 for no array.
int L_ALEN(const L_ARRAY& a);

// Appends v; no array becomes an array of one. Returns the new count.
int L_AADD(L_ARRAY& a, std::int32_t v);

// Deletes value i; the following values move down one place. Returns the new
// count, or -1 and no change when a is no array or i is not 1..count.
int L_ADEL(L_ARRAY& a, int i);

// Releases the values: a becomes no array.
void L_AFREE(L_ARRAY& a);
