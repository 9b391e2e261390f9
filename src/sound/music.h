// The music player: one note at a time on the speaker, stepped by the tick
// handler on every tick. Music has priority over the effect queue and sounds
// whatever sound_on says.
#pragma once

#include <atomic>
#include <cstdint>

// A score in stored form: divisors (N notes, then 0) and length words (N,
// then an unread 0). Length word: bits 0..7 length in units, bit 14 a tied
// note that is never cut.
struct Tune {
  uint8_t tempo;  // ticks per unit = (51 - tempo) / 5
  uint8_t cut;    // silent ticks at the end of a plain note
  const uint16_t* divisors;
  const uint16_t* lengths;
};

constexpr uint16_t TIED = 0x4000;

extern const Tune TUNE_1;  // title and attract
extern const Tune TUNE_2;  // road menu and finale

extern std::atomic<int16_t> music_state;  // 0 stopped, 1 playing, 2 stop requested

void reset_music();
// 0 stops the music, 1 starts tune 1, anything else tune 2, from its first note.
void play_tune(int n);
void music_step();
inline bool music_playing() { return music_state.load(std::memory_order_relaxed) == 1; }
