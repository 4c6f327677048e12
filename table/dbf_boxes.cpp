// The boxes that the record operations show while they work.
#include <string>

#include "base/cp866.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"

namespace {

scrsave g_wait_box;
scrsave g_pack_box;

}  // namespace

void show_wait_box() { g_wait_box = msg_lines("Минуточку..."_cp, "", 1, -1, -1); }

void remove_wait_box() { rests(g_wait_box); }

// The box stays until a key is pressed and is then taken away again.
void show_no_area_box(const std::string& name) {
  scrsave box = msg_lines("Не обнаружено области "_cp + name + " !", "Б/С+,Ж/С+"_cp, 0, -1, -1);
  anykey(23);
  rests(box);
}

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
