// The index engine's boxes: the build's progress box and the list message.
#include "table/ntx_boxes.h"

#include <algorithm>
#include <string>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"

namespace {

scrsave g_build_box;
std::string g_saved_colours;
long g_drawn = 0;  // bar characters on the screen

}  // namespace

double ntx_show_build_progress(std::string_view file_name) {
  g_saved_colours = setcolor("");
  double step = 0;
  g_build_box = progbox(" Индексация "_cp + std::string(file_name) + " ", step, 22, 6, "б/с+"_cp);
  g_drawn = 0;
  return step;
}

// The bar is at most the track's 60 characters, and is drawn only when it grows.
void ntx_draw_build_progress(long records, double step) {
  const long n = std::min(60L, static_cast<long>(static_cast<double>(records) * step));
  if (n <= g_drawn) return;
  g_drawn = n;
  const std::string saved = setcolor("б/с+"_cp);
  says(23, 10, std::string(static_cast<std::size_t>(n), "█"_cp[0]), 4096);
  setcolor(saved);
}

void ntx_remove_build_progress() {
  setcolor(g_saved_colours);
  rests(g_build_box);
}

void ntx_list_mismatch() {
  msg_line("Несоответствие списков NTX и VI !"_cp, 0, "Б/Ч+"_cp, 0, 0);
  inkey(0);
}
