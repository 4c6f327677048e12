// Printer codes and printer status.
#include "base/printer.h"

#include <algorithm>

#include "platform/printer_port.h"

std::string& prncodes(std::string_view text, std::string& d) {
  // Collected apart from d, so that a text that is a view of d itself stays readable until the
  // loop ends.
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0x0F || c == 0x12) {
      out += text[i++];
      continue;
    }
    if (c != 0x1B) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;  // one past the sequence
    const auto next = end < text.size() ? static_cast<unsigned char>(text[end]) : 0;
    if (next >= 0x21 && next <= 0x2F) {
      // A PCL parameterised sequence runs to its upper-case terminator.
      ++end;
      // For ESC and "&l1O" the scan passes "l" and "1" and stops behind "O", so five bytes are
      // kept.
      while (end < text.size()) {
        const auto b = static_cast<unsigned char>(text[end++]);
        if (b >= 0x40 && b <= 0x5E) break;
      }
    } else {
      end += (next == '0' || next == '1') ? 1 : 2;
    }
    // An ESC near the end can put end past the text; clipping it keeps what there is of the
    // sequence.
    end = std::min(end, text.size());
    out.append(text.substr(i, end - i));
    i = end;
  }
  d = std::move(out);
  return d;
}

int prnready() { return platform::printer_status() == platform::kPrinterReady ? 1 : 0; }
