// Printer codes of a line and the ready test over the printer port.
#include "base/printer.h"

#include <gtest/gtest.h>

#include "platform/printer_port.h"

namespace {

TEST(Prncodes, KeepsOnlyTheControlSequences) {
  struct Case {
    std::string line;
    std::string codes;
  } cases[] = {
      {"plain text", ""},
      {"", ""},
      {"\x0f" "abc\x1b" "0x\x1b" "E1y", "\x0f\x1b" "0\x1b" "E1"},
      {"\x12wide\x1b" "1", "\x12\x1b" "1"},
      // Whole PCL sequences up to their upper-case terminator.
      {"\x1b&l1O landscape", "\x1b&l1O"},
      {"\x1b(s0p16.67h8.5V text", "\x1b(s0p16.67h8.5V"},
      {"\x1b&l6d66P\x1b(3R", "\x1b&l6d66P\x1b(3R"},
      {"a\x1b*c", "\x1b*c"},  // cut off by the end of the line
      // Sequences cut off by the end of the line keep what there is.
      {"x\x1b", "\x1b"},
      {"x\x1b" "E", "\x1b" "E"},
      {"\x1b\x1b" "ab", "\x1b\x1b" "a"},
  };
  for (const auto& c : cases) {
    std::string d = "old";
    EXPECT_EQ(prncodes(c.line, d), c.codes) << c.line;
    EXPECT_EQ(d, c.codes);
  }
}

TEST(Prncodes, MayReadAndWriteOneString) {
  std::string s = "ab\x0f" "cd";
  prncodes(s, s);
  EXPECT_EQ(s, "\x0f");
}

TEST(Prnready, ReadyOnlyForStatus90h) {
  struct Case {
    int status;
    int ready;
  } cases[] = {
      {0x90, 1}, {0x10, 0} /* busy */, {0xB0, 0} /* out of paper */, {0x80, 0} /* off line */,
      {0x98, 0} /* error */, {0xD0, 0} /* acknowledge */, {0x91, 0} /* time-out */,
  };
  for (const auto& c : cases) {
    platform::set_printer_status_source([&c] { return c.status; });
    EXPECT_EQ(prnready(), c.ready) << c.status;
  }
  platform::set_printer_status_source(nullptr);
}

}  // namespace
