/*
 * Checks the screen renderer by playing its output into a small terminal emulator and comparing
 * the result with the cells that went in. The cell array goes through render_changed_cells, which
 * adds escape sequences to a string; ParsedTerminal::feed carries them out, and compare looks for
 * cells that differ. ShownScreen remembers between calls what the terminal shows, so one
 * ShownScreen has to stay with one terminal for its whole life. Other tests compare exact bytes,
 * which also covers output that is correct but longer than needed.
 */
#include "platform/screen_render.h"

#include <gtest/gtest.h>

#include <random>

#include "base/cp866.h"

namespace {

using platform::CursorWanted;
using platform::ShownScreen;
using platform::TerminalKind;

// A small terminal: the part of a VT100/xterm that the renderer uses, with
// autowrap off. Cells hold a glyph (UTF-8) and the DOS attribute that the
// colours in force stand for.
struct ParsedTerminal {
  // Glyphs start as empty strings, so a cell that the first render neither draws nor clears is
  // reported as a difference.
  std::string glyph[25][80];
  int attr[25][80] = {};
  int row = 0, col = 0;
  int sgr = 0x07;
  bool cursor_visible = true;
  std::string cursor_style;
  // Problems are collected as text and not asserted on the spot, so the caller can name the round
  // in which they arose.
  std::string failures;

  void apply_sgr(const std::vector<int>& ps) {
    // ANSI and DOS number the colours with the red and blue bits swapped: ANSI 1 is red, which is
    // 4 in DOS, and ANSI 4 is blue, which is 1.
    static const int kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int p : ps) {
      // Codes apply from left to right. For "0;97;44" the attribute goes from 0x07 to 0x0F to
      // 0x1F; "0;1;37;44" ends at 0x1F too, because 30 to 37 leave the bright bit alone.
      if (p == 0) sgr = 0x07;
      else if (p == 1) sgr |= 0x08;
      else if (p == 5) sgr |= 0x80;
      else if (p >= 30 && p <= 37) sgr = (sgr & ~0x07) | kFromAnsi[p - 30];
      else if (p >= 90 && p <= 97) sgr = (sgr & ~0x07) | kFromAnsi[p - 90] | 0x08;
      else if (p >= 40 && p <= 47) sgr = (sgr & ~0x70) | (kFromAnsi[p - 40] << 4);
      else failures += "unknown SGR " + std::to_string(p) + "\n";
    }
  }

  void feed(const std::string& s) {
    // There is no step in the loop header, so each branch has to move i forward itself.
    for (std::size_t i = 0; i < s.size();) {
      const auto b = static_cast<unsigned char>(s[i]);
      if (b == 0x1b) {
        if (i + 1 >= s.size() || s[i + 1] != '[') {
          failures += "bare escape\n";
          ++i;
          continue;
        }
        std::size_t j = i + 2;
        std::string params;
        while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7E)) params += s[j++];
        // When the sequence is cut off, this reads the string's closing zero, which ends as an
        // unknown sequence. Nothing is carried over between calls, so one render must send whole
        // sequences.
        const char final = s[j];
        i = j + 1;
        std::vector<int> ps;
        bool private_mode = !params.empty() && params[0] == '?';
        std::string digits = private_mode ? params.substr(1) : params;
        std::size_t k = 0;
        // The "<=" lets an empty list yield one parameter of 0, so "\x1b[m" works as a reset.
        while (k <= digits.size()) {
          const std::size_t e = digits.find(';', k);
          const std::string one = digits.substr(k, e == std::string::npos ? std::string::npos : e - k);
          ps.push_back(one.empty() || one == " " ? 0 : std::stoi(one));
          if (e == std::string::npos) break;
          k = e + 1;
        }
        if (final == 'H') {
          // Positions on the wire count from 1, and a missing or zero value means the first:
          // "25;80" becomes row 24, column 79.
          row = ps.size() > 0 && ps[0] > 0 ? ps[0] - 1 : 0;
          col = ps.size() > 1 && ps[1] > 0 ? ps[1] - 1 : 0;
        } else if (final == 'm') {
          apply_sgr(ps);
        } else if (final == 'J') {
          // Clearing uses the colours in force, so a renderer that clears without setting them
          // first leaves wrong attributes behind.
          for (auto& r : glyph)
            for (auto& g : r) g = " ";
          for (auto& r : attr)
            for (int& a : r) a = sgr;
        } else if (private_mode && final == 'l' && ps[0] == 25) {
          cursor_visible = false;
        } else if (private_mode && final == 'h' && ps[0] == 25) {
          cursor_visible = true;
        } else if (final == 'q' || (private_mode && final == 'c')) {
          // xterm sets the cursor shape with a final "q", the Linux console with a private "c".
          cursor_style = params;
        } else {
          failures += "unknown sequence " + params + final + "\n";
        }
        continue;
      }
      // A real terminal would act on these bytes, so DOS characters below 0x20 have to be sent as
      // their glyphs.
      if (b < 0x20 || b == 0x7F) {
        failures += "control byte " + std::to_string(b) + "\n";
        ++i;
        continue;
      }
      // The lead byte gives the length of the UTF-8 character: 0xD0, for example, starts one of 2
      // bytes.
      std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      glyph[row][col] = s.substr(i, n);
      attr[row][col] = sgr;
      if (col < 79) ++col;  // autowrap off: the last column keeps the cursor
      i += n;
    }
  }

  // Differences from a cell array, empty when the screens are equal.
  std::string compare(const unsigned char* cells) const {
    std::string diff;
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) {
        // A row takes 160 bytes, character and attribute in turn, so the bottom-right cell is 24 *
        // 160 + 79 * 2 = 3998, with its attribute at 3999.
        const unsigned char ch = cells[r * 160 + c * 2];
        const unsigned char a = cells[r * 160 + c * 2 + 1];
        if (glyph[r][c] != cp866::glyph_utf8(ch) || attr[r][c] != a)
          diff += "cell " + std::to_string(r) + "," + std::to_string(c) + "\n";
      }
    return diff;
  }
};

TEST(ScreenRender, RandomEditsRenderToAnEqualScreen) {
  for (TerminalKind kind : {TerminalKind::xterm, TerminalKind::linux_console}) {
    // The fixed seed makes a failing round repeat exactly.
    std::mt19937 rng(1234);
    std::array<unsigned char, platform::kScreenBytes> cells{};
    for (auto& b : cells) b = static_cast<unsigned char>(rng());
    // Both live through all the rounds. If the renderer records a cell wrongly in one round, the
    // difference shows up in a later one.
    ShownScreen shown;
    ParsedTerminal term;
    CursorWanted cursor{3, 4, platform::kCursorReplace};
    for (int round = 0; round < 40; ++round) {
      std::string out;
      platform::render_changed_cells(cells.data(), cursor, kind, shown, out);
      term.feed(out);
      ASSERT_EQ(term.failures, "") << "round " << round;
      ASSERT_EQ(term.compare(cells.data()), "") << "round " << round;
      if (cursor.shape == platform::kCursorHidden) {
        EXPECT_FALSE(term.cursor_visible);
      } else {
        EXPECT_TRUE(term.cursor_visible);
        EXPECT_EQ(term.row, cursor.row);
        EXPECT_EQ(term.col, cursor.col);
      }
      // Next round: a few random cells, the bottom-right cell, and now and
      // then a run of the same attribute or every byte value in a row.
      const int edits = static_cast<int>(rng() % 50);
      for (int e = 0; e < edits; ++e) {
        // A cell number from 0 to 1999, doubled to land on the character byte.
        const std::size_t i = (rng() % 2000) * 2;
        cells[i] = static_cast<unsigned char>(rng());
        cells[i + 1] = static_cast<unsigned char>(rng());
      }
      cells[3998] = static_cast<unsigned char>(rng());
      cells[3999] = static_cast<unsigned char>(rng());
      // Happens in rounds 3, 10, 17, 24, 31 and 38. The run starts at round * 80 modulo 256, so at
      // 240, 32, 80, 128, 176 and 224, and together the 80-byte runs cover all 256 characters.
      if (round % 7 == 3)
        for (int c = 0; c < 80; ++c) cells[10 * 160 + c * 2] = static_cast<unsigned char>(round * 80 + c);
      cursor = CursorWanted{static_cast<int>(rng() % 25), static_cast<int>(rng() % 80),
                            round % 3 == 0 ? platform::kCursorHidden
                            : round % 3 == 1 ? platform::kCursorInsert
                                             : platform::kCursorReplace};
    }
  }
}

TEST(ScreenRender, UnchangedScreenSendsNothing) {
  std::array<unsigned char, platform::kScreenBytes> cells{};
  ShownScreen shown;
  std::string out;
  const CursorWanted cursor{24, 79, platform::kCursorInsert};
  platform::render_changed_cells(cells.data(), cursor, TerminalKind::xterm, shown, out);
  EXPECT_NE(out.find("\x1b[1 q"), std::string::npos);  // the insert cursor is a block
  out.clear();
  // Nothing has changed since the last call, neither cells nor cursor, so not even a cursor move
  // may be sent.
  platform::render_changed_cells(cells.data(), cursor, TerminalKind::xterm, shown, out);
  EXPECT_EQ(out, "");
  cells[3998] = 'x';
  platform::render_changed_cells(cells.data(), cursor, TerminalKind::xterm, shown, out);
  // The cursor is hidden while drawing, then the changed cell is addressed as row 25, column 80.
  // Attribute 0 is black on black, "0;30;40". After the colour reset the cursor goes back to its
  // wanted place, which is the same cell here, and is shown again.
  EXPECT_EQ(out, "\x1b[?25l\x1b[25;80H\x1b[0;30;40mx\x1b[0m\x1b[25;80H\x1b[?25h");
}

TEST(ScreenRender, AttributeSequences) {
  // 0x1F is bright white on blue. xterm gets the bright colour as 97, while the Linux console gets
  // it as bold plus 37.
  EXPECT_EQ(platform::attribute_sequence(0x1F, TerminalKind::xterm), "\x1b[0;97;44m");
  EXPECT_EQ(platform::attribute_sequence(0x1F, TerminalKind::linux_console), "\x1b[0;1;37;44m");
  // In 0xF4 the top bit is blink, sent as 5. The background 7 gives 47, and the DOS red 4 becomes
  // the ANSI 31.
  EXPECT_EQ(platform::attribute_sequence(0xF4, TerminalKind::xterm), "\x1b[0;31;47;5m");
  EXPECT_EQ(platform::attribute_sequence(0x36, TerminalKind::xterm), "\x1b[0;33;46m");
}

}  // namespace
