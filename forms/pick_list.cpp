// strpick: the vertical pick list over an array of texts.
//
// The box is laid out once, from the initial item downwards and, when the
// end of the list leaves rows free, upwards from it; its size then stays.
// The list is kept as the item on the box's first row and the current item;
// every move redraws the rows from the first item, an item being shown only
// when all of its rows fit.
#include "forms/pick_list.h"

#include <algorithm>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/list_frame.h"

int strpick_menu_pages = 0;

namespace {

struct StringList {
  explicit StringList(M_ARRAY& a) : items(a) {}

  M_ARRAY& items;
  int n = 0;
  int top = 0, left = 0;
  int w = 0;      // the column width that splits an item into its two rows
  int width = 0;  // inner width of the box
  int rows = 0;   // item rows of the box
  int first = 1;  // the item on the first row
  int cur = 1;
  std::vector<int> height;  // rows of each item, 1-based

  // The last item wholly inside the box when the rows start at first (first
  // itself when not even it fits).
  int last_shown() const {
    int used = 0, i = first;
    while (i <= n && used + height[i] <= rows) used += height[i++];
    return std::max(first, i - 1);
  }

  void draw() const {
    setcolor(kPickBoxColour);
    clrbox(top, left, top + rows - 1, left + width - 1);
    int r = top;
    for (int i = first; i <= n && r < top + rows; ++i) {
      setcolor(i == cur ? kPickCurrentColour : kPickBoxColour);
      for (int k = 0; k < height[i] && r < top + rows; ++k, ++r) {
        clrbox(r, left, r, left + width - 1);
        says(r, left, std::string_view(items[i]).substr(static_cast<std::size_t>(k * w), width), width);
      }
    }
    setcolor(kPickBoxColour);
    const int frame_col = left + width;
    draw_scroll_mark(top, frame_col, first > 1);
    draw_scroll_mark(top + rows - 1, frame_col, last_shown() < n, true);
  }

  void down() {
    if (cur == n) return refuse_key();
    ++cur;
    while (first < cur && last_shown() < cur) ++first;
    draw();
  }

  void up() {
    if (cur == 1) return refuse_key();
    if (--cur < first) first = cur;
    draw();
  }

  void page_down() {
    if (cur == n) return refuse_key();
    const int last = last_shown();
    if (last == n) {
      cur = n;
    } else {
      first = last > first ? last : first + 1;
      cur = first;
    }
    draw();
  }

  void page_up() {
    if (cur == 1) return refuse_key();
    if (first == 1) {
      cur = 1;
    } else {
      int used = height[first];
      while (first > 1 && used + height[first - 1] <= rows) used += height[--first];
      cur = first == 1 ? last_shown() : first;
    }
    draw();
  }
};

}  // namespace

int strpick(int top, int left, int bottom, int right, M_ARRAY& items, int initial, int nohint, int, int,
            const std::vector<int>& exit_keys, int restore) {
  const bool menu_pages = strpick_menu_pages != 0;
  strpick_menu_pages = 0;
  const int n = M_ALEN(items);
  if (n <= 0) return 0;

  // The box and its frame stay on the screen.
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::clamp(bottom, top, 23);
  right = std::clamp(right, left, 78);

  StringList list(items);
  list.n = n;
  list.top = top;
  list.left = left;
  list.w = right - left + 1;
  list.height.assign(static_cast<std::size_t>(n) + 1, 1);
  int longest = 0;
  for (int i = 1; i <= n; ++i) {
    std::string& item = items[i];
    const int len = trimlen(item);
    if (static_cast<int>(item.size()) < 2 * list.w) item.resize(static_cast<std::size_t>(2 * list.w), ' ');
    if (len > list.w) {
      list.height[i] = 2;
      longest = std::max({longest, trimlen(std::string_view(item).substr(0, list.w)),
                          trimlen(std::string_view(item).substr(list.w, list.w))});
    } else {
      longest = std::max(longest, len);
    }
  }
  list.width = std::max(1, longest < list.w ? longest + 1 : longest);

  // From the initial item downwards; rows left at the end of the list take
  // the items above it.
  list.cur = list.first = std::clamp(initial, 1, n);
  const int available = bottom - top + 1;
  int used = 0;
  int i = list.cur;
  while (i <= n && used + list.height[i] <= available) used += list.height[i++];
  if (i > n)
    while (list.first > 1 && used + list.height[list.first - 1] <= available) used += list.height[--list.first];
  list.rows = std::max(used, 1);

  const std::string colour = setcolor("");
  scrsave hint_row = saves(24, 0, 24, 79);
  scrsave under = saves(top - 1, left - 1, top + list.rows, left + list.width);
  setcur(25, 0);
  if (nohint == 0) show_list_hint(" ENTER - выбор ; ESC - выход без выбора "_cp, "Ч/Ч"_cp);
  setcolor(kPickBoxColour);
  boxfill(top - 1, left - 1, top + list.rows, left + list.width, 1, ' ');
  list.draw();

  int chosen = 0;
  for (;;) {
    inkey(0);
    if (is_exit_key(exit_keys) || iskey("NF")) {
      chosen = list.cur;
      break;
    }
    if (iskey("ES") || iskey("EX") || last_key == kKeyAltX) break;
    if (iskey("CS")) {
      if (menu_pages)
        chgdate();
      else
        refuse_key();
    } else if (iskey("MD")) {
      list.down();
    } else if (iskey("MU")) {
      list.up();
    } else if (iskey("NS") || iskey("MR")) {
      list.page_down();
    } else if (iskey("PS") || iskey("ML")) {
      list.page_up();
    }
  }

  if (restore != 0) rests(under);
  rests(hint_row);
  setcolor(colour);
  return chosen;
}
