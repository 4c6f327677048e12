/*
 * Saves the colours on construction and restores them on destruction, and shifts boxes into rows
 * 0-24 and columns 0-79.
 */
#include "forms/screen_keep.h"

#include "base/screen.h"

KeptColours::KeptColours() : spec_(setcolor("")), attr_(cur_attr), enh_(enh_attr) {}

KeptColours::~KeptColours() {
  setcolor(spec_);
  cur_attr = attr_;
  enh_attr = enh_;
}

namespace {

void fit_span(int& lo, int& hi, int last) {
  if (hi - lo > last) {
    lo = 0;
    hi = last;
    return;
  }
  // With last 24, -2..5 becomes 0..7 and 20..26 becomes 18..24.
  if (lo < 0) {
    hi -= lo;
    lo = 0;
  }
  if (hi > last) {
    lo -= hi - last;
    hi = last;
  }
}

}  // namespace

void fit_box(int& top, int& left, int& bottom, int& right) {
  fit_span(top, bottom, 24);
  fit_span(left, right, 79);
}
