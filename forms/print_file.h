// Print files (.prn) as the viewer and the printer output read them.
//
// A print file is CP866 text in lines ended by LF; the CR of a CR LF is
// dropped as DOS text mode dropped it, and every other byte is data (a lone
// CR and 1Ah included). A reader with a line buffer of maxline bytes takes at
// most maxline - 1 bytes at a time: a longer line comes in pieces, each a
// line of its own, and only the last piece carries the line end. A line of
// exactly maxline - 1 bytes is one line, its line end included.
//
// Kinds of line, by their first byte: F6h a control line (items for the
// printer output separated by further F6h bytes; never shown, printed as
// text or counted), 0Ch a form feed that starts a printed page, anything
// else text. Lines are numbered from 1 without the control lines.
//
// Only the offset of a line is needed to read it again: the viewer keeps the
// offsets of the lines it has read and never holds more than a page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class prn_kind { text, form_feed, control };

inline constexpr unsigned char kPrnControlByte = 0xF6;
inline constexpr unsigned char kPrnFormFeed = 0x0C;

// One line (or piece of a line) as read.
struct prn_line {
  std::string text;          // its bytes without the line end
  bool ended = false;        // it ended with LF (a piece of a longer line does not)
  prn_kind kind = prn_kind::text;
  std::int64_t offset = 0;   // where it begins in the file
};

// An open print file with a read buffer and a read position.
struct prn_file {
  int handle = -1;
  std::int64_t pos = 0;        // offset of the next byte to read
  std::int64_t buf_start = 0;  // offset of buf[0]
  std::vector<char> buf;       // bytes read ahead from buf_start
};

// Opens the file (a DOS path) for reading at its start. Returns 0 or the DOS
// error number; f stays closed on failure.
int prn_open(std::string_view name, prn_file& f);
// Closes the file; harmless when it is not open.
void prn_close(prn_file& f);
// Moves the read position to offset.
void prn_seek(prn_file& f, std::int64_t offset);
// Reads the next line (at most maxline - 1 bytes, maxline below 2 counting
// as 2). false at the end of the file; a read error ends the file there.
bool prn_read_line(prn_file& f, int maxline, prn_line& line);

// The items of a control line: its text split at every F6h byte, the empty
// item before the leading F6h included.
std::vector<std::string_view> prn_control_items(std::string_view text);
