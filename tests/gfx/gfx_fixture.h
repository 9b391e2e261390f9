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

#include "gfx/renderer.h"
#include "gfx/renderer_state.h"
#include "gfx/shapes.h"
#include "gfx/stars.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "test_support.h"

namespace gfx_test {

// A fresh program start for the renderer: mode, shapes, renderer and star
// field as after start-up.
inline void fresh_renderer() {
  set_video_mode_and_palette();
  prepare_road_shapes();
  reset_program_state();
}

using test_support::fill_road;

// A busy stretch of road: blocks, tunnels (some over gaps), gaps and every
// slab colour, repeating every 16 rows.
inline void fill_busy_road() {
  constexpr uint8_t PATTERN[16][6] = {
      {1, 1, 1, 1, 1, 1},       {2, 2, 15, 15, 2, 2},   {3, 3, 3, 3, 3, 3},       {0, 4, 4, 4, 4, 0},
      {5, 21, 5, 5, 21, 5},     {5, 21, 5, 5, 21, 5},   {6, 6, 0, 0, 6, 6},       {7, 7, 7, 7, 7, 7},
      {15, 8, 8, 8, 8, 15},     {15, 8, 24, 24, 8, 15}, {9, 9, 9, 9, 9, 9},       {0, 0, 0, 0, 0, 0},
      {10, 10, 10, 10, 10, 10}, {11, 0, 11, 11, 0, 11}, {12, 13, 14, 14, 13, 12}, {2, 2, 16, 2, 2, 2},
  };
  for (int r = 0; r < ROAD_ROWS; ++r)
    for (int c = 0; c < ROAD_COLUMNS; ++c) road_buffer[r * ROAD_COLUMNS + c] = PATTERN[r % 16][c];
}

// Road-area line of the hidden or shown page.
inline uint8_t area_px(uint16_t page, int x, int line) { return pixel_colour(page, x, 58 + line); }

}  // namespace gfx_test
