// Message boxes, choice bar and confirmation.
#include "forms/message_box.h"

#include <algorithm>
#include <vector>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/printer.h"
#include "base/arrays.h"
#include "forms/screen_keep.h"

// Draws pop-up boxes, the one-line message row and a row of buttons over the existing screen. The
// box routines share one course: work out the corners from the text length, let fit_box adjust
// them, set the colours, save and frame the area through open_box, then write clipped text inside.
// msg_box and msg_lines hand the saved area to the caller, who must pass it to rests to take the
// box down, whereas confirm and wait_prn do so themselves. confirm gets its answer from
// choice_bar.
std::int16_t msg_row = 23;

namespace {

constexpr int kEsc = 27;

const char* const kSaveQuestion = "Вы изменили информацию и не сделали запись в базу !;Записать ?"_cp;
const char* const kDeleteQuestion = " Вы действительно желаете удалить информацию ?"_cp;
const char* const kYesNo = "   Да   ;  Нет   "_cp;
const char* const kNoYes = "  Нет   ;   Да   "_cp;
const char* const kPrinterPrompt = "Подготовьте принтер и нажмите на любую клавишу..."_cp;

std::string_view or_default(std::string_view given, std::string_view fallback) {
  return given.empty() ? fallback : given;
}

// Lengths serve as column counts, one byte per cell. The signed result lets differences such as 68
// - length go below zero for long text instead of wrapping round.
int length(std::string_view s) { return static_cast<int>(s.size()); }

// The fields of a ";"-list, as M_SPLIT reads it.
std::vector<std::string> split_list(std::string_view text) {
  M_ARRAY a;
  const int n = M_SPLIT(text, a, ';');
  // The fields start at slot 1, so slot 0 is skipped. A count of zero or less gives an empty list.
  return n > 0 ? std::vector<std::string>(a.slots.begin() + 1, a.slots.begin() + 1 + n)
               : std::vector<std::string>{};
}

// Writes text on row from col, cut at column `last`.
void write_upto(int row, int col, std::string_view text, int last) {
  if (col < 0) {
    // A text starting left of the screen loses its hidden part: at col -3 the first three
    // characters go and the rest starts at column 0.
    text.remove_prefix(std::min<std::size_t>(text.size(), -col));
    col = 0;
  }
  const int room = last - col + 1;
  if (room <= 0 || text.empty()) return;
  says(row, col, text, std::min(room, length(text)));
}

// Text centred in width places (the left share (width - len) / 2), or cut.
std::string centred(std::string_view text, int width) {
  if (width <= 0) return "";
  if (length(text) >= width) return std::string(text.substr(0, width));
  // An odd blank goes to the right: 7 characters in 10 places get 1 blank before and 2 after.
  const int pad = (width - length(text)) / 2;
  return std::string(pad, ' ') + std::string(text) + std::string(width - pad - length(text), ' ');
}

// Saves the screen under a box and draws its double frame in the colours
// set, the interior blank; the beep announces it.
scrsave open_box(int top, int left, int bottom, int right) {
  // Must come before boxfill, or the saved piece would hold the box instead of what it covers.
  scrsave under = saves(top, left, bottom, right);
  boxfill(top, left, bottom, right, 2, ' ');
  beep(700, 25);
  return under;
}

// Row 25 is one below the last screen row, 24.
void hide_cursor() { setcur(25, 0); }

}  // namespace

void msg_line(std::string_view text, int keepcursor, std::string_view colours, int waitsec,
              int quiet) {
  // Read before hide_cursor moves the cursor, since keepcursor has to return to this place.
  const int keep_row = wrow(), keep_col = wcol();
  hide_cursor();
  {
    const KeptColours kept;
    scrsave saved = saves(msg_row, 0, msg_row, 79);
    setcolor(colours);
    clrbox(msg_row, 0, msg_row, 79);
    if (!text.empty()) {
      if (!quiet) beep(700, 25);
      // An all-blank text becomes empty here and draws nothing, yet it still beeps and waits,
      // unlike a text that was empty from the start.
      const auto end = text.find_last_not_of(' ');
      text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
      write_upto(msg_row, 0, text, 79);
      if (waitsec != 0) {
        inkey(waitsec);
        rests(saved);
      }
    }
  }
  if (keepcursor) setcur(keep_row, keep_col);
  else hide_cursor();
}

scrsave msg_box(std::string_view text, std::string_view colours) {
  const std::string_view spec = or_default(colours, "Б/Г+,Ж/Г+*"_cp);
  int top = 10, bottom = 14;
  // A text of 20 gives columns 24 to 55, which leaves 24 free columns on either side.
  int left = (68 - length(text)) / 2, right = left + length(text) + 11;
  fit_box(top, left, bottom, right);
  const KeptColours kept;
  hide_cursor();
  setcolor(spec);
  scrsave under = open_box(top, left, bottom, right);
  // Skips four frame characters and the comma by position, so a frame group of another length
  // would shift the text group.
  setcolor(spec.size() > 5 ? spec.substr(5) : std::string_view{});
  write_upto(top + 2, left + 5, text, right - 1);
  return under;
}

scrsave msg_lines(std::string_view text, std::string_view colours, int blink, int top, int left) {
  std::string spec(or_default(colours, "Б/С+,Ж/С+"_cp));
  if (blink) {
    // Index 9 must exist before the star is set; the default spec is nine characters long, so
    // there the star lands right behind its second group.
    if (spec.size() < 10) spec.resize(10, ' ');
    spec[9] = '*';
  }
  const auto lines = split_list(text);
  int longest = 0;
  for (const auto& l : lines) longest = std::max(longest, length(l));
  if (top < 0) top = 10;
  if (left < 0) left = (68 - longest) / 2;
  int bottom = top + static_cast<int>(lines.size()) + 1, right = left + longest + 11;
  fit_box(top, left, bottom, right);
  const KeptColours kept;
  hide_cursor();
  setcolor(spec);
  scrsave under = open_box(top, left, bottom, right);
  cur_attr = enh_attr;
  // The test against bottom matters when fit_box has cut the box: surplus lines are dropped rather
  // than written over the frame.
  for (std::size_t k = 0; k < lines.size() && top + 1 + static_cast<int>(k) < bottom; ++k)
    write_upto(top + 1 + static_cast<int>(k), left + 1, centred(lines[k], right - left - 1), right - 1);
  return under;
}

int choice_bar(int row, int left, int gap, int right, std::string_view colours, int initial,
               std::string_view buttons) {
  const auto items = split_list(buttons);
  const int n = static_cast<int>(items.size());
  if (n == 0) return 0;
  const std::string_view spec = or_default(colours, "Б/Г+,К/Б"_cp);
  const auto comma = spec.find(',');
  // Without a comma this takes the whole spec, and the current button is then drawn like the
  // others.
  const std::string_view normal = spec.substr(0, comma);
  const std::string_view current_spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);

  int texts = 0;
  for (const auto& b : items) texts += length(b);
  int step = gap, first = left + 1;
  if (gap <= 0) {
    // Columns left inside the frame after the texts and one blank between neighbours. With left
    // 20, right 59 and two buttons of 8, free is 21, so grow is 10 and rest 1.
    const int free = right - left - 1 - texts - (n - 1);
    int grow = free > 0 ? free / n : 0;
    int rest = free > 0 ? free % n : 0;
    if (gap == 0 && 1 + grow > 3) {
      // Continuing those numbers, rest becomes 1 + 8 * 2 = 17, step 3 and first 29, so the buttons
      // start at columns 29 and 40.
      rest += (1 + grow - 3) * n;  // what the cap withholds goes to the margins
      grow = 2;
    }
    step = 1 + grow;
    first = left + 1 + rest / 2;
  }
  std::vector<int> at(n);
  for (int k = 0, col = first; k < n; ++k) {
    at[k] = col;
    col += length(items[k]) + step;
  }

  const KeptColours kept;
  auto draw = [&](int k, std::string_view colour) {
    setcolor(colour);
    write_upto(row, at[k], items[k], std::min(right - 1, 79));
  };
  // An initial beyond the ends is pulled to the nearest button.
  int cur = std::clamp(initial == 0 ? 1 : initial, 1, n);
  for (int k = 0; k < n; ++k) draw(k, normal);
  draw(cur - 1, current_spec.empty() ? normal : current_spec);
  for (;;) {
    inkey(0);
    // Any other key leaves next equal to cur, so nothing is redrawn and the loop waits again.
    int next = cur;
    if (iskey("ML")) next = std::max(cur - 1, 1);
    else if (iskey("MR")) next = std::min(cur + 1, n);
    else if (iskey("ES")) return 0;
    else if (iskey("NF") || iskey("AC")) return cur;
    if (next != cur) {
      draw(cur - 1, normal);
      cur = next;
      draw(cur - 1, current_spec.empty() ? normal : current_spec);
    }
  }
}

int confirm(std::string_view spec, std::string_view colours, int top, int left) {
  std::string_view lines_text, buttons_text;
  if (spec.empty()) {
    lines_text = kSaveQuestion;
    buttons_text = kYesNo;
  } else if (spec[0] == '-') {
    // Here button 1 is "Нет", while in the save question button 1 is "Да". The bar starts on
    // button 1, so a bare ENTER declines a deletion but accepts a save; callers must read the
    // result accordingly.
    lines_text = kDeleteQuestion;
    buttons_text = kNoYes;
  } else {
    const auto pair = spec.find(";;");
    lines_text = spec.substr(0, pair);
    buttons_text = pair == std::string_view::npos ? std::string_view{} : spec.substr(pair + 2);
    if (buttons_text.empty()) buttons_text = kYesNo;
    else if (buttons_text == "1") buttons_text = kNoYes;
  }
  const auto lines = split_list(lines_text);
  const auto buttons = split_list(buttons_text);

  const auto groups = split_list(colours);
  auto group = [&](std::size_t k, std::string_view fallback) {
    // Each group falls back on its own, so ";;Б/Г+,К/Б" replaces just the button colours.
    return k < groups.size() && !groups[k].empty() ? std::string(groups[k]) : std::string(fallback);
  };
  const std::string frame = group(0, "К/Г"_cp), text = group(1, "К/Г"_cp),
                    button = group(2, "Б/Г+,К/Б"_cp);

  const int count = static_cast<int>(lines.size());
  int width = 0;
  for (const auto& l : lines) width = std::max(width, length(l));
  int bar = 0;
  for (const auto& b : buttons) bar += length(b) + 1;
  width = std::max(width, bar);
  if (top < 0) top = (15 - count) / 2;
  if (left < 0) left = (68 - width) / 2;
  // Two lines with top 6 put the text on rows 7 and 8, the buttons on row 9 and the frame's bottom
  // on row 10.
  int bottom = top + count + 2, right = left + width + 9;
  fit_box(top, left, bottom, right);

  const int saved_row = cur_row, saved_col = cur_col;
  int chosen = 0;
  {
    const KeptColours kept;
    hide_cursor();
    setcolor(frame);
    scrsave under = open_box(top, left, bottom, right);
    setcolor(text);
    for (int k = 0; k < count && top + 1 + k < bottom; ++k)
      write_upto(top + 1 + k, left + 1, centred(lines[k], right - left - 1), right - 1);
    // The minimum keeps the buttons inside the frame when the box was cut.
    chosen = choice_bar(std::min(top + count + 1, bottom - 1), left, 0, right, button, 1, buttons_text);
    rests(under);
  }
  cur_row = static_cast<std::int16_t>(saved_row);
  cur_col = static_cast<std::int16_t>(saved_col);
  return chosen;
}

int wait_prn() {
  while (!prnready()) {
    beep(700, 25);
    scrsave box = msg_box(kPrinterPrompt, "Б/Г+,Ж/Г+*"_cp);
    const int key = inkey(0);
    // The box comes down before the key is judged, so giving up and trying again both leave the
    // screen restored.
    rests(box);
    if (key == kEsc) return 0;
  }
  return 1;
}
