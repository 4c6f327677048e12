// The boxes that the record operations show while they work.
#include <string>

#include "base/cp866.h"
#include "base/screen.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"

namespace {

scrsave g_wait_box;
scrsave g_pack_box;

}  // namespace

// Until the message boxes are linked in, the waiting box and the box for a
// name that is not open are shown nowhere.
void show_wait_box() {}
void remove_wait_box() {}
void show_no_area_box(const std::string&) {}

double show_pack_progress() {
  double step = 0;
  g_pack_box = progbox(" Упаковка "_cp + std::string(Dbfname()), step, 22, 6, "б/с+"_cp);
  return step;
}

void draw_pack_progress(int kept, double step) {
  const int n = static_cast<int>(kept * step);
  if (n > 0) says(23, 10, std::string(static_cast<std::size_t>(n), "█"_cp[0]), 4096);
}

void remove_pack_progress() { rests(g_pack_box); }
