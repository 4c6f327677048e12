/*
 * Turns the console into Picture values and gives each pop-up test a known start. SetUp empties
 * the shared list before a test runs, and from then on a Ctrl+T among the scripted keys appends a
 * picture, even while a pop-up is waiting for keys. The Ctrl+T handler is set after
 * register_popups so that it is the one in force.
 */
#include "tests/forms/popup_test_util.h"

#include "base/cp866.h"

namespace popup_test {

std::string Picture::text(int row, int col, int len) const {
  std::string out;
  const std::string& r = rows[static_cast<std::size_t>(row)];
  // rows hold UTF-8: walk it glyph by glyph
  int c = 0;
  for (std::size_t i = 0; i < r.size();) {
    std::size_t n = 1;
    const auto b = static_cast<unsigned char>(r[i]);
    // The lead byte gives the glyph's length: Я is D0 AF, so 0xD0 takes two bytes but counts as
    // one column.
    if (b >= 0xF0) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC0) n = 2;
    if (c >= col && c < col + len) out.append(r, i, n);
    i += n;
    ++c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

unsigned char Picture::attr(int row, int col) const {
  // Each cell is two hex digits, so column 7 is read from characters 14 and 15.
  return static_cast<unsigned char>(
      std::stoi(attrs[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(col) * 2, 2), nullptr, 16));
}

Picture take_picture() {
  Picture p;
  for (int r = 0; r < 25; ++r) {
    p.rows.push_back(test_console::screen_row(r));
    p.attrs.push_back(test_console::screen_attrs(r));
  }
  p.cursor_row = platform::cursor_row();
  p.cursor_col = platform::cursor_col();
  p.cursor_shape = platform::cursor_shape();
  return p;
}

std::vector<Picture>& pictures() {
  static std::vector<Picture> all;
  return all;
}

void PopupTest::SetUp() {
  test_console::reset_console();
  pictures().clear();
  register_popups();
  set_hot_key_handler(kHotKeyPersonnel, [] { pictures().push_back(take_picture()); });
  set_today(2024, 1, 15);
}

void PopupTest::TearDown() {
  for (int key : {kHotKeyCalculator, kHotKeyPersonnel, kHotKeyCalendar}) set_hot_key_handler(key, nullptr);
  // A test's tick source may capture its own locals by reference, so it must not outlive the test.
  platform::set_local_time_source({});
  platform::set_tick_source({});
}

void PopupTest::set_today(int year, int month, int day) {
  // The date is captured by value because the source is called after this function has returned.
  platform::set_local_time_source([=] {
    platform::LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = 10;
    return t;
  });
}

Picture PopupTest::paint_background() {
  for (int r = 0; r < 25; ++r) {
    setcolor(r % 2 ? "Ж/С+"_cp : "Г/К"_cp);
    says(r, 0, std::string(80, static_cast<char>('A' + r)), 80);
  }
  setcolor("З/Ф,К/Ж"_cp);
  setcur(5, 7);
  return take_picture();
}

}  // namespace popup_test
