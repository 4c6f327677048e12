#include "forms/calendar.h"

#include "base/cp866.h"
#include "tests/forms/popup_test_util.h"

#include <string>
#include <vector>

namespace {

using popup_test::Picture;
using popup_test::pictures;
using popup_test::take_picture;

constexpr unsigned char kHighlight = 0x0E;  // "Ж/Ч+"
constexpr unsigned char kWeekday = 0x70;    // "Ч/Б"
constexpr unsigned char kWeekend = 0x74;    // "К/Б"

int sheet_col(int k) { return 5 + 24 * k; }

std::string title(const Picture& p, int k) { return p.text(11, sheet_col(k) + 2, 20); }

// The seven rows of day names and days of a sheet.
std::vector<std::string> days(const Picture& p, int k) {
  std::vector<std::string> rows;
  for (int r = 13; r <= 19; ++r) rows.push_back(p.text(r, sheet_col(k) + 1, 21));
  return rows;
}

// The highlighted day's two cells, and their place.
std::string highlighted(const Picture& p, int* row = nullptr, int* col = nullptr) {
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 79; ++c)
      if (p.attr(r, c) == kHighlight) {
        if (row) *row = r;
        if (col) *col = c;
        return p.text(r, c, 2);
      }
  return "none";
}

class Calendar : public popup_test::PopupTest {};

TEST_F(Calendar, ShowsThreeMonthsWithTodayHighlighted) {
  test_console::type_keys("CTRL+T DOWN CTRL+T ESC");
  calendar();
  ASSERT_EQ(pictures().size(), 2u);
  const Picture& p = pictures()[0];
  EXPECT_EQ(title(p, 0), " Декабрь 2023г.");
  EXPECT_EQ(title(p, 1), " Январь 2024г.");
  EXPECT_EQ(title(p, 2), " Февраль 2024г.");
  EXPECT_EQ(days(p, 1), (std::vector<std::string>{"Пн. 1  8 15 22 29", "Вт. 2  9 16 23 30", "Ср. 3 10 17 24 31",
                                                  "Чт. 4 11 18 25", "Пт. 5 12 19 26", "Сб. 6 13 20 27",
                                                  "Вс. 7 14 21 28"}));
  // December 2023 begins on a Friday and ends on a Sunday in its fifth week
  EXPECT_EQ(days(p, 0)[4], "Пт. 1  8 15 22 29");
  EXPECT_EQ(days(p, 0)[6], "Вс. 3 10 17 24 31");
  EXPECT_EQ(days(p, 2)[3], "Чт. 1  8 15 22 29");
  // frames, the line under the title, colours of the days
  EXPECT_EQ(p.text(10, 29, 23), "╔═════════════════════╗");
  EXPECT_EQ(p.text(12, 29, 23), "║─────────────────────║");
  EXPECT_EQ(p.text(20, 29, 23), "╚═════════════════════╝");
  EXPECT_EQ(p.attr(10, 29), 0x78);   // "Ч/Б+"
  EXPECT_EQ(p.attr(13, 30), 0x71);   // "С/Б"
  EXPECT_EQ(p.attr(13, 34), kWeekday);
  EXPECT_EQ(p.attr(18, 34), kWeekend);
  EXPECT_EQ(p.attr(19, 34), kWeekend);
  int row = 0, col = 0;
  EXPECT_EQ(highlighted(p, &row, &col), "15");
  EXPECT_EQ(row, 13);
  EXPECT_EQ(col, 39);
  EXPECT_EQ(p.cursor_row, 13);
  EXPECT_EQ(p.cursor_col, 40);

  // Down: the same months, the 16th highlighted
  const Picture& q = pictures()[1];
  EXPECT_EQ(title(q, 1), " Январь 2024г.");
  EXPECT_EQ(highlighted(q, &row, &col), "16");
  EXPECT_EQ(row, 14);
  EXPECT_EQ(q.attr(13, 39), kWeekday);
  EXPECT_EQ(q.cursor_row, 14);
  EXPECT_EQ(q.cursor_col, 40);
  EXPECT_EQ(last_key, 0);
}

TEST_F(Calendar, KeysMoveTheDayAndPageTheMonths) {
  struct Case {
    int year, month, day;
    const char* keys;
    std::vector<std::string> titles;
    const char* day_shown;
  };
  const std::vector<Case> cases = {
      {2024, 1, 1, "UP", {" Декабрь 2023г.", " Январь 2024г.", " Февраль 2024г."}, " 1"},
      {2024, 1, 31, "DOWN", {" Декабрь 2023г.", " Январь 2024г.", " Февраль 2024г."}, "31"},
      {2024, 3, 31, "PGDOWN", {" Март 2024г.", " Апрель 2024г.", " Май 2024г."}, "30"},
      {2024, 3, 31, "PGDOWN PGUP", {" Февраль 2024г.", " Март 2024г.", " Апрель 2024г."}, "30"},
      {2024, 1, 31, "PGDOWN", {" Январь 2024г.", " Февраль 2024г.", " Март 2024г."}, "29"},
      {2024, 12, 15, "PGDOWN", {" Декабрь 2024г.", " Январь 2025г.", " Февраль 2025г."}, "15"},
      {2024, 1, 15, "PGUP", {" Ноябрь 2023г.", " Декабрь 2023г.", " Январь 2024г."}, "15"},
      {2024, 1, 15, "F5 ENTER x", {" Декабрь 2023г.", " Январь 2024г.", " Февраль 2024г."}, "15"},
  };
  for (const auto& c : cases) {
    pictures().clear();
    set_today(c.year, c.month, c.day);
    test_console::type_keys(std::string(c.keys) + " CTRL+T ESC");
    calendar();
    ASSERT_EQ(pictures().size(), 1u) << c.keys;
    const Picture& p = pictures()[0];
    for (int k = 0; k < 3; ++k) EXPECT_EQ(title(p, k), c.titles[static_cast<std::size_t>(k)]) << c.keys;
    EXPECT_EQ(highlighted(p), c.day_shown) << c.keys;
  }
}

// Ctrl+R in any key wait: the calendar opens, and after ESC the wait goes on
// with the screen, the colours and the cursor as they were.
// The keys of the calendar work during a timed wait too.
TEST_F(Calendar, PagesDuringATimedWait) {
  long ticks = 0;
  platform::set_tick_source([&ticks] { return ticks += 4; });
  test_console::type_keys("CTRL+R PGDOWN CTRL+T ESC");
  EXPECT_EQ(inkey(3), 0);
  ASSERT_EQ(pictures().size(), 1u);
  EXPECT_EQ(title(pictures()[0], 1), " Февраль 2024г.");
}

}  // namespace
