// The road renderer: one frame of the road view drawn on the hidden page and
// shown. (The caller paces the frames: pace_frame in sound/timer.h.)
#pragma once

#include <cstdint>

// x: ship_x - 5 (0..14 draws no ship); z: road position; y: drawn height
// (9 = road surface); force: low byte 1 disables the repeated-frame short cut.
void render_frame(int16_t x, int16_t z, int16_t y, int16_t force);
// One frame of the title flight: the road upside down over the title picture.
void render_title_road(int16_t x, int16_t z, int16_t y);
// The sprite is drawn this far left of the ship's centre.
constexpr int16_t SHIP_SPRITE_OFFSET = 5;
// The run's view: render_frame with the ship centred on ship_x (a centre
// of 5..19 shows no ship).
void render_run_view(int16_t ship_x, int16_t z, int16_t y, int16_t force);
