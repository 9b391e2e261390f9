// The renderer's state, shared by the renderer, the sprite and the stars.
#pragma once

#include <cstdint>

struct RendererState {
  int16_t draw_page = 1;  // page the next frame is drawn on
  uint8_t shown_page = 0;
  int16_t frame_x = 80, frame_z = 0, frame_y = 9;
  int16_t last_x = 80, last_z = 1, last_y = 9;
  int16_t ship_frame = 0, last_frame = 0;
  int16_t repeat_count = 0;
  uint8_t ship_slot = 0;
  uint8_t straddle = 0;  // 2: waits for its first drawing, 1: for its right part
  uint8_t shadow_pending = 0;
  int pass = 0;
  bool title_mode = false;

  bool operator==(const RendererState&) const = default;
};
extern RendererState renderer;

constexpr int ROAD_AREA_FIRST_LINE = 58;
constexpr int ROAD_AREA_LINES = 81;
constexpr int ROAD_AREA_BYTES = ROAD_AREA_LINES * 40;  // 3240

// First byte of the road area on the hidden page (line 58; line 0 in title mode).
uint16_t road_area_base();
// Number of cells the painter's order walks before the ship is due, as the
// frame of (x, z, y) computes it; sets straddle.
uint8_t compute_ship_slot(int16_t x, int16_t z, int16_t y);

// Drawing the ship and its shadow when ship_slot expires.
void draw_ship();
void draw_shadow();
