// Screen read-back and key scripts for tests.
#include "tests/support/console_for_tests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/running_clock.h"
#include "base/screen.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "platform/video.h"

namespace test_console {
namespace {

// Test programs never take the terminal they are started from.
const bool kNoTerminal = [] {
  platform::set_terminal_wanted(false);
  return true;
}();

// Changes a-z alone and keeps the length, so offsets found in the copy also fit the original
// token.
std::string upper_ascii(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

// The code of a key-table name: every code's index names its key.
int table_key(const std::string& name) {
  // Scans upwards, so when several codes share a name the lowest one is returned. An index of 0 is
  // skipped as no entry.
  for (int code = 1; code < 1256; ++code) {
    const int i = keyidx(code);
    if (i != 0 && keyname_i(i) == name) return code;
  }
  return 0;
}

// The key table is asked first, so a name it holds wins over the spellings below. A CTRL+T that
// reaches the CTRL line gives 'T' - 'A' + 1 = 20. A return of 0 means an unknown name.
int named_key(std::string_view token) {
  const std::string name = upper_ascii(token);
  if (const int code = table_key(name)) return code;
  if (name == "SPACE") return ' ';
  if (name == "SHOT") return platform::kScriptedShot;
  if (name.size() == 6 && name.rfind("CTRL+", 0) == 0 && name[5] >= 'A' && name[5] <= 'Z') return name[5] - 'A' + 1;
  if (name.rfind("ALT+", 0) == 0) {
    // Cut from the original token, so the case of the key is kept; i must end at the text's end,
    // which refuses more than one character after the plus.
    const std::string rest = std::string(token.substr(4));
    std::size_t i = 0;
    const long ch = cp866::decode_utf8(rest, i);
    if (ch > 0 && i == rest.size()) return platform::alt_key_code(static_cast<char32_t>(ch));
  }
  return 0;
}

}  // namespace

std::vector<int> key_script(std::string_view script) {
  std::vector<int> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == ' ' || script[i] == '\n' || script[i] == '\t') {
      ++i;
      continue;
    }
    if (script[i] == '"') {
      const std::size_t end = script.find('"', i + 1);
      // A quote left open runs to the end of the script; stop + 1 then lies past the size and ends
      // the loop.
      const std::size_t stop = end == std::string_view::npos ? script.size() : end;
      for (unsigned char c : cp866::from_utf8(script.substr(i + 1, stop - i - 1))) keys.push_back(c);
      i = stop + 1;
      continue;
    }
    std::size_t end = script.find_first_of(" \n\t", i);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view token = script.substr(i, end - i);
    i = end;
    const std::string one = cp866::from_utf8(token);
    // Tried before the names, so y gives 121 in its own case. Comparing the text converted back
    // keeps out a character that CP866 changed into another one.
    if (one.size() == 1 && cp866::to_utf8(one) == token) {
      keys.push_back(static_cast<unsigned char>(one[0]));
      continue;
    }
    const int code = named_key(token);
    // Recorded without stopping the test: the name adds no key and reading goes on.
    if (code == 0) ADD_FAILURE() << "unknown key in a key script: " << token;
    else keys.push_back(code);
  }
  return keys;
}

void type_keys(std::string_view script) { platform::set_scripted_keys(key_script(script)); }

void set_shot(void (*shot)()) { platform::set_scripted_shot(shot); }

// A cell is two bytes, character then attribute, and a row is 160: row 2, column 5 starts at 2 *
// 160 + 5 * 2 = 330. A len past the right edge is cut there; row and col themselves must lie on
// the screen.
std::string screen_text(int row, int col, int len) {
  vidinit();
  std::string out;
  for (int c = col; c < col + len && c < platform::kScreenCols; ++c)
    out += cp866::glyph_utf8(vidmem[row * 160 + c * 2]);
  return out;
}

std::string screen_row(int row) { return screen_text(row, 0, platform::kScreenCols); }

unsigned char screen_attr(int row, int col) {
  vidinit();
  return vidmem[row * 160 + col * 2 + 1];
}

std::string screen_attrs(int row) {
  std::string out;
  char hex[3];
  for (int c = 0; c < platform::kScreenCols; ++c) {
    std::snprintf(hex, sizeof hex, "%02X", screen_attr(row, c));
    out += hex;
  }
  return out;
}

std::string screen_dump() {
  std::string out;
  for (int r = 0; r < platform::kScreenRows; ++r) out += screen_row(r) + "\n";
  return out;
}

std::string KeptScreen::text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c < platform::kScreenCols; ++c)
    out += cp866::glyph_utf8(cells[static_cast<std::size_t>(row * 160 + c * 2)]);
  return out;
}

unsigned char KeptScreen::attr(int row, int col) const { return cells[static_cast<std::size_t>(row * 160 + col * 2 + 1)]; }

std::string KeptScreen::dump() const {
  std::string out;
  for (int r = 0; r < platform::kScreenRows; ++r) out += row(r) + "\n";
  return out;
}

namespace {
std::vector<KeptScreen> g_screens_at_keys;
}  // namespace

KeptScreen screen_now() {
  vidinit();
  // Copies the bytes, so later drawing leaves a kept screen unchanged.
  return {std::vector<unsigned char>(vidmem, vidmem + platform::kScreenBytes)};
}

void keep_screens_at_keys() {
  // Screens of an earlier run are dropped here; reset_console leaves them readable.
  g_screens_at_keys.clear();
  platform::set_scripted_key_observer([] { g_screens_at_keys.push_back(screen_now()); });
}

const std::vector<KeptScreen>& screens_at_keys() { return g_screens_at_keys; }

void reset_console() {
  (void)kNoTerminal;
  clockon(-1, 0, ':', "");
  platform::set_monochrome_adapter(false);
  vidmem = nullptr;
  // Has to stand between these two lines: vidmem was just set to null and the memset writes
  // through it.
  vidinit();
  std::memset(vidmem, 0, platform::kScreenBytes);
  platform::reset_keyboard();
  platform::clear_recorded_tones();
  platform::set_cursor_shape(platform::kCursorReplace);
  platform::set_cursor_position(0, 0);
  cur_attr = 0;
  enh_attr = 0;
  cur_spec = "Б*Ч  ,Ч*Б  "_cp;
  cur_row = 0;
  cur_col = 0;
  last_key = 0;
}

}  // namespace test_console
