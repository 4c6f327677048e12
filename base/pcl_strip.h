// The display form of a print-file line of the main program: its HP PCL
// escape sequences removed.
#pragma once

#include <string>

// Removes every escape sequence from text in place: a sequence runs from ESC
// up to and including the first capital letter "A" to "Y" after it ("Z",
// digits, small letters, signs, Cyrillic letters and further ESC bytes do not
// end it); an ESC that no such letter follows drops the rest of the text.
// Every other byte stays. Returns text.
std::string& strip_pcl_sequences(std::string& text);
