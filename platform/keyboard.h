// The PC keyboard as the BIOS kept it: the flags byte with the Insert state,
// and the buffer of at most 15 keys that the keyboard fills and the program
// empties. Keys come from the terminal (decoded) or, in tests, from a key
// script; kbstuff-style stuffing writes the buffer directly, so nothing is
// ever pushed into the terminal.
#pragma once

#include <functional>
#include <vector>

namespace platform {

// The keyboard flags byte; bit 7 is the Insert state, toggled whenever
// INSERT is typed.
unsigned char& keyboard_flags();
inline constexpr unsigned char kInsertState = 0x80;

inline constexpr int kKeyBufferSize = 15;
inline constexpr int kInsertKey = 1082;

// Whether a key is waiting in the buffer, after taking in what the terminal
// has sent so far (a look: no waiting, and no scripted key is typed).
bool key_waiting();
// Takes the next key from the buffer: the character, or 1000 plus the scan
// code when the character is 0; 0 when the buffer is empty.
int take_key();
// The buffer becomes these keys (at most 15; what was in it is gone), as
// written straight into the BIOS buffer: INSERT does not toggle the flag.
// Returns the number of keys written.
int stuff_keys(const std::vector<int>& codes);
// A key arrives from the keyboard: INSERT toggles the Insert state; a full
// buffer refuses the key with a beep.
void key_typed(int code);

// Waits until a key is waiting or ms milliseconds have passed (negative: no
// limit, one tick at most per call when the clock is simulated). Meanwhile it
// runs the timer tick and flushes the screen. At a termination request it
// calls the termination handler, which ends the program. Returns whether a
// key is waiting.
bool wait_for_key(int ms);

// Tests: keys typed one at a time whenever the program waits for a key (not
// at a mere look). When the script has run out and the program waits without
// a time limit, the program is ended through the termination handler.
void set_scripted_keys(std::vector<int> codes);
// Tests: called just before each scripted key is typed, while the program
// waits for it (the screen then shows what the program asks about).
void set_scripted_key_observer(std::function<void()> observer);
// Tests: a code in the script that types no key: where the program waits for
// it, the shot routine runs (tests keep the screen there) and the wait goes
// on with the next scripted key.
inline constexpr int kScriptedShot = -1;
void set_scripted_shot(std::function<void()> shot);
// Tests: how many scripted keys are still to be typed.
int scripted_keys_left();
// Tests: empties the buffer and the script, clears the flags and the observer.
void reset_keyboard();

}  // namespace platform
