// The field editor.
//
// One edit works on a copy of the value and keeps these invariants: the copy
// has the value's width w; the cursor index i lies in 0..w-1; the first shown
// index `first` lies in 0..i and the cursor's place i - first lies inside the
// area. For a numeric field with decimals the point belongs at index p, and
// deleting or inserting digits never moves it.
#include "base/field_editor.h"

#include <algorithm>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"


namespace {

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kBackspace = 8;
constexpr int kHome = 1071;
constexpr int kUp = 1072;
constexpr int kLeft = 1075;
constexpr int kRight = 1077;
constexpr int kEnd = 1079;
constexpr int kDown = 1080;
constexpr int kInsert = 1082;
constexpr int kDelete = 1083;

void refuse() { beep(700, 25); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value as a right-aligned number of width w with dec decimals; a value
// whose number would not fit in w is left as it is.
std::string normalised_number(const std::string& value, int w, int dec) {
  dstr d = value;
  STRNUM(d, w, dec);
  return static_cast<int>(d.size()) > w ? value : d;
}

// Working state of one edit.
struct Edit {
  std::string text;   // the working copy, w characters
  std::string start;  // the value at the start of the edit (Esc restores it)
  int w = 0;
  int row = 0, col = 0, row2 = 0, col2 = 0;
  int cols = 1;    // places per row
  int places = 1;  // places of the area
  char type = 'C';
  bool numeric = false;
  int p = 0;    // index of the decimal point (w when there is none)
  int dec = 0;  // decimals behind the point
  int i = 0;
  int first = 0;
  bool touched = false;
  bool typed = false;
  bool pinned = false;  // a character was just stored at the last place

  bool has_point() const { return numeric && dec > 0 && p < w; }
  int place() const { return i - first; }
  int cursor_row() const { return row + place() / cols; }
  int cursor_col() const { return col + place() % cols; }
  // The text places that follow i in order, the point skipped.
  std::vector<int> places_from(int from) const {
    std::vector<int> v;
    for (int j = from; j < w; ++j)
      if (!(has_point() && j == p)) v.push_back(j);
    return v;
  }
};

// One screen cell next to the area, saved at the start and put back at the
// end (and before each redraw, for the cell where the ">" marker goes).
struct SavedCell {
  int row = -1, col = -1;
  scrsave cell;
};

SavedCell save_cell(int row, int col) {
  if (row < 0 || row > 24 || col < 0 || col > 79) return {};
  return {row, col, saves(row, col, row, col)};
}

void restore_cell(SavedCell& c) {
  if (c.row >= 0) restat(c.row, c.col, c.row, c.col, c.cell, 0);
}

void show_insert_state() {
  if (!ed_showins) return;
  const std::string saved = setcolor("");
  setcolor("б/г+"_cp);
  says(0, 71, ins_mode ? " Вставка "_cp : " Замена  "_cp, 4096);
  setcolor(saved);
}

void redraw(Edit& e, SavedCell& right) {
  restore_cell(right);  // edshow puts the marker back when the text still overflows
  edshow(e.text, e.first, e.row, e.col, e.row2, e.col2);
  setcur(e.cursor_row(), e.cursor_col());
}

// Scrolls so that the cursor's place lies inside the area.
void keep_visible(Edit& e) {
  if (e.i < e.first) e.first = e.i;
  if (e.i - e.first >= e.places) e.first = e.i - e.places + 1;
}

void move_left(Edit& e) {
  if (e.i == 0) return refuse();
  --e.i;
  keep_visible(e);
}

void move_right(Edit& e) {
  e.touched = true;
  if (e.i >= e.w - 1) return refuse();
  ++e.i;
  keep_visible(e);
}

void move_end(Edit& e) {
  const auto last = e.text.find_last_not_of(' ');
  if (last == std::string::npos) e.i = 0;
  else e.i = std::min(static_cast<int>(last) + 1, e.w - 1);
  keep_visible(e);
}

// Removes the character at index at, the rest moving left (across the point
// of a number, which stays), a blank entering at the end.
void remove_at(Edit& e, int at) {
  const auto v = e.places_from(at);
  for (std::size_t k = 0; k + 1 < v.size(); ++k) e.text[v[k]] = e.text[v[k + 1]];
  if (!v.empty()) e.text[v.back()] = ' ';
}

void backspace(Edit& e) {
  if (e.pinned) {
    // The cursor stayed on the last place after filling it: the character
    // before it in the user's eyes is the one under it.
    e.pinned = false;
    if (ins_mode) remove_at(e, e.i);
    else e.text[e.i] = ' ';
    return;
  }
  if (e.place() == 0) return refuse();  // on the area's first place
  --e.i;
  if (e.has_point() && e.i == e.p && e.i > 0) --e.i;  // the point stays; step over it
  keep_visible(e);
  if (ins_mode) remove_at(e, e.i);
  else e.text[e.i] = ' ';
}

void clear_for_typing(Edit& e) {
  e.text.assign(e.w, ' ');
  if (e.has_point()) e.text[e.p] = '.';
}

bool accepts(const Edit& e, char c) {
  if (!e.numeric && e.type != 'R') return true;
  if (is_digit(c) || c == ' ') return true;
  if (c == '.') return e.type == 'R' || (e.dec > 0 && e.i <= e.p);
  if (c == '+' || c == '-') return e.i == 0;
  if (c == '<' || c == '>') return e.i == 0 && ed_mode == 2;
  return false;
}

void type_char(Edit& e, char c) {
  if (!e.touched && (e.numeric || e.type == 'R' || e.type == 'O')) clear_for_typing(e);
  e.touched = e.typed = true;
  if (!accepts(e, c)) return refuse();
  if (e.numeric && c == '.') {
    // What was typed before the cursor moves up against the point.
    std::string before = e.text.substr(0, e.i);
    const auto last = before.find_last_not_of(' ');
    before = last == std::string::npos ? "" : before.substr(0, last + 1);
    before = before.substr(before.size() > static_cast<std::size_t>(e.p) ? before.size() - e.p : 0);
    e.text.replace(0, e.p, std::string(e.p - before.size(), ' ') + before);
    e.text[e.p] = '.';
    e.pinned = false;
    e.i = std::min(e.p + 1, e.w - 1);
    keep_visible(e);
    return;
  }
  if (e.has_point() && e.i == e.p) return;  // the cursor stands on the point
  if (e.pinned) refuse();                    // a further character at the last place
  if (ins_mode) {
    const int end = (e.has_point() && e.i < e.p) ? e.p : e.w;  // one past the shifted run
    for (int j = end - 1; j > e.i; --j) e.text[j] = e.text[j - 1];
  }
  e.text[e.i] = c;
  if (e.i < e.w - 1) {
    ++e.i;
    e.pinned = false;
    if (e.has_point() && e.i == e.p) {
      e.text[e.p] = '.';
      if (e.i < e.w - 1) ++e.i;
    }
  } else {
    e.pinned = true;
  }
  keep_visible(e);
}

void finish_number(Edit& e) {
  const int p = std::min(e.p, e.w);
  const auto last = e.text.substr(0, p).find_last_not_of(' ');
  std::string integer;
  if (last != std::string::npos) {
    const auto lead = e.text.substr(0, last + 1).find_last_of(' ');
    const std::size_t from = lead == std::string::npos ? 0 : lead + 1;
    integer = e.text.substr(from, last + 1 - from);
  }
  e.text.replace(0, p, std::string(p - integer.size(), ' ') + integer);
  if (e.has_point()) {
    e.text[e.p] = '.';
    for (int j = e.p + 1; j < e.w; ++j)
      if (e.text[j] == ' ') e.text[j] = '0';
  }
}

void finish_right_aligned(Edit& e) {
  const auto b = e.text.find_first_not_of(' ');
  if (b == std::string::npos) return;
  const std::string t = e.text.substr(b, e.text.find_last_not_of(' ') - b + 1);
  e.text = std::string(e.w - t.size(), ' ') + t;
}

// Sets up the number's point: normalises a value that begins as a number.
void prepare_number(Edit& e, std::string& value, int dec) {
  const char c0 = e.w > 0 ? value[0] : ' ';
  const bool begins_as_number = is_digit(c0) || c0 == ' ' || c0 == '+' || c0 == '-' || c0 == '.';
  if (begins_as_number) {
    value = normalised_number(value, e.w, dec);
    e.text = value;
  }
  const auto point = e.text.find('.');
  if (begins_as_number && e.text.find_first_not_of(' ') != std::string::npos) {
    e.p = point == std::string::npos ? e.w : static_cast<int>(point);
    e.dec = point == std::string::npos ? 0 : e.w - e.p - 1;
  } else {
    e.dec = std::max(dec, 0);
    e.p = e.dec > 0 ? std::max(e.w - e.dec - 1, 0) : e.w;
    if (e.p == 0 && e.dec > 0) e.dec = e.w - 1;
  }
}

}  // namespace

void edshow(const std::string& text, int from, int row, int col, int row2, int col2) {
  if (row2 < row) row2 = row;
  if (col2 < col) col2 = col;
  const int cols = col2 - col + 1;
  const int places = cols * (row2 - row + 1);
  const int len = static_cast<int>(text.size());
  from = std::max(from, 0);
  const unsigned char saved = cur_attr;
  cur_attr = enh_attr;
  for (int k = 0; k < places && from + k < len; k += cols) {
    // Each row stays on its own screen row: nothing runs on past column 79.
    const int n = std::min({cols, len - from - k, 80 - col});
    if (n > 0) says(row + k / cols, col, std::string_view(text).substr(from + k, n), n);
  }
  cur_attr = saved;
  if (from + places < len && ed_marker && col2 + 1 <= 79) says(row2, col2 + 1, ">", 1);
}

int edfld(std::string& text, int row, int col, int row2, int col2, char type, int dec) {
  keyname("NF");  // builds the key table (and resets the insert state) on first use
  Edit e;
  e.w = static_cast<int>(text.size());
  e.type = type;
  e.numeric = type == 'N' || type == 'n';
  e.row = row;
  e.col = col;
  e.row2 = row2 == 0 ? row : row2;
  e.col2 = col2 == 0 ? col + std::max(e.w, 1) - 1 : col2;
  e.cols = std::max(e.col2 - e.col + 1, 1);
  e.places = e.cols * std::max(e.row2 - e.row + 1, 1);
  e.text = text;
  if (e.numeric) prepare_number(e, text, dec);
  e.start = e.text;

  SavedCell left = save_cell(e.row, e.col - 1);
  SavedCell right = save_cell(e.row2, e.col2 + 1);
  show_insert_state();
  redraw(e, right);

  for (;;) {
    const int key = inkey(0);
    if (e.w == 0 && key >= 32 && key <= 1000) {
      refuse();
      continue;
    }
    bool done = false;
    if (!(key >= 32 && key <= 250) && key != kBackspace) e.pinned = false;
    switch (key) {
      case kLeft:
        if (ed_arrowexit) done = true;
        else move_left(e);
        break;
      case kRight:
        if (ed_arrowexit) done = true;
        else move_right(e);
        break;
      case kHome:
        e.i = e.first = 0;
        break;
      case kEnd:
        move_end(e);
        break;
      case kUp:
        if (e.place() / e.cols == 0) done = true;
        else e.i -= e.cols;
        break;
      case kDown: {
        const int r = e.place() / e.cols;
        const int last_row = (std::min(e.w, e.first + e.places) - 1 - e.first) / e.cols;
        if (r >= last_row) done = true;
        else e.i = std::min(e.i + e.cols, e.w - 1);
        break;
      }
      case kInsert:
        ins_mode = ins_mode ? 0 : 1;
        show_insert_state();
        break;
      case kDelete:
        if (!ed_editable) refuse();
        else remove_at(e, e.i);
        break;
      case kBackspace:
        if (!ed_editable) refuse();
        else backspace(e);
        break;
      case kEsc:
        if (!e.touched) {
          done = true;
        } else {
          e.text = e.start;
          e.i = e.first = 0;
          e.touched = e.typed = e.pinned = false;
        }
        break;
      default:
        if (key >= 32 && key <= 250) {
          if (!ed_editable) refuse();
          else type_char(e, static_cast<char>(key));
        } else if (key > 250 && key <= 1000) {
          refuse();
        } else {
          done = true;  // ENTER, TAB, control keys, function keys; 0 when input ran out
        }
    }
    if (done) break;
    redraw(e, right);
  }

  if (e.numeric && e.typed) finish_number(e);
  if (e.type == 'R') finish_right_aligned(e);
  text = e.text;
  const unsigned char saved = enh_attr;
  enh_attr = cur_attr;
  edshow(e.text, 0, e.row, e.col, e.row2, e.col2);
  enh_attr = saved;
  restore_cell(left);
  restore_cell(right);
  setcur(25, 0);
  return 0;
}

int getpasw(std::string& text, int row, int col) {
  const int n = static_cast<int>(text.size());
  const std::string blanks(n, ' ');
  says(row, col, blanks, std::max(0, std::min(n, 80 - col)));
  int i = 0;
  bool pinned = false;
  setcur(row, col);
  for (;;) {
    const int key = inkey(0);
    if (key == kEnter || key == kEsc || key == 0) break;
    if (key >= 32 && key <= 250 && n > 0) {
      text[i] = static_cast<char>(key);
      if (col + i < 80) says(row, col + i, "*", 1);
      if (i < n - 1) ++i;
      else {
        pinned = true;
        refuse();
      }
    } else if (key == kBackspace) {
      if (pinned) {
        pinned = false;  // the last place was typed: it is the one to blank
      } else if (i == 0) {
        refuse();
        continue;
      } else {
        --i;
      }
      text[i] = ' ';
      if (col + i < 80) says(row, col + i, " ", 1);
    }
    setcur(row, col + i);
  }
  return 0;
}
