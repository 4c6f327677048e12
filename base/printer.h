// Printer codes of a print-file line and the printer-ready test.
#pragma once

#include <string>
#include <string_view>

// d := the printer control sequences of text in their order, every other byte
// dropped: SI (0Fh) and DC2 (12h); ESC with "0" or "1" (two bytes); ESC with a
// byte 21h-2Fh up to and including the first byte 40h-5Eh (a whole PCL
// sequence such as "\e&l1O"); any other ESC with the next two bytes. A
// sequence cut off by the end of the line is kept as far as it goes. Returns d.
std::string& prncodes(std::string_view text, std::string& d);

// 1 when the first printer port is ready (BIOS status exactly 90h: not busy,
// selected, no error bits), else 0.
int prnready();
