// The music player: one note at a time on the speaker, stepped by the tick
// handler on every tick. Music has priority over the effect queue and sounds
// whatever sound_on says.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/tunes.h"

extern std::atomic<int16_t> music_state;  // 0 stopped, 1 playing, 2 stop requested

void reset_music();
// 0 stops the music, 1 starts tune 1, anything else tune 2, from its first note.
void play_tune(int n);
void music_step();
inline bool music_playing() { return music_state.load(std::memory_order_relaxed) == 1; }
