// The boxes that the record operations show while they work.
//
// Until the screen layer is linked in, they are drawn nowhere; the step of
// the progress bar is computed as the progress box computes it.
#include <string>

#include "table/dbf.h"
#include "table/dbf_engine.h"

void show_wait_box() {}
void remove_wait_box() {}

double show_pack_progress() {
  const int32_t n = Dbflastrec();
  return n > 0 ? 60.0 / n : 0.0;
}

void draw_pack_progress(int, double) {}
void remove_pack_progress() {}
void show_no_area_box(const std::string&) {}
