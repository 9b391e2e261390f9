#include "platform/replay/watch_line.h"

#include <cstring>

namespace platform {
namespace {

constexpr int WIDTH = 320;
constexpr int SCALE = 2;    // a glyph is 3x5 cells of 2x2 pixels
constexpr int ADVANCE = 8;  // pixels from one character to the next
constexpr int PADDING = 3;
// Right-aligned in the bottom corner: below the gauges in a run, on the
// ground under the hall of fame, clear of every text the game writes.
constexpr int BOTTOM_TOP = 200 - PADDING - 5 * SCALE - 1;
constexpr int RIGHT = 316;
constexpr uint32_t BOX = 0xff000000;

struct Glyph {
  char ch;
  uint8_t rows[5];  // bit 2 the left cell, bit 0 the right
};

// clang-format off
constexpr Glyph GLYPHS[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}},
    {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}},
    {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}},
    {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}},
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}}, {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}}, {'/', {1, 1, 2, 4, 4}}, {':', {0, 2, 0, 2, 0}},
    {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}}, {' ', {0, 0, 0, 0, 0}},
};
// clang-format on

const Glyph* glyph_for(char ch) {
  for (const Glyph& g : GLYPHS)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

void draw_watch_line(uint32_t* pixels, const char* text, uint32_t ink, int row) {
  const int TOP = BOTTOM_TOP - row * (5 * SCALE + 2 * PADDING + 1);
  int length = static_cast<int>(std::strlen(text));
  if (length > (RIGHT - PADDING) / ADVANCE) length = (RIGHT - PADDING) / ADVANCE;
  const int LEFT = RIGHT - (length * ADVANCE - (ADVANCE - 3 * SCALE));
  for (int y = TOP - PADDING; y < TOP + 5 * SCALE + PADDING; ++y)
    for (int x = LEFT - PADDING; x < RIGHT + PADDING; ++x) pixels[y * WIDTH + x] = BOX;
  for (int i = 0; i < length; ++i) {
    const Glyph* g = glyph_for(text[i]);
    int x0 = LEFT + i * ADVANCE;
    if (g == nullptr || x0 + 3 * SCALE > WIDTH) continue;
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 3; ++col) {
        if ((g->rows[r] >> (2 - col) & 1) == 0) continue;
        for (int dy = 0; dy < SCALE; ++dy)
          for (int dx = 0; dx < SCALE; ++dx) pixels[(TOP + r * SCALE + dy) * WIDTH + x0 + col * SCALE + dx] = ink;
      }
  }
}

}  // namespace platform
