// The captions of the demo road: where each one is shown and what it says.
#pragma once

#include <cstdint>

constexpr int CAPTION_COUNT = 22;
constexpr int CAPTION_LENGTH = 40;  // one full text line

struct CaptionEntry {
  int16_t z;         // the road position at which the caption stops the demo
  const char* text;  // exactly CAPTION_LENGTH characters
};

// In increasing z, taken in this order by the demo.
extern const CaptionEntry CAPTION_TABLE[CAPTION_COUNT];
// Forty spaces: showing it wipes the caption line.
extern const char BLANK_CAPTION[CAPTION_LENGTH + 1];
