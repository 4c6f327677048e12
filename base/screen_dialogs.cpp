// The "any key" line and the progress box.
#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"

namespace {

long (*g_record_count)() = nullptr;

constexpr int kTrackLength = 60;
const char kShade = "▒"_cp[0];

}  // namespace

void anykey(int row) {
  scrsave line = saves(row, 0, row, 79);
  setcolor("Б/Ч+"_cp);
  says(row, 17, "Для продолжения работы нажмите любую клавишу..."_cp, 4096);
  setcur(25, 0);
  inkey(0);
  rests(line);
}

void set_progbox_record_count(long (*count)()) { g_record_count = count; }

scrsave progbox(std::string_view title, double& step, int row, int col, std::string_view spec) {
  // Moved onto the screen here, so that the box, its title and its track
  // stay on the cells that saves keeps.
  if (row < 0) row = 0;
  if (row > 24) row = 24;
  if (col < 0) col = 0;
  if (col > 79) col = 79;
  const int len = static_cast<int>(title.size());
  const int right = len >= 66 ? col + len + 1 : col + 66;
  dstr head(title);
  CENTER(head, right - col - 1, "─"_cp[0]);
  scrsave under = saves(row, col, row + 2, right);
  setcur(25, 0);
  setcolor(spec);
  boxfill(row, col, row + 2, right, 1, ' ');
  beep(700, 25);
  says(row, col + 1, head, 4096);
  const long records = g_record_count != nullptr ? g_record_count() : 0;
  step = records > 0 ? static_cast<double>(kTrackLength) / static_cast<double>(records) : 0.0;
  if (step != 0) says(row + 1, col + 4, std::string(kTrackLength, kShade), 4096);
  return under;
}
