// The music player: one note at a time on the speaker, stepped by the tick
// handler on every tick. Music has priority over the effect queue and sounds
// whatever sound_on says.
#pragma once

#include <cstdint>

#include "data/tunes.h"

// Stepped by the tick handler on the game's thread, like the timer service.
struct MusicPlayer {
  int16_t state;  // 0 stopped, 1 playing, 2 stop requested
  const Tune* tune;
  uint16_t note_index;       // the next note
  uint16_t note_countdown;   // ticks left of the current note
  uint16_t cut_at = 0xffff;  // the countdown at which a plain note falls silent

  bool operator==(const MusicPlayer&) const = default;
};
extern MusicPlayer music;

// 0 stops the music, 1 starts tune 1, anything else tune 2, from its first note.
void play_tune(int n);
void music_step();
inline bool music_playing() { return music.state == 1; }
