// Reading print files: line ends, pieces of long lines, kinds of line,
// offsets to read a line again, control items.
#include "forms/print_file.h"

#include <gtest/gtest.h>

#include "tests/support/dbf_fixture.h"

namespace {

struct Got {
  std::string text;
  bool ended;
  prn_kind kind;
};

std::vector<Got> read_all(const std::string& bytes, int maxline) {
  fixture::put_file("t.prn", bytes);
  prn_file f;
  // A non-fatal check, since ASSERT_EQ cannot be used in a function that returns a value.
  EXPECT_EQ(prn_open("t.prn", f), 0);
  std::vector<Got> got;
  prn_line line;
  while (prn_read_line(f, maxline, line)) got.push_back({line.text, line.ended, line.kind});
  prn_close(f);
  return got;
}

class PrintFile : public fixture::TempDirTest {};

// A line's first byte decides its kind: F6 makes it control, 0C a form feed, and anything else is
// text. Only LF or CR LF ends a line, and the end is not part of the text.
TEST_F(PrintFile, LinesPiecesAndKinds) {
  const auto T = prn_kind::text;
  const auto C = prn_kind::control;
  const auto F = prn_kind::form_feed;
  struct Case {
    std::string name, bytes;
    // A piece holds at most maxline - 1 bytes: with 5, ten letters come back as 4 + 4 + 2, and
    // only the last piece is marked ended. A line of exactly four bytes comes back once, already
    // ended, with no empty piece after it.
    int maxline;
    std::vector<Got> lines;
  } cases[] = {
      {"crlf and lf", "one\r\ntwo\nthree\r\n", 256, {{"one", true, T}, {"two", true, T}, {"three", true, T}}},
      {"lone cr and 1Ah are data", "a\rb\x1a" "c\r\n\r\n", 256, {{"a\rb\x1a" "c", true, T}, {"", true, T}}},
      {"last line unended", "x\ny", 256, {{"x", true, T}, {"y", false, T}}},
      {"long line in pieces", "abcdefghij\n", 5, {{"abcd", false, T}, {"efgh", false, T}, {"ij", true, T}}},
      {"exactly the buffer", "abcd\nabcd\r\nab\n", 5, {{"abcd", true, T}, {"abcd", true, T}, {"ab", true, T}}},
      {"pieces of crlf line", "abcdefgh\r\n", 5, {{"abcd", false, T}, {"efgh", true, T}}},
      {"kinds", "\xF6PAGE\xF6\r\n\x0C\x1b" "E\r\ntext\r\n", 256,
       {{"\xF6PAGE\xF6", true, C}, {"\x0C\x1b" "E", true, F}, {"text", true, T}}},
      {"empty file", "", 256, {}},
  };
  for (const auto& c : cases) {
    const auto got = read_all(c.bytes, c.maxline);
    // Fatal, because the loop below indexes c.lines by the positions of got.
    ASSERT_EQ(got.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.lines[i].text) << c.name << " line " << i;
      EXPECT_EQ(got[i].ended, c.lines[i].ended) << c.name << " line " << i;
      EXPECT_EQ(got[i].kind, c.lines[i].kind) << c.name << " line " << i;
    }
  }
}

TEST_F(PrintFile, LineEndAcrossTheReadBufferAndRereadAtOffset) {
  // The CR of the first line is the last byte of the first read-ahead block.
  const std::string first(65535, 'x');
  // 65535 letters and the CR fill 65536 bytes, so the LF is at offset 65536 and "next" starts at
  // 65537.
  fixture::put_file("t.prn", first + "\r\nnext\r\nlast\n");
  prn_file f;
  ASSERT_EQ(prn_open("t.prn", f), 0);
  prn_line line;
  // The limit exceeds the first line's length, so the line must come back whole.
  ASSERT_TRUE(prn_read_line(f, 100000, line));
  EXPECT_EQ(line.text, first);
  EXPECT_TRUE(line.ended);
  ASSERT_TRUE(prn_read_line(f, 100000, line));
  EXPECT_EQ(line.text, "next");
  const std::int64_t next_at = line.offset;
  EXPECT_EQ(next_at, 65537);
  ASSERT_TRUE(prn_read_line(f, 100000, line));
  EXPECT_EQ(line.text, "last");
  EXPECT_FALSE(prn_read_line(f, 100000, line));

  // The read before this one hit the end of the file; a seek must make reading possible again.
  prn_seek(f, next_at);
  ASSERT_TRUE(prn_read_line(f, 100000, line));
  EXPECT_EQ(line.text, "next");
  prn_seek(f, 0);
  ASSERT_TRUE(prn_read_line(f, 100000, line));
  EXPECT_EQ(line.text.size(), first.size());
  prn_close(f);
}

// A failed open leaves handle at -1, and reading from such a prn_file just returns false.
TEST_F(PrintFile, MissingFileDoesNotOpen) {
  prn_file f;
  EXPECT_NE(prn_open("nosuch.prn", f), 0);
  EXPECT_EQ(f.handle, -1);
  prn_line line;
  EXPECT_FALSE(prn_read_line(f, 256, line));
}

// Every F6 separates two items, so three of them give four: an empty one before the leading F6 and
// another between the adjacent pair.
TEST(PrintFileControl, ItemsSplitAtEveryControlByte) {
  const auto items = prn_control_items("\xF6PASIZE=72\xF6\xF6TITL");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], "");
  EXPECT_EQ(items[1], "PASIZE=72");
  EXPECT_EQ(items[2], "");
  EXPECT_EQ(items[3], "TITL");
}

}  // namespace
