// The star field that streams out of the road's vanishing point, and the
// backdrop under it.
#pragma once

#include <cstdint>

// Copies the backdrop (lines first_line..138, first_line 0 or 10) from the
// staging page to both display pages and puts the stars back on the shown one.
void restore_backdrop(int first_line);

constexpr int STAR_COUNT = 120;
constexpr int STAR_PATH_COUNT = 55;
constexpr int STAR_BAND_FIRST_LINE = 14;
constexpr int16_t STAR_SPAWN_OFFSET = 1819;  // band line 45, byte 19: pixel 159 of screen line 59
constexpr int16_t STAR_BAND_END = 1760;      // band line 44 on lies in the road area
constexpr uint16_t STAR_FIRST_STEP = 1790;   // step 26 of path 42, where every star waits at start
constexpr int STAR_ERASE_LIST_SIZE = 60;     // one layer moves per frame, at most 60 stars
// The paths' step bytes, each path ended by 0, and zeros after the last:
// a star's path_pos is below this.
constexpr int STAR_PATH_BYTES = 3000;

// A star: the next step of its path, its line (40 * band line + 19, counted
// from screen line 14), the bytes it has moved outward from byte 19, and its
// pixel within that byte.
struct Star {
  uint16_t path_pos = STAR_FIRST_STEP;
  int16_t offset = STAR_SPAWN_OFFSET;
  uint8_t out = 0;
  uint8_t mask = 0x01;

  bool operator==(const Star&) const = default;
};

// The stars, the counter whose low bits pick the layer that moves, the first
// frame's spreading still to do, the bytes the other page has yet to erase,
// and the additive generator that picks each new star's path.
struct StarFieldState {
  Star stars[STAR_COUNT];
  uint8_t star_tick = 0;
  int16_t star_warmup = 700;
  bool star_quiet = false;         // the stars move unseen this frame
  bool backdrop_stars_off = true;  // the first backdrop comes before the stars are spread
  int erase_count = 0;
  uint16_t erase_list[STAR_ERASE_LIST_SIZE] = {};
  // The generator's running sums, and the last value it gave.
  uint8_t random_sums[16] = {0xF0, 0xB4, 0x78, 0x3C, 0xE1, 0xA5, 0x69, 0x2D,
                             0xD2, 0x96, 0x5A, 0x1E, 0xC3, 0x87, 0x4B, 0x0F};
  uint8_t random_last = 0;

  bool operator==(const StarFieldState&) const = default;
};
extern StarFieldState star_field;

// Step bytes of the 55 paths, each ended by 0, and where each path starts.
const uint8_t* star_path_bytes();
uint16_t star_path_start(int path);

// Erases and moves the stars on the hidden page (the renderer's step 3).
void star_frame_step();
// Draws the stars of one half (0 left, 1 right) on a page.
void draw_stars(int half, uint16_t page);
uint8_t star_random();
