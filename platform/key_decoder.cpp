// The key sequence table and the decoder's state machine.
#include "platform/key_decoder.h"

#include <map>

#include "base/cp866.h"

namespace platform {
namespace {

// A key with its xterm forms: the plain sequence, and the modified one
// written as prefix + modifier digit + suffix, and its four PC codes.
struct ModifiedKey {
  std::string_view plain;
  std::string_view mod_prefix;
  std::string_view mod_suffix;
  int code, shift, alt, ctrl;
};

// Shift+arrows and the like have no codes of their own on the PC: they give
// the plain key.
constexpr ModifiedKey kModifiedKeys[] = {
    {"\x1bOP", "\x1b[1;", "P", 1059, 1084, 1104, 1094},
    {"\x1bOQ", "\x1b[1;", "Q", 1060, 1085, 1105, 1095},
    {"\x1bOR", "\x1b[1;", "R", 1061, 1086, 1106, 1096},
    {"\x1bOS", "\x1b[1;", "S", 1062, 1087, 1107, 1097},
    {"\x1b[15~", "\x1b[15;", "~", 1063, 1088, 1108, 1098},
    {"\x1b[17~", "\x1b[17;", "~", 1064, 1089, 1109, 1099},
    {"\x1b[18~", "\x1b[18;", "~", 1065, 1090, 1110, 1100},
    {"\x1b[19~", "\x1b[19;", "~", 1066, 1091, 1111, 1101},
    {"\x1b[20~", "\x1b[20;", "~", 1067, 1092, 1112, 1102},
    {"\x1b[21~", "\x1b[21;", "~", 1068, 1093, 1113, 1103},
    {"\x1b[23~", "\x1b[23;", "~", 1133, 1135, 1139, 1137},
    {"\x1b[24~", "\x1b[24;", "~", 1134, 1136, 1140, 1138},
    {"\x1b[A", "\x1b[1;", "A", 1072, 1072, 1152, 1141},
    {"\x1b[B", "\x1b[1;", "B", 1080, 1080, 1160, 1145},
    {"\x1b[C", "\x1b[1;", "C", 1077, 1077, 1157, 1116},
    {"\x1b[D", "\x1b[1;", "D", 1075, 1075, 1155, 1115},
    {"\x1b[H", "\x1b[1;", "H", 1071, 1071, 1151, 1119},
    {"\x1b[F", "\x1b[1;", "F", 1079, 1079, 1159, 1117},
    {"\x1b[2~", "\x1b[2;", "~", 1082, 1082, 1162, 1146},
    {"\x1b[3~", "\x1b[3;", "~", 1083, 1083, 1163, 1147},
    {"\x1b[5~", "\x1b[5;", "~", 1073, 1073, 1153, 1132},
    {"\x1b[6~", "\x1b[6;", "~", 1081, 1081, 1161, 1118},
    // Older terminals put the modifier into the SS3 form of F1-F4.
    {"\x1bOP", "\x1bO", "P", 1059, 1084, 1104, 1094},
    {"\x1bOQ", "\x1bO", "Q", 1060, 1085, 1105, 1095},
    {"\x1bOR", "\x1bO", "R", 1061, 1086, 1106, 1096},
    {"\x1bOS", "\x1bO", "S", 1062, 1087, 1107, 1097},
};

// Other forms of the same keys: application cursor mode, the Linux console,
// rxvt and the VT220-style editing keys.
constexpr KeySequence kOtherForms[] = {
    {"\x1bOA", 1072}, {"\x1bOB", 1080}, {"\x1bOC", 1077}, {"\x1bOD", 1075},
    {"\x1bOH", 1071}, {"\x1bOF", 1079}, {"\x1b[1~", 1071}, {"\x1b[7~", 1071},
    {"\x1b[4~", 1079}, {"\x1b[8~", 1079}, {"\x1b[Z", 1015},
    {"\x1b[11~", 1059}, {"\x1b[12~", 1060}, {"\x1b[13~", 1061}, {"\x1b[14~", 1062},
    {"\x1b[[A", 1059}, {"\x1b[[B", 1060}, {"\x1b[[C", 1061}, {"\x1b[[D", 1062}, {"\x1b[[E", 1063},
    // Shift+F3..F10 of the Linux console and rxvt.
    {"\x1b[25~", 1086}, {"\x1b[26~", 1087}, {"\x1b[28~", 1088}, {"\x1b[29~", 1089},
    {"\x1b[31~", 1090}, {"\x1b[32~", 1091}, {"\x1b[33~", 1092}, {"\x1b[34~", 1093},
    // rxvt: Shift+F11, Shift+F12, Ctrl+F1..F12, Shift and Ctrl with arrows
    // and editing keys.
    {"\x1b[23$", 1135}, {"\x1b[24$", 1136},
    {"\x1b[11^", 1094}, {"\x1b[12^", 1095}, {"\x1b[13^", 1096}, {"\x1b[14^", 1097},
    {"\x1b[15^", 1098}, {"\x1b[17^", 1099}, {"\x1b[18^", 1100}, {"\x1b[19^", 1101},
    {"\x1b[20^", 1102}, {"\x1b[21^", 1103}, {"\x1b[23^", 1137}, {"\x1b[24^", 1138},
    {"\x1b[a", 1072}, {"\x1b[b", 1080}, {"\x1b[c", 1077}, {"\x1b[d", 1075},
    {"\x1bOa", 1141}, {"\x1bOb", 1145}, {"\x1bOc", 1116}, {"\x1bOd", 1115},
    {"\x1b[5^", 1132}, {"\x1b[6^", 1118}, {"\x1b[7^", 1119}, {"\x1b[8^", 1117},
    {"\x1b[2^", 1146}, {"\x1b[3^", 1147},
    // rxvt: Shift with the editing keys gives the plain key, as with xterm.
    {"\x1b[2$", 1082}, {"\x1b[3$", 1083}, {"\x1b[5$", 1073}, {"\x1b[6$", 1081},
    {"\x1b[7$", 1071}, {"\x1b[8$", 1079},
};

// On the Linux console and in rxvt Shift+F1 and Shift+F2 send what xterm
// sends for F11 and F12; those two keys are the ones the system binds.
constexpr KeySequence kShiftedFamily[] = {{"\x1b[23~", 1084}, {"\x1b[24~", 1085}};

// Alt with a character: the PC scan code of the key's place.
struct AltKey {
  char32_t ch;
  int code;
};
constexpr AltKey kAltKeys[] = {
    {'q', 1016}, {'w', 1017}, {'e', 1018}, {'r', 1019}, {'t', 1020}, {'y', 1021}, {'u', 1022},
    {'i', 1023}, {'o', 1024}, {'p', 1025}, {'[', 1026}, {']', 1027}, {'a', 1030}, {'s', 1031},
    {'d', 1032}, {'f', 1033}, {'g', 1034}, {'h', 1035}, {'j', 1036}, {'k', 1037}, {'l', 1038},
    {';', 1039}, {'\'', 1040}, {'`', 1041}, {'\\', 1043}, {'z', 1044}, {'x', 1045}, {'c', 1046},
    {'v', 1047}, {'b', 1048}, {'n', 1049}, {'m', 1050}, {',', 1051}, {'.', 1052}, {'/', 1053},
    {'1', 1120}, {'2', 1121}, {'3', 1122}, {'4', 1123}, {'5', 1124}, {'6', 1125}, {'7', 1126},
    {'8', 1127}, {'9', 1128}, {'0', 1129}, {'-', 1130}, {'=', 1131},
    {0x7F, 1014}, {0x08, 1014}, {'\r', 1028}, {'\t', 1165},
    // The Russian letters by their places on the same keys.
    {U'й', 1016}, {U'ц', 1017}, {U'у', 1018}, {U'к', 1019}, {U'е', 1020}, {U'н', 1021},
    {U'г', 1022}, {U'ш', 1023}, {U'щ', 1024}, {U'з', 1025}, {U'х', 1026}, {U'ъ', 1027},
    {U'ф', 1030}, {U'ы', 1031}, {U'в', 1032}, {U'а', 1033}, {U'п', 1034}, {U'р', 1035},
    {U'о', 1036}, {U'л', 1037}, {U'д', 1038}, {U'ж', 1039}, {U'э', 1040}, {U'ё', 1041},
    {U'я', 1044}, {U'ч', 1045}, {U'с', 1046}, {U'м', 1047}, {U'и', 1048}, {U'т', 1049},
    {U'ь', 1050}, {U'б', 1051}, {U'ю', 1052},
};

char32_t to_lower(char32_t ch) {
  if (ch >= 'A' && ch <= 'Z') return ch + 32;
  if (ch >= U'А' && ch <= U'Я') return ch + 32;
  if (ch == U'Ё') return U'ё';
  return ch;
}

struct Tables {
  std::vector<KeySequence> common;
  std::map<std::string, int, std::less<>> lookup;  // common sequences
  std::map<int, int> alt_of;                        // plain code -> Alt code
  std::vector<std::string> storage;                 // texts of the generated sequences
};

const Tables& tables() {
  static const Tables t = [] {
    Tables t;
    t.storage.reserve(std::size(kModifiedKeys) * 3);
    for (const ModifiedKey& k : kModifiedKeys) {
      t.common.push_back({k.plain, k.code});
      const std::pair<char, int> mods[] = {{'2', k.shift}, {'3', k.alt}, {'5', k.ctrl}};
      for (const auto& [digit, code] : mods) {
        t.storage.push_back(std::string(k.mod_prefix) + digit + std::string(k.mod_suffix));
        t.common.push_back({t.storage.back(), code});
      }
      t.alt_of.emplace(k.code, k.alt);
    }
    for (const KeySequence& s : kOtherForms) t.common.push_back(s);
    for (const KeySequence& s : t.common) t.lookup.emplace(std::string(s.bytes), s.code);
    return t;
  }();
  return t;
}

constexpr char kEsc = '\x1b';

bool in(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// Length of a UTF-8 character from its first byte; 0 for a byte that cannot
// start one.
std::size_t utf8_length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

// How the pending bytes stand: a complete piece of n bytes, more needed, or
// broken after n bytes (those are dropped and the rest read anew).
enum class Scan { complete, incomplete, broken };
struct ScanResult {
  Scan scan;
  std::size_t n;
};

// A UTF-8 character at the start of p.
ScanResult scan_utf8(std::string_view p) {
  const std::size_t len = utf8_length(static_cast<unsigned char>(p[0]));
  if (len == 0) return {Scan::broken, 1};
  for (std::size_t k = 1; k < len; ++k) {
    if (k >= p.size()) return {Scan::incomplete, 0};
    if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) return {Scan::broken, k};
  }
  return {Scan::complete, len};
}

// An escape sequence at the start of p (p[0] is ESC).
ScanResult scan_escape(std::string_view p) {
  if (p.size() < 2) return {Scan::incomplete, 0};
  const auto c1 = static_cast<unsigned char>(p[1]);
  if (c1 == '[' || c1 == 'O') {
    std::size_t i = 2;
    if (c1 == '[' && p.size() > 2 && p[2] == '[') {  // Linux console F1-F5
      if (p.size() < 4) return {Scan::incomplete, 0};
      return in(static_cast<unsigned char>(p[3]), 0x20, 0x7E) ? ScanResult{Scan::complete, 4}
                                                               : ScanResult{Scan::broken, 3};
    }
    for (; i < p.size(); ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      // rxvt ends some sequences with "$", which is otherwise an
      // intermediate byte; no key sequence uses it so.
      if (c == '$' || in(c, 0x40, 0x7E)) return {Scan::complete, i + 1};
      if (in(c, 0x20, 0x3F)) continue;
      return {Scan::broken, i};
    }
    return {Scan::incomplete, 0};
  }
  if (c1 == kEsc) {
    if (p.size() < 3) return {Scan::incomplete, 0};
    if (p[2] != '[' && p[2] != 'O') return {Scan::complete, 1};  // Esc, then read on
    const ScanResult inner = scan_escape(p.substr(1));
    if (inner.scan == Scan::complete) return {Scan::complete, inner.n + 1};
    if (inner.scan == Scan::broken) return {Scan::broken, inner.n + 1};
    return inner;
  }
  if (c1 >= 0x80) {
    const ScanResult ch = scan_utf8(p.substr(1));
    if (ch.scan == Scan::complete) return {Scan::complete, ch.n + 1};
    if (ch.scan == Scan::broken) return {Scan::broken, ch.n + 1};
    return ch;
  }
  if (in(c1, 0x20, 0x7F) || c1 == 0x08 || c1 == '\r' || c1 == '\t') return {Scan::complete, 2};
  return {Scan::complete, 1};  // Esc followed by another control key
}

int plain_byte_code(unsigned char b) {
  if (b == 0x7F) return 8;     // the Backspace key of most terminals
  if (b == 0x00) return 1003;  // Ctrl+2 / Ctrl+Space
  return b;
}

}  // namespace

const std::vector<KeySequence>& common_key_sequences() { return tables().common; }

const std::vector<KeySequence>& family_key_sequences(TerminalKind kind) {
  static const std::vector<KeySequence> none;
  static const std::vector<KeySequence> shifted(std::begin(kShiftedFamily), std::end(kShiftedFamily));
  return kind == TerminalKind::xterm ? none : shifted;
}

int alt_key_code(char32_t ch) {
  const char32_t lower = to_lower(ch);
  for (const AltKey& k : kAltKeys)
    if (k.ch == lower) return k.code;
  return 0;
}

int KeyDecoder::lookup(std::string_view seq) const {
  for (const KeySequence& s : family_key_sequences(kind_))
    if (s.bytes == seq) return s.code;
  const auto& map = tables().lookup;
  const auto it = map.find(seq);
  return it == map.end() ? 0 : it->second;
}

void KeyDecoder::feed(std::string_view bytes, DecodedKeys& out) {
  pending_.append(bytes);
  decode_pending(out, false);
}

void KeyDecoder::timeout(DecodedKeys& out) { decode_pending(out, true); }

void KeyDecoder::decode_pending(DecodedKeys& out, bool timed_out) {
  std::string_view p = pending_;
  while (!p.empty()) {
    const auto b = static_cast<unsigned char>(p[0]);
    if (b == static_cast<unsigned char>(kEsc)) {
      const ScanResult r = scan_escape(p);
      if (r.scan == Scan::incomplete) {
        if (!timed_out) break;
        // What a timeout leaves: Esc alone, Esc Esc, or Alt with "[" or "O".
        if (p.size() == 1) out.keys.push_back(27);
        else if (p.size() == 2 && p[1] == kEsc) out.keys.insert(out.keys.end(), {27, 27});
        else if (p.size() == 2 && (p[1] == '[' || p[1] == 'O')) out.keys.push_back(alt_key_code(p[1]));
        p = {};
        break;
      }
      if (r.scan == Scan::broken) {
        p.remove_prefix(r.n);
        continue;
      }
      const std::string_view seq = p.substr(0, r.n);
      p.remove_prefix(r.n);
      if (seq.size() == 1) {
        out.keys.push_back(27);
      } else if (seq[1] == '[' || seq[1] == 'O') {
        if (const int code = lookup(seq)) out.keys.push_back(code);
      } else if (seq[1] == kEsc) {
        // Alt with a key that sends a sequence (rxvt): the Alt form when
        // the PC has one, else the key itself.
        if (const int code = lookup(seq.substr(1))) {
          const auto& alt = tables().alt_of;
          const auto it = alt.find(code);
          out.keys.push_back(it != alt.end() ? it->second : code);
        }
      } else {
        std::size_t i = 1;
        const long ch = cp866::decode_utf8(seq, i);
        if (const int code = ch < 0 ? 0 : alt_key_code(static_cast<char32_t>(ch))) out.keys.push_back(code);
      }
      continue;
    }
    if (b < 0x80) {
      out.keys.push_back(plain_byte_code(b));
      p.remove_prefix(1);
      continue;
    }
    const ScanResult r = scan_utf8(p);
    if (r.scan == Scan::incomplete) {
      if (!timed_out) break;
      ++out.refused;
      p = {};
      break;
    }
    if (r.scan == Scan::broken) {
      ++out.refused;
      p.remove_prefix(r.n);
      continue;
    }
    std::size_t i = 0;
    const long cp = cp866::decode_utf8(p.substr(0, r.n), i);
    const int byte = cp < 0 ? -1 : cp866::from_unicode(static_cast<char32_t>(cp));
    if (byte >= 0x80) out.keys.push_back(byte);
    else ++out.refused;
    p.remove_prefix(r.n);
  }
  pending_ = std::string(p);
}

}  // namespace platform
