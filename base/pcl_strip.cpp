// PCL sequences out of a print-file line, for the screen.
#include "base/pcl_strip.h"

std::string& strip_pcl_sequences(std::string& text) {
  std::size_t out = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (text[i] != '\x1b') {
      text[out++] = text[i++];
      continue;
    }
    // Skip to the letter that ends the sequence; none ends it with the text.
    ++i;
    while (i < n && !(text[i] >= 'A' && text[i] <= 'Y')) ++i;
    if (i < n) ++i;
  }
  text.resize(out);
  return text;
}
