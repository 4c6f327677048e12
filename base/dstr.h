// Dynamic strings and the string routines every other module builds with.
//
// All texts are CP866 bytes. A `dstr` is a heap text owned by its variable;
// the builders take the variable by reference, replace its text and return
// the variable, so that a call can be the argument of the next one. An empty
// `dstr` is what the system calls a null variable: it reads as the empty text
// everywhere, and STRFREE makes one.
//
// Every builder is alias-safe: the new text is made in full from the
// arguments as they stand at the call before the variable is replaced, so
// STRADD(d, d), STRJOIN(d, d, x) and SUBSTR(d, d, 2, 3) do what they say.
//
// Room. Where a builder gives "room for n characters" (STRSIM with a zero
// character, STRNEW, SUBSTR, STRBEF), the room is the string's capacity
// (reserve); its size is always the length of the text the builder made. A
// caller fills the room by assigning or appending, never by writing through
// data() beyond size().
//
// Widths, counts and positions are small signed numbers: a width not larger
// than the text leaves it (PADL) or cuts it (PADR, CENTER); a negative width
// or count counts as 0; positions are 1-based except the start of strfind.
// No routine reports a bad argument.
//
// Out of memory in any builder ends the program through errexit with code 8
// and the name of the building routine ("STRCPY:", "STRSIM:", "PADL:",
// "PADR:").
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

using dstr = std::string;

// --- Dynamic-string builders ---------------------------------------------

// d := a copy of s.
dstr& STRCPY(dstr& d, std::string_view s);
// d := n copies of ch; ch 0 gives the empty text with room for n characters.
dstr& STRSIM(dstr& d, int n, char ch);
// A new empty text with room for n characters; the caller owns it.
dstr STRNEW(int n);
// Releases d's text: d becomes the null (empty) variable. Harmless twice.
void STRFREE(dstr& d);
// d := d + s.
dstr& STRADD(dstr& d, std::string_view s);
// d := a + b.
dstr& STRJOIN(dstr& d, std::string_view a, std::string_view b);
// Moves d right to width w, filling the left with ch; never shortens.
dstr& PADL(dstr& d, int w, char ch);
// Makes d exactly w characters: cut at w, or filled on the right with ch.
dstr& PADR(dstr& d, int w, char ch);
// Centres d in exactly w characters of ch ((w - len) / 2 on the left, the rest
// on the right); with a blank fill d is first trimmed on both sides; a longer
// text is cut to w.
dstr& CENTER(dstr& d, int w, char ch);
// d := up to n characters of src from 1-based pos (n 0: up to the end);
// pos below 1 or beyond src, or n below 0, gives "".
dstr& SUBSTR(std::string_view src, dstr& d, int pos, int n);
// d := src from 1-based pos up to, not including, the first ch or the end;
// pos outside src gives "".
dstr& STRBEF(std::string_view src, dstr& d, int pos, char ch);
// d := the template with each "@" and the decimal count after it replaced by
// that many blanks; "@" and digits right after a count are swallowed with it.
dstr& STRTPL(std::string_view templ, dstr& d);
// d := v right-aligned in w characters filled with pad (as itosr).
dstr& STRINT(int v, dstr& d, int w, char pad);
// d := v in decimal (0 gives ""), filled on the left with pad to w; never cut.
dstr& STRLONG(std::uint32_t v, dstr& d, int w, char pad);

namespace dstr_detail {
// d := head + each text, built in full before d is replaced.
dstr& join_into(dstr& d, std::string_view head, std::initializer_list<std::string_view> texts);
}  // namespace dstr_detail

// STRFREE on each of the variables, in order.
template <class... Vars>
  requires(std::same_as<Vars, dstr> && ...)
void STRFREES(Vars&... vars) {
  (STRFREE(vars), ...);
}

// d := d + s1 + s2 + ... (texts as they stand at the call).
template <class... Texts>
  requires(std::convertible_to<const Texts&, std::string_view> && ...)
dstr& STRADDS(dstr& d, const Texts&... texts) {
  return dstr_detail::join_into(d, d, {std::string_view(texts)...});
}

// d := s1 + s2 + ... (texts as they stand at the call).
template <class... Texts>
  requires(std::convertible_to<const Texts&, std::string_view> && ...)
dstr& STRSET(dstr& d, const Texts&... texts) {
  return dstr_detail::join_into(d, {}, {std::string_view(texts)...});
}

// --- Fixed-width results ---------------------------------------------------
// Each returns a new text and never goes beyond the width it is given.

// n copies of ch (ch 0 or n below 1 gives "").
std::string replic(int n, char ch);
// As SUBSTR.
std::string substrb(std::string_view src, int pos, int n);
// v in decimal, "-" first for a negative; 0 gives "".
std::string itostr(int v);
// v left-aligned in exactly w characters, blank-filled; 0 gives w blanks;
// what does not fit is cut on the right.
std::string itosl(int v, int w);
// v right-aligned in exactly w characters, filled on the left with pad; the
// "-" of a negative stands right before the digits; 0 gives only fill; what
// does not fit is cut on the left.
std::string itosr(int v, int w, char pad);

// --- In-place routines -----------------------------------------------------

// rtrim, then the leading blanks removed.
std::string& alltrim(std::string& s);
// Trailing blanks, line feeds and carriage returns removed.
std::string& rtrim(std::string& s);
// Length without trailing blanks and line feeds (a carriage return counts).
int trimlen(std::string_view s);
// Leading and trailing blanks dropped, inner runs of blanks made one blank.
std::string& squeeze(std::string& s);
// a-z, а-п, р-я to upper case; every other byte (ё, є, ї too) unchanged.
std::string& upper(std::string& s);
// A-Z, А-П, Р-Я to lower case, Є to є and Ї to ї; Ё unchanged.
std::string& lower(std::string& s);
// Upper case of one character, by the ranges of upper.
char upch(char c);
// Same length: the text moves right over its trailing blanks and every blank
// left in it becomes "0" (zero-filled keys and numbers).
std::string& rjust0(std::string& s);

// --- Reading and comparing -------------------------------------------------

// Skips blanks, "+" and "-" (any "-" makes it negative), then reads decimal
// digits; no digits gives 0. Computed in 16 bits, as the stored numbers are.
int atoin(std::string_view s);
// -1, 0 or 1, ignoring trailing blanks; bytes compare as signed 8-bit values,
// so every CP866 letter orders before every ASCII character.
int strcmpb(std::string_view a, std::string_view b);
// As strcmpb, but also equal when the texts differ only in letter case.
int stricmpb(std::string_view a, std::string_view b);
// 1-based position of the first case-insensitive occurrence of sub in s at
// or after the 0-based index start; 0 when there is none or sub is "".
int strfind(std::string_view s, std::string_view sub, int start);
