// The road renderer: one frame of the road view drawn on the hidden page,
// shown, and paced to at most 18.2 frames a second.
#pragma once

#include <cstdint>

// x: ship_x - 5 (0..14 draws no ship); z: road position; y: drawn height
// (9 = road surface); force: low byte 1 disables the repeated-frame short cut.
void render_frame(int16_t x, int16_t z, int16_t y, int16_t force);
// One frame of the title flight: the road upside down over the title picture.
void render_title_road(int16_t x, int16_t z, int16_t y);
// Drawing switched off (tools, solver): render_frame leaves the pages and the
// renderer's and stars' state alone and only paces; with pacing off as well
// it returns at once.
void set_render_enabled(bool drawing, bool pacing);
// False while a tool runs frames without drawing.
bool render_drawing_enabled();
