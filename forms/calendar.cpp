// The three-month calendar.
//
// Sheet k (0 previous, 1 centre, 2 next) is a double box at rows 10-20 and
// columns c to c + 22, c = 5 + 24 * k. Each column of a sheet is one week,
// Monday on row 13 to Sunday on row 19; the first week stands at column c + 4
// and every further week three columns to the right.
#include "forms/calendar.h"

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/popup_state.h"

#include <array>
#include <string>

namespace {

constexpr int kTop = 10;
constexpr int kBottom = 20;
constexpr int kDayRow = 13;
constexpr std::array<const char*, 7> kDayNames = {"Пн."_cp, "Вт."_cp, "Ср."_cp, "Чт."_cp,
                                                   "Пт."_cp, "Сб."_cp, "Вс."_cp};

struct Month {
  int month;
  int year;
};

Month next_month(Month m) { return m.month == 12 ? Month{1, m.year + 1} : Month{m.month + 1, m.year}; }
Month previous_month(Month m) { return m.month == 1 ? Month{12, m.year - 1} : Month{m.month - 1, m.year}; }

int month_length(Month m) { return mdays(itostr(m.year), itostr(m.month)); }

// Draws one sheet; highlight is the day to highlight, 0 for none. Returns the
// screen column of the highlighted day (its row in *row), or -1.
int draw_sheet(int k, Month m, int highlight, int* row) {
  const int c = 5 + 24 * k;
  setcolor("Ч/Б+"_cp);
  boxfill(kTop, c, kBottom, c + 22, 2, ' ');
  hvline(kTop + 2, c + 1, kTop + 2, c + 21, 1);
  setcolor("Ч/Б"_cp);
  says(kTop + 1, c + 2, monname(m.month) + " " + itosr(m.year, 4, '0') + "г."_cp, 4096);
  setcolor("С/Б"_cp);
  for (int i = 0; i < 7; ++i) says(kDayRow + i, c + 1, kDayNames[static_cast<std::size_t>(i)], 4096);

  // Monday is the first row, so Sunday (0) is the seventh.
  int weekday = (dow("01/" + itosr(m.month, 2, '0') + "/" + itosr(m.year, 4, '0')) + 6) % 7;
  int week = 0, found = -1;
  const int days = month_length(m);
  for (int d = 1; d <= days; ++d) {
    const int col = c + 4 + 3 * week;
    setcolor(d == highlight ? "Ж/Ч+"_cp : weekday >= 5 ? "К/Б"_cp : "Ч/Б"_cp);
    says(kDayRow + weekday, col, itosr(d, 2, ' '), 4096);
    if (d == highlight) {
      found = col;
      *row = kDayRow + weekday;
    }
    if (++weekday == 7) {
      weekday = 0;
      ++week;
    }
  }
  return found;
}

}  // namespace

void calendar() {
  PopupState saved = save_popup_state();

  dstr date;
  today(date, 100);  // YYYYMMDD
  Month centre{atoin(date.substr(4, 2)), atoin(date.substr(0, 4))};
  int day = atoin(date.substr(6, 2));

  for (;;) {
    const int days = month_length(centre);
    if (day < 1) day = 1;
    if (day > days) day = days;
    int row = 0, col = -1;
    Month m = previous_month(centre);
    for (int k = 0; k < 3; ++k, m = next_month(m)) {
      const int c = draw_sheet(k, m, k == 1 ? day : 0, &row);
      if (k == 1) col = c;
    }
    setcur(row, col + 1);

    inkey(0);
    if (iskey("ES")) break;
    if (iskey("NS"))
      centre = next_month(centre);
    else if (iskey("PS"))
      centre = previous_month(centre);
    else if (iskey("MD"))
      ++day;
    else if (iskey("MU"))
      --day;
  }

  last_key = 0;
  restore_popup_state(saved);
}
