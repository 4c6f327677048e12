/*
 * Feeds the bytes that xterm, the Linux console and rxvt send for keys into a KeyDecoder and
 * compares the key codes that come out. One table of cases serves two tests: the first decodes its
 * rows, whole and byte by byte, and the second gathers the codes the rows expect and checks that
 * the program's key table is covered. The second relies on the first, because it reads the
 * expected codes and decodes nothing itself. Separate tests cover a sequence that arrives in
 * pieces and the Alt codes of single characters.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <set>

#include "base/keyboard.h"

namespace {

using platform::DecodedKeys;
using platform::KeyDecoder;
using platform::TerminalKind;

// One row: the bytes a terminal sends and the codes that must come out, in order. An empty key
// list means that the bytes are swallowed.
struct Case {
  TerminalKind kind;
  // Built from a literal, the view stops at the first zero byte, so a row containing one would
  // need an explicit length.
  std::string_view bytes;
  std::vector<int> keys;
  bool timeout = false;  // the escape timeout runs out after the bytes
  // Counts characters dropped because they are broken UTF-8 or have no CP866 form. Such a drop
  // must not disturb what follows: a broken byte and then "a" gives one refusal and the key 'a'.
  int refused = 0;
};

constexpr auto X = TerminalKind::xterm;
constexpr auto L = TerminalKind::linux_console;
constexpr auto R = TerminalKind::rxvt;

// The terminal kind matters because equal bytes can mean different keys: "\x1b[23~" is 1133 on
// xterm but 1084 on the Linux console. In xterm sequences the number after the semicolon is the
// modifier, 2 for Shift, 3 for Alt and 5 for Ctrl. In the rxvt rows a final "$" marks Shift, a
// final "^" marks Ctrl, and an extra leading Esc marks Alt.
const std::vector<Case>& cases() {
  // Literals such as "\x1b" "1" are split because a hex escape takes in all hex digits that follow
  // it; joined, the two would be read as one character code. New rows with a digit or a letter
  // from a to f after an escape need the same split.
  static const std::vector<Case> c = {
      // Function keys, plain and with Shift, Alt and Ctrl (xterm).
      {X, "\x1bOP", {1059}}, {X, "\x1bOQ", {1060}}, {X, "\x1bOR", {1061}}, {X, "\x1bOS", {1062}},
      {X, "\x1b[15~", {1063}}, {X, "\x1b[17~", {1064}}, {X, "\x1b[18~", {1065}}, {X, "\x1b[19~", {1066}},
      {X, "\x1b[20~", {1067}}, {X, "\x1b[21~", {1068}}, {X, "\x1b[23~", {1133}}, {X, "\x1b[24~", {1134}},
      {X, "\x1b[1;2P", {1084}}, {X, "\x1b[1;2Q", {1085}}, {X, "\x1b[1;2R", {1086}}, {X, "\x1b[1;2S", {1087}},
      {X, "\x1b[15;2~", {1088}}, {X, "\x1b[17;2~", {1089}}, {X, "\x1b[18;2~", {1090}}, {X, "\x1b[19;2~", {1091}},
      {X, "\x1b[20;2~", {1092}}, {X, "\x1b[21;2~", {1093}}, {X, "\x1b[23;2~", {1135}}, {X, "\x1b[24;2~", {1136}},
      {X, "\x1b[1;3P", {1104}}, {X, "\x1b[1;3Q", {1105}}, {X, "\x1b[1;3R", {1106}}, {X, "\x1b[1;3S", {1107}},
      {X, "\x1b[15;3~", {1108}}, {X, "\x1b[17;3~", {1109}}, {X, "\x1b[18;3~", {1110}}, {X, "\x1b[19;3~", {1111}},
      {X, "\x1b[20;3~", {1112}}, {X, "\x1b[21;3~", {1113}}, {X, "\x1b[23;3~", {1139}}, {X, "\x1b[24;3~", {1140}},
      {X, "\x1b[1;5P", {1094}}, {X, "\x1b[1;5Q", {1095}}, {X, "\x1b[1;5R", {1096}}, {X, "\x1b[1;5S", {1097}},
      {X, "\x1b[15;5~", {1098}}, {X, "\x1b[17;5~", {1099}}, {X, "\x1b[18;5~", {1100}}, {X, "\x1b[19;5~", {1101}},
      {X, "\x1b[20;5~", {1102}}, {X, "\x1b[21;5~", {1103}}, {X, "\x1b[23;5~", {1137}}, {X, "\x1b[24;5~", {1138}},
      // Cursor and editing keys.
      {X, "\x1b[A", {1072}}, {X, "\x1b[B", {1080}}, {X, "\x1b[C", {1077}}, {X, "\x1b[D", {1075}},
      {X, "\x1bOA", {1072}}, {X, "\x1b[5~", {1073}}, {X, "\x1b[6~", {1081}}, {X, "\x1b[H", {1071}},
      {X, "\x1b[F", {1079}}, {X, "\x1b[1~", {1071}}, {X, "\x1b[4~", {1079}}, {X, "\x1b[2~", {1082}},
      {X, "\x1b[3~", {1083}}, {X, "\x1b[1;5A", {1141}}, {X, "\x1b[1;5B", {1145}}, {X, "\x1b[1;5C", {1116}},
      {X, "\x1b[1;5D", {1115}}, {X, "\x1b[5;5~", {1132}}, {X, "\x1b[6;5~", {1118}}, {X, "\x1b[1;2A", {1072}},
      {X, "\x1b[Z", {1015}},
      // Plain bytes: Tab, Enter, both Backspaces, the hot keys, Ctrl+J.
      {X, "\t\r\x7f\b\x0b\x14\x12\n", {9, 13, 8, 8, 11, 20, 18, 10}},
      // Alt with letters, digits and Russian letters; Esc alone.
      {X, "\x1b" "1\x1b" "2\x1b" "3\x1b" "4", {1120, 1121, 1122, 1123}},
      {X, "\x1bx", {1045}}, {X, "\x1bX", {1045}}, {X, "\x1b\xd1\x87", {1045}},
      {X, "\x1b", {27}, true}, {X, "\x1b\x1b", {27, 27}, true}, {X, "\x1b[", {1026}, true},
      {X, "\x1b\x0b", {27, 11}}, {X, "\x1b\x7f", {1014}},
      // Russian text, and characters that have no CP866 form or are broken.
      {X, "\xd0\xaf\xd1\x91", {0x9F, 0xF1}}, {X, "\xe2\x82\xac", {}, false, 1},
      {X, "\xe2\x98\xba", {}, false, 1}, {X, "\xff" "a", {'a'}, false, 1}, {X, "\xd0" "a", {'a'}, false, 1},
      {X, "\xd0", {}, true, 1},
      // Unknown sequences are swallowed whole.
      {X, "\x1b[99~a", {'a'}}, {X, "\x1b[1;7Pb", {'b'}}, {X, "\x1b[<0;1;2Mc", {'c'}}, {X, "\x1b[1;", {}, true},
      // The Linux console.
      {L, "\x1b[[A", {1059}}, {L, "\x1b[[E", {1063}}, {L, "\x1b[23~", {1084}}, {L, "\x1b[24~", {1085}},
      {L, "\x1b[25~", {1086}}, {L, "\x1b[34~", {1093}}, {L, "\x1b[1~", {1071}},
      // rxvt.
      {R, "\x1b[11~", {1059}}, {R, "\x1b[11^", {1094}}, {R, "\x1b[23$", {1135}}, {R, "\x1bOa", {1141}},
      {R, "\x1b[5^", {1132}}, {R, "\x1b\x1b[11~", {1104}}, {R, "\x1b\x1b[A", {1152}}, {R, "\x1b[7~", {1071}},
      {R, "\x1b[7$", {1071}}, {R, "\x1b[8$", {1079}}, {R, "\x1b[2$", {1082}}, {R, "\x1b[3$", {1083}},
      {R, "\x1b[5$", {1073}}, {R, "\x1b[6$", {1081}},
  };
  return c;
}

DecodedKeys decode(const Case& c, bool byte_by_byte) {
  KeyDecoder d(c.kind);
  DecodedKeys out;
  if (byte_by_byte) {
    // The view points at the loop variable, whose value changes with the next byte, so the decoder
    // has to keep its own copy of an unfinished sequence.
    for (char b : c.bytes) d.feed(std::string_view(&b, 1), out);
  } else {
    d.feed(c.bytes, out);
  }
  // The timeout settles what is ambiguous at the end: a lone Esc becomes 27 and "\x1b[" becomes
  // 1026, while the unfinished "\x1b[1;" gives no key.
  if (c.timeout) d.timeout(out);
  // A row must end with nothing waiting, so one that stops inside a sequence needs its timeout
  // flag set.
  EXPECT_FALSE(d.pending()) << c.bytes;
  return out;
}

TEST(KeyDecoder, SequencesGiveTheirKeysWholeOrSplit) {
  for (const Case& c : cases()) {
    for (bool split : {false, true}) {
      const DecodedKeys out = decode(c, split);
      EXPECT_EQ(out.keys, c.keys) << "bytes " << ::testing::PrintToString(std::string(c.bytes)) << " split " << split;
      EXPECT_EQ(out.refused, c.refused) << ::testing::PrintToString(std::string(c.bytes));
    }
  }
}

TEST(KeyDecoder, EveryKeyOfTheKeyTableCanBeTyped) {
  std::set<int> typed;
  for (const Case& c : cases())
    for (int k : c.keys) typed.insert(k);
  for (int code = 1; code < 1256; ++code) {
    // keyidx gives 0 for a code that is not in the key table, and such codes are passed over. A
    // key added to that table fails here until a row above produces it.
    if (const int i = keyidx(code)) {
      EXPECT_TRUE(typed.count(code)) << keyname_i(i);
    }
  }
}

TEST(KeyDecoder, IncompleteSequenceWaitsForTheRest) {
  KeyDecoder d;
  DecodedKeys out;
  // These bytes could still become "\x1b[1~" or "\x1b[15~", so no key may come out yet.
  d.feed("\x1b[1", out);
  EXPECT_TRUE(out.keys.empty());
  EXPECT_TRUE(d.pending());
  // One piece can end a sequence and begin the next: "5~" completes 1063, and the Esc after it
  // waits.
  d.feed("5~\x1b", out);
  EXPECT_EQ(out.keys, std::vector<int>{1063});
  EXPECT_TRUE(d.pending());
  d.feed("OP", out);
  // feed adds to the keys already in out, so the earlier 1063 is still there.
  EXPECT_EQ(out.keys, (std::vector<int>{1063, 1059}));
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, AltCodesOfCharacters) {
  EXPECT_EQ(platform::alt_key_code('x'), 1045);
  // The Russian letter sits on the same key of the keyboard as the Latin x, so Alt gives one code
  // for both layouts.
  EXPECT_EQ(platform::alt_key_code(U'Ч'), 1045);
  EXPECT_EQ(platform::alt_key_code('0'), 1129);
  // Zero means that the character has no Alt code.
  EXPECT_EQ(platform::alt_key_code('!'), 0);
}

}  // namespace
