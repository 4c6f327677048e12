// Reading print files line by line over a buffer.
#include "forms/print_file.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_files.h"

namespace {

constexpr std::size_t kReadAhead = 64 * 1024;

// Makes the byte at f.pos + k available in the buffer; false when the file
// (or a read error) ends before it.
bool have_byte(prn_file& f, std::size_t k) {
  const std::int64_t want = f.pos + static_cast<std::int64_t>(k);
  if (want >= f.buf_start && want < f.buf_start + static_cast<std::int64_t>(f.buf.size()))
    return true;
  // Refill from the read position; the bytes before it are no longer needed.
  f.buf.resize(kReadAhead);
  std::size_t got = 0;
  if (platform::read_at(f.handle, f.pos, f.buf.data(), f.buf.size(), got) != 0) got = 0;
  f.buf.resize(got);
  f.buf_start = f.pos;
  return k < got;
}

char byte_at(const prn_file& f, std::size_t k) {
  return f.buf[static_cast<std::size_t>(f.pos + static_cast<std::int64_t>(k) - f.buf_start)];
}

// Consumes a line end (LF, or CR LF) at the read position: 0 when there is
// none, else the number of bytes taken.
int take_line_end(prn_file& f) {
  if (!have_byte(f, 0)) return 0;
  if (byte_at(f, 0) == '\n') {
    f.pos += 1;
    return 1;
  }
  if (byte_at(f, 0) == '\r' && have_byte(f, 1) && byte_at(f, 1) == '\n') {
    f.pos += 2;
    return 2;
  }
  return 0;
}

}  // namespace

int prn_open(std::string_view name, prn_file& f) {
  prn_close(f);
  int handle = -1;
  const int rc = platform::open_file(name, platform::OpenMode::read, handle);
  if (rc != 0) return rc;
  f.handle = handle;
  return 0;
}

void prn_close(prn_file& f) {
  if (f.handle >= 0) platform::close_file(f.handle);
  f = prn_file{};
}

void prn_seek(prn_file& f, std::int64_t offset) { f.pos = offset; }

bool prn_read_line(prn_file& f, int maxline, prn_line& line) {
  const std::size_t limit = maxline < 2 ? 1 : static_cast<std::size_t>(maxline - 1);
  line.text.clear();
  line.ended = false;
  line.offset = f.pos;
  if (f.handle < 0 || !have_byte(f, 0)) return false;
  // Whole runs of the buffer up to the next LF, as far as the line buffer goes.
  while (line.text.size() < limit && have_byte(f, 0)) {
    const auto at = static_cast<std::size_t>(f.pos - f.buf_start);
    const char* p = f.buf.data() + at;
    const std::size_t n = std::min(f.buf.size() - at, limit - line.text.size());
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const std::size_t len = lf ? static_cast<std::size_t>(lf - p) : n;
    line.text.append(p, len);
    f.pos += static_cast<std::int64_t>(len);
    if (lf) {
      f.pos += 1;
      line.ended = true;
      break;
    }
  }
  // A line that fills the buffer exactly still owns the line end behind it.
  bool bare_lf = line.ended;
  if (!line.ended && line.text.size() == limit) {
    const int taken = take_line_end(f);
    line.ended = taken != 0;
    bare_lf = taken == 1;
  }
  // The CR of a CR LF came in with the text.
  if (bare_lf && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  const auto first = line.text.empty() ? 0 : static_cast<unsigned char>(line.text[0]);
  line.kind = first == kPrnControlByte ? prn_kind::control
              : first == kPrnFormFeed  ? prn_kind::form_feed
                                       : prn_kind::text;
  return true;
}

std::vector<std::string_view> prn_control_items(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sep = text.find(static_cast<char>(kPrnControlByte), start);
    if (sep == std::string_view::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, sep - start));
    start = sep + 1;
  }
}
