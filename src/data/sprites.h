// The ship and explosion sprites: 98 frames of 26x9 pixels, each stored as 26
// columns of 9 bytes (leftmost column first, top to bottom), one colour number
// per pixel, 0 transparent. Frame n begins at byte 234 * n + 1 of the store;
// the store's first byte is not used.
#pragma once

#include <array>
#include <cstdint>

constexpr int SPRITE_FRAME_COUNT = 98;
constexpr int SPRITE_WIDTH = 26;
constexpr int SPRITE_HEIGHT = 9;
constexpr int SPRITE_FRAME_BYTES = SPRITE_WIDTH * SPRITE_HEIGHT;  // 234
constexpr int SPRITE_STORE_SIZE = 1 + SPRITE_FRAME_COUNT * SPRITE_FRAME_BYTES;
extern const std::array<uint8_t, SPRITE_STORE_SIZE> SPRITE_FRAMES;
