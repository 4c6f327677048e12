// Small helpers of the dialogs for leaving the screen state as they found it
// and for keeping boxes on the screen.
#pragma once

#include <string>

// Remembers the colours (the colour text and both attributes) and puts them back
// when it goes out of scope.
class KeptColours {
 public:
  KeptColours();
  ~KeptColours();
  KeptColours(const KeptColours&) = delete;
  KeptColours& operator=(const KeptColours&) = delete;

 private:
  std::string spec_;
  unsigned char attr_, enh_;
};

// Moves a box onto the 80 by 25 screen keeping its size; a box larger than
// the screen is cut to it.
void fit_box(int& top, int& left, int& bottom, int& right);
