// F3 in the schedule forms: the views of the evening and the night hours of
// the schedule on screen, each a run of its own over the same record.
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "forms/wwdbf.h"
#include "payroll/key_rows.h"
#include "payroll/schedules.h"

std::int16_t graf_view = 0;

namespace {

// The first field of a view: the day of the day field last edited in the
// schedule form (its eight fields before S1 counted off), day 1 before any.
std::string start_day() {
  const int day = graf_lastday - 8;
  return std::to_string(day < 1 ? 1 : day);
}

}  // namespace

void ngraf_views(frm_rec*, int&) {
  const std::int16_t level = graf_view;
  if (level == 0) {
    graf_view = 1;
    wwdbf("B:grafik;F:mgredtv;ONE;NC;NP=" + start_day(), nullptr);
    graf_view = level;
    last_key = 0;
  } else if (level == 1) {
    graf_view = 2;
    wwdbf("B:grafik;F:mgredtn;ONE;NC;NP=" + start_day(), nullptr);
    graf_view = level;
    // The evening view closes with the night view.
    last_key = static_cast<std::int16_t>(keycode("ES"));
  } else {
    graf_view = 0;
    last_key = static_cast<std::int16_t>(keycode("ES"));
  }
}
