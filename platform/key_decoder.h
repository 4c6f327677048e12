// Terminal input bytes to PC key codes.
//
// A key code is the character (CP866, 1-255) of a key that gives one, or
// 1000 plus the PC scan code of a key that gives none (F1 1059, UP 1072,
// ALT+X 1045). The decoder knows the sequences of xterm-compatible terminals
// (with the ;2 ;3 ;5 forms of Shift, Alt and Ctrl), of the Linux console and
// of rxvt, from one table. Alt+key arrives as ESC and the key. A lone ESC is
// told from the start of a sequence by a timeout that the caller reports. A
// sequence that the table does not know is swallowed whole. UTF-8 becomes
// CP866; a character without a CP866 form is refused (the caller beeps).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// One entry of the sequence table.
struct KeySequence {
  std::string_view bytes;
  int code;
};

// The sequences every terminal family shares, and those one family reads
// its own way (F11 and F12 are Shift+F1 and Shift+F2 on the Linux console
// and in rxvt).
const std::vector<KeySequence>& common_key_sequences();
const std::vector<KeySequence>& family_key_sequences(TerminalKind kind);

// What a piece of input gave.
struct DecodedKeys {
  std::vector<int> keys;
  int refused = 0;  // characters with no CP866 form, or broken UTF-8
};

class KeyDecoder {
 public:
  explicit KeyDecoder(TerminalKind kind = TerminalKind::xterm) : kind_(kind) {}

  // Decodes bytes as they were read; an incomplete sequence waits for more.
  void feed(std::string_view bytes, DecodedKeys& out);
  // The escape timeout ran out with input pending: a lone ESC is the Esc
  // key, ESC and one character an Alt key, anything else is dropped.
  void timeout(DecodedKeys& out);
  // Whether bytes wait for the rest of their sequence.
  bool pending() const { return !pending_.empty(); }

 private:
  void decode_pending(DecodedKeys& out, bool timed_out);
  int lookup(std::string_view seq) const;

  TerminalKind kind_;
  std::string pending_;
};

// The code of Alt with a typed character (Latin, digit, punctuation or a
// Russian letter by its place on the keyboard), 0 when there is none.
int alt_key_code(char32_t ch);

}  // namespace platform
