// Word wrap with Russian hyphenation, for the texts of printed forms.
//
// A text is cut into lines of at most w characters: at blanks and punctuation
// where possible, otherwise inside a word by simple Russian syllable rules, a
// line that ends inside a word getting a "-". A caller asks for the number of
// lines first and then for each line by its number.
#pragma once

#include <string>
#include <string_view>

// Character classes of the hyphenation rules, k:
//   0 vowels  А Е И О У Ы Э Ю Я а е и о у ы э ю я (not Ё ё, no Latin letters)
//   1 consonants, the other Cyrillic letters but Й Ъ Ь й ъ ь (and Ё ё)
//   2 separators  line feed, blank ! , . : ;
//   3 signs  Й Ъ Ь й ъ ь
//   4 enclosing marks  " ' ( ) * / \ { }
// Returns 1 when the CP866 character c is in class k, 0 otherwise (and for
// any k outside 0-4).
int chclass(char c, int k);

// n >= 1: line n of the text cut to width w, with "-" appended when the line
// ends inside a word; the empty text when there is no line n. n 0: a one-byte
// text whose byte is the number of lines (wraplin_count gives it whole).
// A width below 1 gives no lines.
std::string wraplin(std::string_view text, int w, int n);

// The number of lines that wraplin cuts the text into (1 for a text of at
// most w characters, the empty text included; 0 for a width below 1).
int wraplin_count(std::string_view text, int w);
