// Video memory, colours, text output and the cursor.
#include "base/screen.h"

#include "base/console_hooks.h"
#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "platform/video.h"

unsigned char* vidmem = nullptr;
unsigned char is_colour = 1;
unsigned char cur_attr = 0;
unsigned char enh_attr = 0;
std::string cur_spec = "Б*Ч  ,Ч*Б  "_cp;
std::int16_t cur_row = 0;
std::int16_t cur_col = 0;

namespace {

// The colour letters in the order of their numbers 0-7.
constexpr std::string_view kUpperLetters = "ЧСЗГКФЖБ"_cp;
// A CP866 letter is one byte, so the index in these two strings is the colour number.
constexpr std::string_view kLowerLetters = "чсзгкфжб"_cp;

bool is_letter(char c, int i) { return c == kUpperLetters[i] || c == kLowerLetters[i]; }

// Green, cyan and white show as light on a monochrome adapter.
bool light_on_monochrome(int i) { return i == 2 || i == 3 || i == 7; }

char spec_byte(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

bool setcur_called = false;

}  // namespace

void vidinit() {
  // vidmem doubles as the mark that the set-up is done, so later calls return here.
  if (vidmem != nullptr) return;
  const unsigned equipment = platform::equipment_word();
  // Both bits of 30h set mean a monochrome adapter in the BIOS equipment word.
  is_colour = (equipment & 0x30) == 0x30 ? 0 : 1;
  vidmem = platform::video_memory();
  platform::attach_terminal();
  install_console_error_hooks();
}

unsigned char spec_attribute(std::string_view g) {
  // Bytes 0 and 2 are the letters; byte 1 is not looked at, so any separator will do. On a colour
  // adapter "Б/С+" gives 7 + 16 * 1 + 8 = 31.
  const char fg = spec_byte(g, 0);
  const char bg = spec_byte(g, 2);
  unsigned attr = 0;
  for (int i = 0; i < 8; ++i) {
    if (is_letter(fg, i)) {
      if (is_colour) attr += i;
      else attr = light_on_monochrome(i) ? 7 : 0;
    }
    if (is_letter(bg, i)) {
      if (is_colour) attr += 16 * i;
      else if (light_on_monochrome(i)) attr += 0x70;
    }
  }
  const char f3 = spec_byte(g, 3);
  // A zero at place 3, which spec_byte also gives for a short group, ends the group, so place 4 is
  // not read.
  const char f4 = f3 != '\0' ? spec_byte(g, 4) : '\0';
  if (f3 == '+' || f4 == '+') attr += 8;
  if (f3 == '*' || f4 == '*') attr += 0x80;
  return static_cast<unsigned char>(attr);
}

std::string setcolor(std::string_view spec) {
  vidinit();
  const std::size_t end = spec.find('\0');
  if (end != std::string_view::npos) spec = spec.substr(0, end);
  if (spec.empty()) return cur_spec;
  cur_attr = spec_attribute(spec);
  const std::size_t comma = spec.find(',');
  // Without a comma enh_attr keeps its former value.
  if (comma != std::string_view::npos) enh_attr = spec_attribute(spec.substr(comma + 1));
  // Eleven characters hold two full groups, as in "Б/С+*,К/Б+*"; the attributes were taken from
  // the uncut spec.
  cur_spec = std::string(spec.substr(0, 11));
  return cur_spec;
}

int says(int row, int col, std::string_view text, int max) {
  vidinit();
  long pos = static_cast<long>(row) * platform::kScreenCols + col;
  const long cells = platform::kScreenRows * platform::kScreenCols;
  for (std::size_t i = 0; i < text.size() && static_cast<long>(i) < max; ++i) {
    const char c = text[i];
    if (c == '\0' || c == '\r' || c == '\n') break;
    if (pos >= cells) break;
    // Places before the first cell are stepped over, not written: from row 0, column -3 the first
    // three characters are dropped and the fourth lands in column 0.
    if (pos >= 0) {
      vidmem[pos * 2] = static_cast<unsigned char>(c);
      vidmem[pos * 2 + 1] = cur_attr;
    }
    ++pos;
  }
  // Floor division keeps a place left of the screen on its own row.
  long r = pos / platform::kScreenCols;
  long c = pos % platform::kScreenCols;
  // C++ division rounds toward zero, so pos -3 gives row 0, column -3, corrected here to row -1,
  // column 77.
  if (c < 0) {
    c += platform::kScreenCols;
    --r;
  }
  cur_row = static_cast<std::int16_t>(r);
  cur_col = static_cast<std::int16_t>(c);
  platform::screen_written();
  return cur_col;
}

int wrow() { return cur_row; }
int wcol() { return cur_col; }

int setcur(int row, int col) {
  vidinit();
  // Done on the first call only; clearing on every call would lose an Insert state switched on
  // since.
  if (!setcur_called) {
    setcur_called = true;
    platform::keyboard_flags() &= static_cast<unsigned char>(~platform::kInsertState);
    ins_mode = 0;
  }
  // Here only the shape changes: the hardware cursor is not moved, while cur_row and cur_col still
  // take the given place.
  if (row > 24) {
    platform::set_cursor_shape(platform::kCursorHidden);
  } else {
    const bool insert = (platform::keyboard_flags() & platform::kInsertState) != 0;
    platform::set_cursor_shape(insert ? platform::kCursorInsert : platform::kCursorReplace);
    platform::set_cursor_position(row, col);
  }
  cur_row = static_cast<std::int16_t>(row);
  cur_col = static_cast<std::int16_t>(col);
  platform::screen_written();
  return col;
}

void beep(int freq, int ms) { platform::speaker_tone(freq, ms); }
