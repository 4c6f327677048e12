// The keyboard reader, the key table and the hot keys.
//
// Key codes: the character (1-255) of a key that gives one, 1000 plus the PC
// scan code of one that gives none (F1 1059, UP 1072, ALT+X 1045), 0 for no
// key. The key table binds the 74 keys the system knows, by index 1-74, to a
// name ("CTRL+PGUP") and a two-letter action code ("SU"); menus, forms and
// hint lines speak of keys through the action codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The code of the last key read by inkey (0 at the start of every call).
extern std::int16_t last_key;

inline constexpr int kKeyCount = 74;
// The hot keys that inkey serves itself.
inline constexpr int kHotKeyCalculator = 11;  // Ctrl+K
inline constexpr int kHotKeyPersonnel = 20;   // Ctrl+T
inline constexpr int kHotKeyCalendar = 18;    // Ctrl+R

// Waits for a key: t 0 without limit, t negative not at all (one look), t > 0
// up to t seconds. Returns the key code, 0 when none came; leaves it in
// last_key. A hot key runs its tool, then the wait starts again with the
// same t.
int inkey(int t);

// 1 when last_key is the code of a key bound to the action (case ignored).
int iskey(std::string_view act);
// The code of the first key bound to the action, 0 when none.
int keycode(std::string_view act);
// The name of the first key bound to the action, "Invalid" when none.
std::string keyname(std::string_view act);
// The name of key i (1-74), "Invalid" for any other i.
std::string keyname_i(int i);
// The index 1-74 of the key with that code, 0 when none.
int keyidx(int code);

// Replaces the keyboard buffer with up to 15 of the codes, stopping at the
// first 0; they are read as if typed.
void kbstuff(const std::vector<int>& codes);

// The tool a hot key runs (calculator, personnel reference, calendar); null
// makes the key do nothing. Other codes are ignored.
void set_hot_key_handler(int key, void (*handler)());
