// Speaker tones through the terminal, or into the recorder.
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/screen_render.h"
#include "platform/terminal.h"
#include "platform/video.h"

namespace platform {
namespace {
std::vector<Tone> g_tones;
}  // namespace

void speaker_tone(int freq, int ms) {
  if (!terminal_attached()) {
    g_tones.push_back(Tone{freq, ms});
    return;
  }
  flush_screen();
  terminal_write(tone_sequence(freq, ms, terminal_kind()));
  if (ms > 0) sleep_ms(ms);
}

const std::vector<Tone>& recorded_tones() { return g_tones; }
void clear_recorded_tones() { g_tones.clear(); }

}  // namespace platform
