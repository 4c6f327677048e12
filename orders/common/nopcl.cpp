// The printer-code stripper of the auxiliary programs: their reports carry
// the short codes of dot-matrix printers, which the print-file viewer must
// not show.
#include "forms/print_viewer.h"

namespace {

constexpr char kSI = 0x0F;   // condensed print
constexpr char kDC2 = 0x12;  // condensed print off
constexpr char kEsc = 0x1B;

// A sequence of three bytes: ESC, a letter and a switch "0", "1" or 01h.
bool is_switch(char c) { return c == '0' || c == '1' || c == 0x01; }

}  // namespace

dstr& nopcl(dstr& text) {
  const std::size_t end = text.find('\0') == dstr::npos ? text.size() : text.find('\0');
  std::size_t out = 0;
  for (std::size_t i = 0; i < end;) {
    const char c = text[i];
    if (c == kSI || c == kDC2) {
      ++i;
    } else if (c == kEsc) {
      // A sequence cut by the end of the line ends the line there.
      if (i + 2 >= end) break;
      i += is_switch(text[i + 2]) ? 3 : 2;
    } else {
      text[out++] = c;
      ++i;
    }
  }
  text.resize(out);
  return text;
}
