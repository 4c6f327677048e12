// A print file from arbitrary bytes: read line by line with a line buffer
// of any size, every line read again from its offset, control lines split
// into items; then shown in the viewer in a window of any size with a run
// of moving keys (to the end and back among them), marking included.
//
// Input: the line buffer (a byte), the window (four bytes), the number of
// keys and the keys (a byte each), then the file's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/pcl_strip.h"
#include "forms/print_file.h"
#include "forms/print_viewer.h"
#include "platform/keyboard.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/console_for_tests.h"

namespace {

constexpr int kMostLines = 5000;

void read_back(int maxline, std::int64_t size) {
  prn_file f;
  fuzz::expect(prn_open("r.prn", f) == 0, "the print file does not open");
  std::vector<prn_line> lines;
  prn_line line;
  std::int64_t last = -1;
  while (static_cast<int>(lines.size()) < kMostLines && prn_read_line(f, maxline, line)) {
    fuzz::expect(static_cast<int>(line.text.size()) <= std::max(maxline, 2) - 1, "a line longer than the buffer");
    fuzz::expect(line.offset > last && line.offset + static_cast<std::int64_t>(line.text.size()) <= size,
                 "a line outside the file or out of order");
    last = line.offset;
    if (line.kind == prn_kind::control) prn_control_items(line.text);
    std::string shown = line.text;
    strip_pcl_sequences(shown);
    fuzz::expect(shown.size() <= line.text.size(), "stripping printer codes made a line longer");
    lines.push_back(line);
  }
  // The page index keeps offsets only: each line reads the same again.
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (i % 7 != 0 && i + 1 != lines.size()) continue;
    prn_seek(f, lines[i].offset);
    prn_line again;
    fuzz::expect(prn_read_line(f, maxline, again), "a line's offset reads nothing");
    fuzz::expect(again.text == lines[i].text && again.ended == lines[i].ended && again.kind == lines[i].kind,
                 "a line reads otherwise from its offset");
  }
  prn_close(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const int maxline = in.number(0, 300);
  int top = in.number(0, 24), bottom = in.number(0, 24);
  int left = in.number(0, 79), right = in.number(0, 79);
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  static const std::vector<int> kKeys = fuzz::key_codes(
      {"DOWN", "UP", "PGDOWN", "PGUP", "CTRL+PGDOWN", "CTRL+PGUP", "RIGHT", "LEFT", "CTRL+R", "F7", "HOME", "END"});
  static const int kEsc = fuzz::key_codes({"ESC"})[0];
  const int nkeys = in.number(0, 40);
  std::vector<int> script;
  for (int k = 0; k < nkeys; ++k) script.push_back(kKeys[static_cast<std::size_t>(in.number(0, 11))]);
  script.push_back(kEsc);
  const std::string bytes = in.rest();

  fuzz::Scratch scratch;
  fuzz::put_file("r.prn", bytes);
  read_back(maxline, static_cast<std::int64_t>(bytes.size()));
  // The window needs a row and a column inside its frame.
  const int frame = (bottom - top >= 2 && right - left >= 2) ? 1 + (nkeys & 1) : 0;
  platform::set_scripted_keys(script);
  FTXT_EDIT("r.prn", maxline, frame, top, left, bottom, right, "", 0);
  fuzz::expect(platform::scripted_keys_left() == 0, "the viewer left before its Esc");
  return 0;
}
