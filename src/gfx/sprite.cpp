// The ship sprite at its fixed depth in front of the camera, and its shadow
// below it: only the lateral position and the height move them on screen.
#include "gfx/sprite.h"

#include "data/sprites.h"
#include "gfx/renderer_state.h"
#include "gfx/video.h"

namespace {

// clang-format off
// Shadow rows by size class (height above the surface 0..4, 5..9, 10..14);
// bit 31 is the leftmost of 32 pixels starting at the sprite's left edge.
constexpr uint32_t SHADOW_MASKS[3][2] = {
    {0x00FFC000u, 0x03FFF000u},
    {0x003F0000u, 0x007F8000u},
    {0x000C0000u, 0x001E0000u},
};
// What a colour under the shadow becomes on the road surface and on a block top.
constexpr uint8_t SHADOW_FLOOR_MAP[16] = {0, 11, 4, 9, 9, 15, 15, 5, 13, 0, 13, 14, 12, 13, 14, 15};
constexpr uint8_t SHADOW_BLOCK_MAP[16] = {0,  1, 2, 3, 4,  5,  6, 7,  8, 9, 10, 11, 12, 15, 14, 15};
// clang-format on

constexpr int LAST_AREA_LINE = 80;

inline uint16_t pixel_offset(int line, int x) { return static_cast<uint16_t>(road_area_base() + line * 40 + (x >> 3)); }

}  // namespace

void select_ship_frame(int16_t n) { renderer.ship_frame = n; }

void draw_ship() {
  const int x = renderer.frame_x, y = renderer.frame_y;
  if (y + 28 < 0) return;  // far below the road: invisible, nothing rearmed
  if (renderer.ship_frame < 0 || renderer.ship_frame >= SPRITE_FRAME_COUNT) return;
  int left = x - 40, skip = 0;
  if (left < 0) {
    skip = -left;
    left = 0;
    if (skip >= SPRITE_WIDTH) return;
  }
  if (renderer.straddle != 0) {
    --renderer.straddle;
    if (renderer.straddle == 1) {
      renderer.ship_slot = 33;  // the same place in the right pass draws its right part again
    } else {
      skip += 160 - left;
      left = 160;
    }
  }
  int width = SPRITE_WIDTH - skip;
  if (left >= 294) width -= left - 294;
  if (width <= 0) return;

  const int top = 54 - y;
  const uint8_t* frame = &SPRITE_FRAMES[SPRITE_FRAME_BYTES * renderer.ship_frame + 1];
  for (int i = 0; i < width; ++i) {
    const uint8_t* column = frame + (skip + i) * SPRITE_HEIGHT;
    const int px = left + i;
    for (int j = 0; j < SPRITE_HEIGHT; ++j) {
      const int line = top + j;
      if (column[j] == 0 || line < 0 || line > LAST_AREA_LINE) continue;
      colour_write(pixel_offset(line, px), static_cast<uint8_t>(0x80 >> (px & 7)), column[j]);
    }
  }
  if (renderer.ship_slot == 0) {
    renderer.ship_slot = 3;
    renderer.shadow_pending = 1;
  }
}

void draw_shadow() {
  renderer.shadow_pending = 0;
  if (renderer.ship_frame < 14) return;  // an explosion casts no shadow
  int h = renderer.frame_y - 9;
  if (h < 0) return;
  int base = 55;
  const uint8_t* map = SHADOW_FLOOR_MAP;
  if (h >= 15) {
    h -= 15;  // over a block or tunnel top
    base = 40;
    map = SHADOW_BLOCK_MAP;
    if (h >= 15) return;
  }
  const uint32_t* masks = SHADOW_MASKS[h / 5];
  const int left = renderer.frame_x - 40;
  // Classify every shadow pixel by the colour found before any is changed,
  // so that no pixel is darkened twice.
  for (int row = 0; row < 2; ++row) {
    uint8_t found[32];
    const uint16_t line_base = page_base(renderer.draw_page);
    const int line = (renderer.title_mode ? 0 : ROAD_AREA_FIRST_LINE) + base + row;
    for (int i = 0; i < 32; ++i) {
      const int px = left + i;
      found[i] = (masks[row] & (0x80000000u >> i)) && px >= 0 && px < 320 ? pixel_colour(line_base, px, line) : 0;
    }
    for (int i = 0; i < 32; ++i) {
      if (found[i] < 1 || found[i] > 13) continue;
      const int px = left + i;
      colour_write(pixel_offset(base + row, px), static_cast<uint8_t>(0x80 >> (px & 7)), map[found[i]]);
    }
  }
}
