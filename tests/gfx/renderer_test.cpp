#include "gfx/renderer.h"

#include <gtest/gtest.h>

#include "data/sprites.h"
#include "gfx/sprite.h"
#include "gfx_fixture.h"
#include "test_support.h"

using gfx_test::area_px;

namespace {

constexpr int SHIP_FRAME = 14 + 12 * 3;  // a level ship in the middle view

class Renderer : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::fresh_renderer();
    gfx_test::fill_road(1);
    select_ship_frame(SHIP_FRAME);
    render_frame(5, 40, 9, 0);  // the warm-up frame
  }
  static uint16_t shown() { return page_base(renderer.draw_page ^ 1); }
  static uint16_t hidden() { return page_base(renderer.draw_page); }
  // Sprite colour of the ship frame at a screen pixel for a ship at (x, y).
  static uint8_t sprite_at(int x, int y, int px, int line) {
    const int column = px - (x - 40), row = line - (54 - y);
    if (column < 0 || column >= SPRITE_WIDTH || row < 0 || row >= SPRITE_HEIGHT) return 0;
    return SPRITE_FRAMES[1 + SPRITE_FRAME_BYTES * SHIP_FRAME + column * SPRITE_HEIGHT + row];
  }
};

TEST_F(Renderer, ShipSlotFollowsPositionAndHeight) {
  struct Case {
    int16_t x, z, y;
    int slot, straddle;
  };
  const Case cases[] = {
      {187, 41, 9, 27, 2},   // across the centre line
      {100, 40, 9, 29, 0},   // left half, phase 0
      {100, 41, 9, 26, 0},   //
      {250, 41, 9, 59, 0},   // right half: 40 - a
      {100, 41, 8, 25, 0},   // below the surface
      {100, 41, -8, 23, 0},  // far below: no depth adjustment
      {100, 41, 24, 29, 0},  // high up counts as phase 0
      {200, 40, 30, 63, 0},  // the latest slot
  };
  for (const Case& c : cases) {
    renderer.straddle = 0;
    EXPECT_EQ(compute_ship_slot(c.x, c.z, c.y), c.slot) << c.x << " " << c.z << " " << c.y;
    EXPECT_EQ(renderer.straddle, c.straddle);
  }
}

// The straddling ship at x 187 is drawn in cell 27 (inside the tunnel there,
// so the arch front covers part of it), its right part again in cell 60 over
// the right half's floor, and its shadow in cell 63 over both halves.
TEST_F(Renderer, StraddlingShipAndItsShadow) {
  const int16_t x = 187, y = 9;
  render_frame(x, 41, y, 0);
  for (int line = 45; line <= 53; ++line)
    for (int px = 147; px <= 172; ++px)
      if (const uint8_t s = sprite_at(x, y, px, line)) {
        EXPECT_EQ(area_px(shown(), px, line), s) << px << "," << line;
      }
  // Class 0 shadow on the light green road: green, on lines 55 and 56.
  for (int px = 140; px < 180; ++px) {
    const bool row0 = px >= 147 + 8 && px <= 147 + 17, row1 = px >= 147 + 6 && px <= 147 + 19;
    EXPECT_EQ(area_px(shown(), px, 55), row0 ? 11 : 1) << px;
    EXPECT_EQ(area_px(shown(), px, 56), row1 ? 11 : 1) << px;
  }

  // Inside a tunnel in the left inner column of slot 8 the arch front, drawn
  // after the ship in cell 27, covers the ship's left part around the opening.
  const int16_t z = 45;
  road_buffer[((z >> 2) + 8 - 8) * 6 + 2] = 16 + 1;
  render_frame(x, z, y, 0);
  int sprite_shown = 0, covered_by_arch = 0;
  for (int line = 45; line <= 53; ++line)
    for (int px = 147; px < 160; ++px) {
      const uint8_t s = sprite_at(x, y, px, line);
      if (!s) continue;
      const uint8_t got = area_px(shown(), px, line);
      EXPECT_TRUE(got == s || got == 12) << px << "," << line;
      sprite_shown += got == s;
      covered_by_arch += got == 12;
    }
  EXPECT_GT(sprite_shown, 0);
  EXPECT_GT(covered_by_arch, 0);
}

TEST_F(Renderer, RepeatedFramesSkipTheRestoreFromTheSecondRepeat) {
  gfx_test::fill_road(0);  // only backdrop and stars: a marker survives only if not restored
  colour_write(static_cast<uint16_t>(STAGING_PAGE + 100 * 40 + 2), 0xFF, 0);
  // Settle the comparison values: z, then x, then the ship frame.
  for (int i = 0; i < 3; ++i) render_frame(5, 44, 9, 0);
  EXPECT_EQ(renderer.repeat_count, 0);
  auto mark_hidden = [] { colour_write(static_cast<uint16_t>(hidden() + 100 * 40 + 2), 0xFF, 7); };
  mark_hidden();
  render_frame(5, 44, 9, 0);
  EXPECT_EQ(renderer.repeat_count, 1);
  EXPECT_NE(pixel_colour(shown(), 20, 100), 7) << "restored";
  mark_hidden();
  render_frame(5, 44, 9, 0);
  EXPECT_EQ(renderer.repeat_count, 2);
  EXPECT_EQ(pixel_colour(shown(), 20, 100), 7) << "not restored";
  render_frame(5, 44, 9, 0);
  EXPECT_EQ(renderer.repeat_count, 3);
  render_frame(5, 44, 9, 1);
  EXPECT_EQ(renderer.repeat_count, 0);
  render_frame(5, 44, 9, 0x0101);  // only the low byte counts
  EXPECT_EQ(renderer.repeat_count, 0);
  render_frame(5, 44, 9, 0x0100);
  EXPECT_EQ(renderer.repeat_count, 1);
  select_ship_frame(SHIP_FRAME + 1);
  render_frame(5, 44, 9, 0);
  EXPECT_EQ(renderer.repeat_count, 0);
}

TEST_F(Renderer, ValuesAfterTheFirstDifferenceAreNotStored) {
  render_frame(100, 44, 9, 0);  // z moved: x is neither compared nor stored
  EXPECT_EQ(renderer.last_x, 80);
  render_frame(100, 44, 9, 0);  // x now differs and is stored
  EXPECT_EQ(renderer.repeat_count, 0);
  EXPECT_EQ(renderer.last_x, 100);
  EXPECT_EQ(renderer.last_frame, 0) << "not compared after x";
  render_frame(100, 44, 9, 0);  // the ship frame differs from the initial frame 0
  EXPECT_EQ(renderer.repeat_count, 0);
  EXPECT_EQ(renderer.last_frame, SHIP_FRAME);
  render_frame(100, 44, 9, 0);
  EXPECT_EQ(renderer.repeat_count, 1);
  render_frame(100, 44, 12, 0);  // y differs: ship_frame not compared
  EXPECT_EQ(renderer.repeat_count, 0);
  EXPECT_EQ(renderer.last_y, 12);
}

TEST_F(Renderer, PagesAlternateAndTheStarsSpreadOnTheFirstFrame) {
  EXPECT_EQ(star_field.star_tick, static_cast<uint8_t>(701));
  EXPECT_EQ(star_field.star_warmup, 0);
  EXPECT_EQ(renderer.last_z, 1) << "the warm-up frame leaves last_z";
  EXPECT_EQ(renderer.draw_page, 0);
  EXPECT_EQ(vga.display_page, 1);
  render_frame(5, 41, 9, 0);
  EXPECT_EQ(renderer.draw_page, 1);
  EXPECT_EQ(vga.display_page, 0);
}

TEST_F(Renderer, CellRules) {
  // A column of solid blocks: the rear block has no front; the front block
  // does, closed (no opening), in light cyan. A tunnel shows its opening.
  const int16_t z = 41;
  const int base = (z >> 2) + 8;
  gfx_test::fill_road(0);
  for (int slot = 4; slot <= 7; ++slot) road_buffer[(base - slot) * 6 + 0] = 15;
  road_buffer[(base - 7) * 6 + 5] = 16 + 3;
  render_frame(5, z, 9, 0);
  const uint16_t page = shown();
  // Count block front colour per half: the tunnel front has an opening.
  int left_front = 0, right_front = 0, light_blue = 0;
  for (int line = 0; line <= 80; ++line)
    for (int px = 0; px < 320; ++px) {
      const uint8_t c = area_px(page, px, line);
      if (c == 12) (px < 160 ? left_front : right_front) += 1;
      if (c == 3) ++light_blue;
    }
  EXPECT_GT(left_front, right_front);
  EXPECT_GT(light_blue, 0) << "the tunnel's floor shows through its opening";
  EXPECT_EQ(gfx_test::count_colour(page, 13, 58, 138) > 0, true) << "block tops";
}

}  // namespace

namespace {

// Frames are held at least 4 counts (8 ticks) apart, measured from the end
// of the previous frame's wait, whether or not they are drawn.
TEST(RenderPacing, FramesAreFourCountsApart) {
  test_support::use_virtual_clock();
  gfx_test::fresh_renderer();
  gfx_test::fill_busy_road();
  for (bool drawing : {true, false}) {
    if (drawing) render_frame(100, 40, 9, 0);
    pace_frame();
    const uint32_t start = platform::tick_count();
    for (int16_t z = 41; z < 51; ++z) {
      if (drawing) render_frame(100, z, 9, 0);
      pace_frame();
    }
    const uint32_t ticks = platform::tick_count() - start;
    EXPECT_GE(ticks, 10u * 8u - 1u) << drawing;
    EXPECT_LE(ticks, 10u * 8u + 1u) << drawing;
  }
}

}  // namespace

namespace {

// Play frames keep off the caption lines and the dashboard; title frames
// keep to lines 0..80 and leave the scroller below untouched.
TEST(RenderRegions, FramesStayInsideTheirArea) {
  gfx_test::fresh_renderer();
  gfx_test::fill_busy_road();
  auto paint_outside = [](int from, int to) {
    for (uint16_t page : {PAGE_0, PAGE_1})
      colour_fill(static_cast<uint16_t>(page + from * 40), (to - from + 1) * 40, 5);
  };
  paint_outside(0, 13);
  paint_outside(139, 199);
  for (int16_t z = 40; z < 80; ++z) render_frame(static_cast<int16_t>(100 + 3 * z), z, static_cast<int16_t>(z % 30), 0);
  for (uint16_t page : {PAGE_0, PAGE_1}) {
    EXPECT_EQ(gfx_test::count_colour(page, 5, 0, 13), 14 * 320);
    EXPECT_EQ(gfx_test::count_colour(page, 5, 139, 199), 61 * 320);
  }
  paint_outside(81, 199);
  for (int16_t z = 80; z < 120; ++z) render_title_road(0, z, 0);
  for (uint16_t page : {PAGE_0, PAGE_1}) EXPECT_EQ(gfx_test::count_colour(page, 5, 81, 199), 119 * 320);
}

}  // namespace
