// The star field that streams out of the road's vanishing point, and the
// backdrop under it.
#pragma once

#include <cstdint>

// Copies the backdrop (lines first_line..138, first_line 0 or 10) from the
// staging page to both display pages and puts the stars back on the shown one.
void restore_backdrop(int first_line);

// A star: the next step of its path, its line (40 * band line + 19, counted
// from screen line 14), the bytes it has moved outward from byte 19, and its
// pixel within that byte.
struct Star {
  uint16_t path_pos;
  int16_t offset;
  uint8_t out;
  uint8_t mask;
};
constexpr int STAR_COUNT = 120;
constexpr int STAR_PATH_COUNT = 55;
constexpr int STAR_BAND_FIRST_LINE = 14;
constexpr int16_t STAR_SPAWN_OFFSET = 1819;  // band line 45, byte 19: pixel 159 of screen line 59
constexpr int16_t STAR_BAND_END = 1760;      // band line 44 on lies in the road area

extern Star stars[STAR_COUNT];
extern uint8_t star_tick;
extern int16_t star_warmup;
extern bool star_quiet;
extern bool backdrop_stars_off;
extern int erase_count;

// Step bytes of the 55 paths, each ended by 0, and where each path starts.
const uint8_t* star_path_bytes();
uint16_t star_path_start(int path);

// Erases and moves the stars on the hidden page (the renderer's step 3).
void star_frame_step();
// Draws the stars of one half (0 left, 1 right) on a page.
void draw_stars(int half, uint16_t page);
uint8_t star_random();
// Program-start state of the star field (tests, benchmarks).
void reset_star_field();
