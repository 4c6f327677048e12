// The calculator's box, keys and tape.
//
// The box spans rows top to top + 5 and columns left to left + 42: the
// accumulator on row top + 1, the input line on row top + 3, the precision on
// row top + 4. Every redraw first puts back the screen as it was under the
// box, so a moved box leaves no trace; the tape stands above the box.
#include "forms/calculator.h"

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/calc_eval.h"
#include "forms/hint_line.h"
#include "forms/popup_state.h"

namespace {

constexpr int kWidth = 41;
constexpr int kInputWidth = 39;
constexpr const char* kFrameColour = "Б/С"_cp;
constexpr const char* kFieldColour = "Ч/Б,Ч/Б"_cp;
constexpr const char* kHint =
    "\x12,Ctrl+\x10,\x11 - Перемещение ; ESC - Сброс ; PG UP, PG DN - Просмотр"_cp;

struct Calculator {
  int top = 18;
  int left = 2;
  dstr acc;
  dstr input = dstr(kInputWidth, ' ');
  dstr precision = "5";
  M_ARRAY tape;
  int position = 0;
  bool error = false;
  scrsave under;  // the screen under the box, the hint line shown
};

int tape_count(const Calculator& c) { return M_ALEN(c.tape) < 0 ? 0 : M_ALEN(c.tape); }

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void draw_box(Calculator& c) {
  restat(0, 0, 24, 79, c.under, 0);
  setcolor(kFrameColour);
  boxfill(c.top, c.left, c.top + 5, c.left + 42, 2, ' ');
  hvline(c.top + 2, c.left + 1, c.top + 2, c.left + 41, 1);
  says(c.top + 4, c.left + 1, " Tочность <F7> (. "_cp, 4096);
  says(c.top + 4, c.left + 19, ") │"_cp, 4096);
  says(c.top + 5, c.left + 21, "╧"_cp, 4096);
  setcolor("Б/С+"_cp);
  says(c.top + 4, c.left + 18, c.precision, 1);
  setcolor(kFieldColour);
  says(c.top + 3, c.left + 2, c.input, kInputWidth);
}

// The accumulator, the error place and the tape.
void show_values(Calculator& c) {
  setcolor(kFieldColour);
  dstr shown = c.acc;
  says(c.top + 1, c.left + 10, PADL(shown, kCalcWidth, ' '), kCalcWidth);
  if (c.error) {
    setcolor("Ж/К+*"_cp);
    says(c.top + 1, c.left + 2, "ОШИБКА"_cp, 4096);
  } else {
    says(c.top + 1, c.left + 2, "      ", 4096);
  }
  setcolor(kFrameColour);
  calc_tape(c.top, c.left, kWidth, c.tape, c.position);
}

void evaluate(Calculator& c) {
  dstr line;
  if (!calc_eval(c.input, c.acc, c.precision[0] - '0', line)) {
    beep(700, 25);
    c.error = true;
    return;
  }
  M_AADD(c.tape, line);
  c.position = tape_count(c);
  c.input.assign(kInputWidth, ' ');
  c.error = false;
}

void edit_precision(Calculator& c) {
  const dstr old = c.precision;
  setcolor("Б/С+,Ч/Б"_cp);
  edfld(c.precision, c.top + 4, c.left + 18, 0, 0, 'N', 0);
  if (c.precision.size() != 1 || c.precision[0] < '0' || c.precision[0] > '9') c.precision = old;
}

// Moves the box by one row or column within the screen; false at the edge.
bool move_box(Calculator& c, int rows, int cols) {
  const int top = c.top + rows, left = c.left + cols;
  if (top < 0 || top + 5 > 23 || left < 0 || left + 41 > 77) return false;
  c.top = top;
  c.left = left;
  return true;
}

}  // namespace

void calc_tape(int top, int left, int width, const M_ARRAY& tape, int position) {
  const int count = M_ALEN(tape) < 0 ? 0 : M_ALEN(tape);
  const int p = position == 0 ? count : position;
  const int k = std::min(top - 1, p);
  if (k < 0) return;
  const auto w = static_cast<std::size_t>(width + 2);
  for (int i = 0; i < k; ++i) {
    dstr line = " " + tape[p - i] + " ";
    if (line.size() > w)
      line.resize(w);
    else
      PADL(line, width + 2, ' ');
    line.front() = "│"_cp[0];
    char mark = "│"_cp[0];
    if (i == k - 1 && p - k + 1 > 1) mark = '\x18';  // older lines above
    if (i == 0 && p < count) mark = '\x19';          // newer lines below
    line.back() = mark;
    says(top - 1 - i, left, line, width + 2);
  }
  says(top - k - 1, left, "┌"_cp + replic(width, "─"_cp[0]) + "┐"_cp, width + 2);
}

std::optional<std::string> calc() {
  PopupState saved = save_popup_state();
  const dstr hint_saved = hint_colors;
  const auto editable_saved = ed_editable;
  hint_colors = "Б/Ч+,Б/Ч"_cp;
  ed_editable = 1;
  hint_line(kHint, 24, 1);

  Calculator c;
  c.under = saves(0, 0, 24, 79);
  draw_box(c);
  show_values(c);

  std::optional<std::string> result;
  for (;;) {
    setcolor(kFieldColour);
    edfld(c.input, c.top + 3, c.left + 2, 0, 0, 'C', 0);
    if (iskey("AC")) {
      result = c.acc;
      break;
    } else if (iskey("PR")) {
      edit_precision(c);
    } else if (iskey("ES")) {
      if (!blank(c.input)) {
        c.input.assign(kInputWidth, ' ');
      } else if (tape_count(c) == 0) {
        break;
      } else {
        M_AFREE(c.tape);
        c.acc.clear();
        c.position = 0;
        c.error = false;
      }
    } else if (iskey("NF")) {
      evaluate(c);
    } else if (iskey("MU") || iskey("MD") || iskey("SL") || iskey("SR")) {
      const int rows = iskey("MU") ? -1 : iskey("MD") ? 1 : 0;
      const int cols = iskey("SL") ? -1 : iskey("SR") ? 1 : 0;
      move_box(c, rows, cols);
      c.position = tape_count(c);
    } else if (iskey("PS")) {
      if (c.position > c.top - 1) --c.position;
    } else if (iskey("NS")) {
      if (c.position < tape_count(c)) ++c.position;
    }
    draw_box(c);
    show_values(c);
  }

  hint_colors = hint_saved;
  ed_editable = editable_saved;
  restore_popup_state(saved);
  return result;
}
