// The keyboard buffer and the key wait.
#include "platform/keyboard.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>

#include "platform/clock.h"
#include "platform/key_decoder.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "platform/timer_tick.h"
#include "platform/video.h"

namespace platform {
namespace {

// One slot of the BIOS buffer: the character and the scan code.
struct Slot {
  // Zero marks a key without a character; take_key then builds the code from scan.
  unsigned char ch;
  unsigned char scan;
};

unsigned char g_flags = 0;
std::deque<Slot> g_buffer;
// Keys decoded from the terminal that wait for room in the buffer, as
// typed-ahead keys waited in the terminal before: a paste is not refused.
std::deque<int> g_typeahead;
std::deque<int> g_script;
// Stays true after the script has run out, so that wait_for_key can name the right reason for
// ending.
bool g_script_active = false;
std::function<void()> g_script_observer;
std::function<void()> g_script_shot;

using Clock = std::chrono::steady_clock;
constexpr auto kEscapeTimeout = std::chrono::milliseconds(100);
constexpr int kTickMs = 55;

// Built at the first call, so terminal_kind() is not asked during static initialisation. The one
// instance keeps a half-received sequence between reads.
KeyDecoder& decoder() {
  static KeyDecoder d(terminal_kind());
  return d;
}
Clock::time_point g_last_input;

// 65 gives {65, 0} and UP, 1072, gives {0, 72}.
Slot slot_of(int code) {
  if (code <= 1000) return {static_cast<unsigned char>(code & 0xFF), 0};
  return {0, static_cast<unsigned char>((code - 1000) & 0xFF)};
}

void refuse_with_beep() { speaker_tone(700, 25); }

// Room is checked before key_typed is called, so no key is refused here. INSERT toggles the flag
// when it enters the buffer, not when it was read.
void move_typeahead_into_buffer() {
  while (!g_typeahead.empty() && static_cast<int>(g_buffer.size()) < kKeyBufferSize) {
    key_typed(g_typeahead.front());
    g_typeahead.pop_front();
  }
}

void take_in(const DecodedKeys& d) {
  // New keys go behind those still waiting, which keeps the typing order.
  g_typeahead.insert(g_typeahead.end(), d.keys.begin(), d.keys.end());
  move_typeahead_into_buffer();
  for (int k = 0; k < d.refused; ++k) refuse_with_beep();
}

// Reads what the terminal has sent within ms milliseconds and decodes it.
void read_terminal(int ms) {
  std::string bytes;
  if (decoder().pending()) {
    // A pending sequence shortens the wait to what is left of its timeout: 80 ms after the last
    // input, a wait of 55 becomes 20. A wait of 0 stays 0.
    const auto left = kEscapeTimeout - (Clock::now() - g_last_input);
    const int left_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
    ms = std::clamp(left_ms, 0, ms < 0 ? kTickMs : ms);
  }
  if (!terminal_read(bytes, ms)) {
    request_termination("");
    return;
  }
  DecodedKeys d;
  if (!bytes.empty()) {
    g_last_input = Clock::now();
    // An empty read settles a pending ESC only once the full 100 ms have passed; until then it
    // stays pending for a later call.
    decoder().feed(bytes, d);
  } else if (decoder().pending() && Clock::now() - g_last_input >= kEscapeTimeout) {
    decoder().timeout(d);
  }
  // Keys typed while the notice hides the screen would act on a screen the
  // user does not see: they are thrown away.
  if (!d.keys.empty() && screen_hidden_by_notice()) return;
  take_in(d);
}

}  // namespace

unsigned char& keyboard_flags() { return g_flags; }

bool key_waiting() {
  move_typeahead_into_buffer();
  if (g_buffer.empty() && terminal_attached()) read_terminal(0);
  return !g_buffer.empty();
}

int take_key() {
  if (g_buffer.empty()) return 0;
  const Slot s = g_buffer.front();
  g_buffer.pop_front();
  // The freed slot is refilled at once, so waiting keys move up in order.
  move_typeahead_into_buffer();
  return s.ch != 0 ? s.ch : 1000 + s.scan;
}

int stuff_keys(const std::vector<int>& codes) {
  g_buffer.clear();
  for (int code : codes) {
    // A 0 ends the list early: {65, 0, 66} writes one key.
    if (code == 0 || static_cast<int>(g_buffer.size()) == kKeyBufferSize) break;
    g_buffer.push_back(slot_of(code));
  }
  return static_cast<int>(g_buffer.size());
}

void key_typed(int code) {
  // Comes before the room check, so INSERT toggles the state even when the full buffer refuses the
  // key.
  if (code == kInsertKey) g_flags ^= kInsertState;
  if (static_cast<int>(g_buffer.size()) >= kKeyBufferSize) {
    refuse_with_beep();
    return;
  }
  g_buffer.push_back(slot_of(code));
}

bool wait_for_key(int ms) {
  if (termination_requested()) terminate_now();
  move_typeahead_into_buffer();
  if (!g_buffer.empty()) return true;
  // Reached only with an empty buffer, so key_typed has room and returning true is right. The
  // observer runs before the code is popped, so scripted_keys_left still counts it; the shot
  // routine runs after.
  while (!g_script.empty()) {
    if (g_script_observer) g_script_observer();
    const int code = g_script.front();
    g_script.pop_front();
    if (code == kScriptedShot) {
      if (g_script_shot) g_script_shot();
      continue;
    }
    key_typed(code);
    return true;
  }
  if (!terminal_attached()) {
    // With no terminal and no script left, no key could end an unlimited wait.
    if (ms < 0) {
      request_termination(g_script_active ? "the key script has ended while a key is awaited"
                                          : "no terminal to read keys from");
      terminate_now();
    }
    if (!tick_source_replaced()) sleep_ms(std::min(ms, kTickMs));
    run_timer_tick();
    return !g_buffer.empty();
  }
  flush_screen();  // runs the timer tick first
  // One call reads for at most one tick: with ms = 200 it may return false after 55 ms, so a
  // caller wanting the full time must call again.
  read_terminal(ms < 0 ? kTickMs : std::min(ms, kTickMs));
  if (termination_requested()) terminate_now();
  return !g_buffer.empty();
}

void set_scripted_keys(std::vector<int> codes) {
  g_script.assign(codes.begin(), codes.end());
  g_script_active = true;
}

void set_scripted_key_observer(std::function<void()> observer) { g_script_observer = std::move(observer); }

void set_scripted_shot(std::function<void()> shot) { g_script_shot = std::move(shot); }

int scripted_keys_left() { return static_cast<int>(g_script.size()); }

void reset_keyboard() {
  g_buffer.clear();
  g_typeahead.clear();
  g_script.clear();
  g_script_active = false;
  g_script_observer = nullptr;
  g_script_shot = nullptr;
  g_flags = 0;
}

}  // namespace platform
