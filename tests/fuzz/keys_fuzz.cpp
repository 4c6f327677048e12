// The terminal key decoder: byte streams as a terminal sends them, split at
// any places, with escape timeouts between some pieces. Every key read is one
// the key table knows (a character, a sequence's key, an Alt key); splitting
// without timeouts changes nothing; and after a timeout a valid sequence and
// a plain character are read exactly, whatever came before.
//
// Input: the terminal family (a byte), the sequence to end with (a byte),
// the pieces' lengths (a piece: each byte's low six bits a length, its high
// bit a timeout after the piece), then the stream.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/keyboard.h"
#include "platform/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using platform::DecodedKeys;
using platform::KeyDecoder;
using platform::TerminalKind;

// The codes a real key gives: the characters and what each plain byte reads as, the keys of the key table,
// each sequence's key alone and with Alt (rxvt sends Alt as a leading ESC),
// and Alt with each character that has an Alt form.
const std::set<int>& known_codes(TerminalKind kind) {
  static std::set<int> sets[3];
  std::set<int>& s = sets[static_cast<int>(kind)];
  if (s.empty()) {
    for (int c = 1; c <= 255; ++c) s.insert(c);
    for (int b = 0; b < 0x80; ++b) {
      KeyDecoder d(kind);
      DecodedKeys plain;
      d.feed(std::string(1, static_cast<char>(b)), plain);
      s.insert(plain.keys.begin(), plain.keys.end());
    }
    for (int c = 1000; c < 1256; ++c)
      if (keyidx(c) != 0) s.insert(c);
    auto add_sequences = [&](const std::vector<platform::KeySequence>& table) {
      for (const auto& q : table) {
        s.insert(q.code);
        KeyDecoder d(kind);
        DecodedKeys alt;
        d.feed("\x1b" + std::string(q.bytes), alt);
        s.insert(alt.keys.begin(), alt.keys.end());
      }
    };
    add_sequences(platform::common_key_sequences());
    add_sequences(platform::family_key_sequences(kind));
    for (char32_t ch = 0; ch < 0x500; ++ch)
      if (int a = platform::alt_key_code(ch)) s.insert(a);
  }
  return s;
}

void expect_known(const DecodedKeys& d, TerminalKind kind) {
  for (int k : d.keys)
    fuzz::expect(known_codes(kind).count(k) == 1, "a key the key table does not know: " + std::to_string(k));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const TerminalKind kind = static_cast<TerminalKind>(in.number(0, 2));
  const int last = in.byte();
  const std::string splits = in.piece(32);
  const std::string stream = in.rest();

  // In one piece.
  KeyDecoder whole(kind);
  DecodedKeys all;
  whole.feed(stream, all);
  expect_known(all, kind);

  // In pieces, without and with the timeouts.
  KeyDecoder split(kind), timed(kind);
  DecodedKeys in_pieces, with_timeouts;
  std::size_t at = 0;
  for (unsigned char s : splits) {
    const std::size_t len = std::min<std::size_t>(s & 0x3F, stream.size() - at);
    split.feed(std::string_view(stream).substr(at, len), in_pieces);
    timed.feed(std::string_view(stream).substr(at, len), with_timeouts);
    if ((s & 0x80) && timed.pending()) timed.timeout(with_timeouts);
    at += len;
  }
  split.feed(std::string_view(stream).substr(at), in_pieces);
  timed.feed(std::string_view(stream).substr(at), with_timeouts);
  fuzz::expect(in_pieces.keys == all.keys && in_pieces.refused == all.refused,
               "the same bytes in pieces read other keys");
  expect_known(with_timeouts, kind);

  // Nothing is lost after the timeout: a valid sequence, then a character.
  if (timed.pending()) timed.timeout(with_timeouts);
  fuzz::expect(!timed.pending(), "input still pending after a timeout");
  std::vector<platform::KeySequence> valid = platform::family_key_sequences(kind);
  const auto& common = platform::common_key_sequences();
  valid.insert(valid.end(), common.begin(), common.end());
  const platform::KeySequence& q = valid[static_cast<std::size_t>(last) % valid.size()];
  // The family's own reading of a sequence wins over the common one.
  int want = q.code;
  for (const auto& f : platform::family_key_sequences(kind))
    if (f.bytes == q.bytes) {
      want = f.code;
      break;
    }
  DecodedKeys tail;
  timed.feed(std::string(q.bytes) + "a", tail);
  if (!(tail.keys.size() == 2 && tail.keys[0] == want && tail.keys[1] == 'a')) {
    std::string what = "after a timeout the sequence";
    for (unsigned char c : q.bytes) what += " " + std::to_string(c);
    what += " of key " + std::to_string(want) + ", then \"a\", read as:";
    for (int k : tail.keys) what += " " + std::to_string(k);
    fuzz::fail(what);
  }
  return 0;
}
