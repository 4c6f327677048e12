// The keyboard reader and the key table.
#include "base/keyboard.h"

#include "base/screen.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/video.h"

// iskey judges this value, so a further inkey call loses the key under test.
std::int16_t last_key = 0;
// The field editor's insert mode lives here: the keyboard resets it when it
// starts.
std::uint8_t ins_mode = 0;

namespace {

// Several keys may share one act, so looking up by act depends on table order, while a code picks
// out one entry.
struct KeyEntry {
  std::string_view name;
  int code;
  std::string_view act;
};

// The key table in index order 1-74.
constexpr KeyEntry kKeyTable[kKeyCount] = {
    {"F1", 1059, "HL"},          {"F2", 1060, "CT"},          {"F3", 1061, "CS"},
    {"F4", 1062, "OF"},          {"F5", 1063, "DZ"},          {"F6", 1064, "CR"},
    {"F7", 1065, "PR"},          {"F8", 1066, "EQ"},          {"F9", 1067, "DR"},
    {"F10", 1068, "AC"},         {"F11", 1133, "UD"},         {"F12", 1134, "UD"},
    {"UP", 1072, "MU"},          {"DOWN", 1080, "MD"},        {"PGUP", 1073, "PS"},
    {"PGDOWN", 1081, "NS"},      {"HOME", 1071, "MH"},        {"END", 1079, "ME"},
    {"INSERT", 1082, "IR"},      {"DELETE", 1083, "DC"},      {"LEFT", 1075, "ML"},
    {"RIGHT", 1077, "MR"},       {"ALT+F1", 1104, "UD"},      {"ALT+F2", 1105, "UD"},
    {"ALT+F3", 1106, "UD"},      {"ALT+F4", 1107, "UD"},      {"ALT+F5", 1108, "UD"},
    {"ALT+F6", 1109, "UD"},      {"ALT+F7", 1110, "UD"},      {"ALT+F8", 1111, "UD"},
    {"ALT+F9", 1112, "UD"},      {"ALT+F10", 1113, "WE"},     {"ALT+F11", 1139, "UD"},
    {"ALT+F12", 1140, "UD"},     {"SHIFT+F1", 1084, "DK"},    {"SHIFT+F2", 1085, "DE"},
    {"SHIFT+F3", 1086, "UD"},    {"SHIFT+F4", 1087, "IB"},    {"SHIFT+F5", 1088, "DF"},
    {"SHIFT+F6", 1089, "UD"},    {"SHIFT+F7", 1090, "S7"},    {"SHIFT+F8", 1091, "UD"},
    {"SHIFT+F9", 1092, "RD"},    {"SHIFT+F10", 1093, "EX"},   {"SHIFT+F11", 1135, "UD"},
    {"SHIFT+F12", 1136, "UD"},   {"SHIFT+TAB", 1015, "UD"},   {"CTRL+F1", 1094, "C1"},
    {"CTRL+F2", 1095, "C2"},     {"CTRL+F3", 1096, "C3"},     {"CTRL+F4", 1097, "C4"},
    {"CTRL+F5", 1098, "UD"},     {"CTRL+F6", 1099, "UD"},     {"CTRL+F7", 1100, "UD"},
    {"CTRL+F8", 1101, "UD"},     {"CTRL+F9", 1102, "CB"},     {"CTRL+F10", 1103, "UD"},
    {"CTRL+F11", 1137, "UD"},    {"CTRL+F12", 1138, "UD"},    {"TAB", 9, "PF"},
    {"ENTER", 13, "NF"},         {"CTRL+DOWN", 1145, "UD"},   {"CTRL+UP", 1141, "UD"},
    {"ESC", 27, "ES"},           {"CTRL+RIGHT", 1116, "SR"},  {"BACKSPACE", 8, "DB"},
    {"CTRL+LEFT", 1115, "SL"},   {"CTRL+K", 11, "WC"},        {"ALT+1", 1120, "S1"},
    {"ALT+2", 1121, "S2"},       {"ALT+3", 1122, "S3"},       {"ALT+4", 1123, "S4"},
    {"CTRL+PGDOWN", 1118, "SD"}, {"CTRL+PGUP", 1132, "SU"},
};

// The BIOS tick count starts again at 0 at midnight after this many ticks.
constexpr long kTicksPerDay = 0x1800B0;
constexpr double kTicksPerSecond = 18.2;

void (*g_hot_keys[3])() = {nullptr, nullptr, nullptr};

// Index into g_hot_keys, or -1 for an ordinary key. inkey and set_hot_key_handler both go through
// here, so a new hot key needs a case here and room in the array.
int hot_key_slot(int key) {
  switch (key) {
    case kHotKeyCalculator: return 0;
    case kHotKeyPersonnel: return 1;
    case kHotKeyCalendar: return 2;
    default: return -1;
  }
}

// The table is data; building it once only starts the keyboard: both
// Insert states begin in replace mode.
void build_keytab() {
  static bool built = false;
  if (built) return;
  // Set before the work below, so that a nested call returns at once instead of starting again.
  built = true;
  platform::keyboard_flags() &= static_cast<unsigned char>(~platform::kInsertState);
  ins_mode = 0;
  vidinit();  // the keyboard starts with the screen and its terminal
}

// Comparing the lengths first keeps b[i] in range and stops a prefix from matching; "nf" matches
// "NF".
bool same_action(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upch(a[i]) != upch(b[i])) return false;
  return true;
}

// The lowest index wins: "UD" gives F11 (1133), although many later keys carry it too.
const KeyEntry* first_bound(std::string_view act) {
  for (const KeyEntry& k : kKeyTable)
    if (same_action(k.act, act)) return &k;
  return nullptr;
}

// Waits as inkey's t says; returns whether a key is waiting.
bool wait_as_told(int t) {
  // Pending output must appear before the program waits, and also on a single look, so that a
  // polling loop still updates the screen.
  platform::flush_screen();
  if (t < 0) return platform::key_waiting();
  if (t == 0) {
    while (!platform::wait_for_key(-1)) {
    }
    return true;
  }
  const long start = platform::bios_ticks();
  for (;;) {
    // Looked at before the time, so a key that arrives right at the limit still counts.
    if (platform::key_waiting()) return true;
    long elapsed = platform::bios_ticks() - start;
    // Started at 1573000 and now at 10, the difference is -1572990; adding the day's 1573040 gives
    // the true 50 ticks.
    if (elapsed < 0) elapsed += kTicksPerDay;  // the count passed midnight
    // With t = 1, 18 ticks (0.99 s) wait on and 19 (1.04 s) give up.
    if (static_cast<double>(elapsed) / kTicksPerSecond > t) return false;
    // A bounded wait, so that the limit is tested again even if no key comes.
    platform::wait_for_key(55);
  }
}

}  // namespace

int inkey(int t) {
  build_keytab();
  for (;;) {
    last_key = 0;
    if (!wait_as_told(t)) return 0;
    last_key = static_cast<std::int16_t>(platform::take_key());
    const int slot = hot_key_slot(last_key);
    if (slot < 0) return last_key;
    // The handler may call inkey itself and change last_key. Afterwards the full t runs again:
    // with t = 5, a hot key at 4 seconds allows 5 more.
    if (g_hot_keys[slot] != nullptr) g_hot_keys[slot]();
    last_key = 0;
  }
}

// Goes from the key to its action, so F12 satisfies "UD" although keycode("UD") returns only F11's
// code. A plain letter has index 0 and must be stopped before the i - 1.
int iskey(std::string_view act) {
  const int i = keyidx(last_key);
  return i != 0 && same_action(kKeyTable[i - 1].act, act) ? 1 : 0;
}

int keycode(std::string_view act) {
  const KeyEntry* k = first_bound(act);
  return k != nullptr ? k->code : 0;
}

// edfld relies on the build_keytab call here: without it the first inkey would reset ins_mode
// after the insert state had been shown.
std::string keyname(std::string_view act) {
  build_keytab();
  const KeyEntry* k = first_bound(act);
  return k != nullptr ? std::string(k->name) : "Invalid";
}

std::string keyname_i(int i) {
  build_keytab();
  if (i < 1 || i > kKeyCount) return "Invalid";
  return std::string(kKeyTable[i - 1].name);
}

// Counts from 1, as keyname_i does, which leaves 0 free for "none": 1059 gives 1.
int keyidx(int code) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kKeyTable[i].code == code) return i + 1;
  return 0;
}

void kbstuff(const std::vector<int>& codes) { platform::stuff_keys(codes); }

// inkey looks the handler up at each press, so a change takes effect from the next hot key on.
void set_hot_key_handler(int key, void (*handler)()) {
  const int slot = hot_key_slot(key);
  if (slot >= 0) g_hot_keys[slot] = handler;
}
