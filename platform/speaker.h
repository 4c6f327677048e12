// The PC speaker: a tone of a frequency for a time.
//
// With a terminal the tone is the terminal bell (the console tone on the
// Linux console) and lasts its time; without one (tests) each tone is only
// recorded, with its frequency and length.
#pragma once

#include <vector>

namespace platform {

struct Tone {
  int freq = 0;  // hertz
  int ms = 0;    // milliseconds
};

// Flushes the screen, then sounds the tone.
void speaker_tone(int freq, int ms);

// The tones sounded without a terminal, oldest first, and their reset.
const std::vector<Tone>& recorded_tones();
void clear_recorded_tones();

}  // namespace platform
