// The two tunes of the music player, in the form it plays them.
#pragma once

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
