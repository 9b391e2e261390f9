// Shared set-up for the graphics tests: a freshly set mode with the game's
// palette, and pixel readers for any page.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/screen.h"
#include "gfx/video.h"

namespace gfx_test {

inline uint8_t px(uint16_t page, int x, int y) { return pixel_colour(page, x, y); }

// Fills a page with one colour (the tests' known background).
inline void fill_page(uint16_t page, uint8_t colour) { colour_fill(page, PAGE_BYTES, colour); }

inline int count_colour(uint16_t page, uint8_t colour, int y0 = 0, int y1 = 199) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < 320; ++x) n += px(page, x, y) == colour;
  return n;
}

}  // namespace gfx_test
