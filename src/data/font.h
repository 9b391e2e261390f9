// The 8x8 font: 87 glyphs, row 0 (top) first, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

constexpr int FONT_GLYPHS = 87;
extern const uint8_t FONT[FONT_GLYPHS][8];
