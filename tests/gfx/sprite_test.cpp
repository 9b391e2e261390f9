#include "gfx/sprite.h"

#include <gtest/gtest.h>

#include "data/sprites.h"
#include "gfx_fixture.h"

using gfx_test::area_px;

namespace {

constexpr int FRAME = 14 + 12 * 3;

class Sprite : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::fresh_renderer();
    gfx_test::fill_page(page_base(renderer.draw_page), 0);
    select_ship_frame(FRAME);
  }
  static uint16_t hidden() { return page_base(renderer.draw_page); }
  // Slot 0 as the start lets the tests read the slot's advance directly from its new value.
  static void place(int16_t x, int16_t y) {
    renderer.frame_x = x;
    renderer.frame_y = y;
    renderer.ship_slot = 0;
    renderer.shadow_pending = 0;
    renderer.straddle = 0;
  }
};

// Wherever the ship stands, exactly the sprite pixels that fall inside the
// road area and the screen's width are set.
TEST_F(Sprite, ClippedToTheScreenWidthAndTheRoadArea) {
  struct Case {
    int16_t x, y;
    int first_px, last_px, first_line, last_line;  // the visible window
  };
  const Case cases[] = {
      {187, 9, 147, 172, 45, 53}, {30, 9, 0, 15, 45, 53}, {330, 9, 290, 315, 45, 53},
      {340, 9, 300, 319, 45, 53}, {60, 60, 20, 45, 0, 2}, {60, -20, 20, 45, 74, 80},
  };
  for (const Case& c : cases) {
    gfx_test::fill_page(hidden(), 0);
    place(c.x, c.y);
    draw_ship();
    EXPECT_EQ(renderer.ship_slot, 3);
    EXPECT_EQ(renderer.shadow_pending, 1);
    for (int line = 0; line <= 80; ++line)
      for (int px = 0; px < 320; ++px) {
        const int column = px - (c.x - 40), row = line - (54 - c.y);
        uint8_t expected = 0;
        if (px >= c.first_px && px <= c.last_px && line >= c.first_line && line <= c.last_line) {
          ASSERT_TRUE(column >= 0 && column < 26 && row >= 0 && row < 9);
          expected = SPRITE_FRAMES[1 + SPRITE_FRAME_BYTES * FRAME + column * SPRITE_HEIGHT + row];
        }
        ASSERT_EQ(area_px(hidden(), px, line), expected) << c.x << "," << c.y << " at " << px << "," << line;
      }
  }
}

TEST_F(Sprite, InvisibleShipsRearmNothing) {
  const int16_t xs[] = {5, 14, 100};
  const int16_t ys[] = {9, 9, -29};
  for (int i = 0; i < 3; ++i) {
    place(xs[i], ys[i]);
    draw_ship();
    EXPECT_EQ(renderer.ship_slot, 0);
    EXPECT_EQ(renderer.shadow_pending, 0);
  }
  EXPECT_EQ(gfx_test::count_colour(hidden(), 0), 64000);
}

TEST_F(Sprite, StraddlingShipIsDrawnTwice) {
  place(187, 9);
  renderer.straddle = 2;
  draw_ship();
  // The slot advances by 33 to the second drawing while the shadow waits; that drawing then
  // advances it by the usual 3, as in cells 27, 60 and 63.
  EXPECT_EQ(renderer.ship_slot, 33);
  EXPECT_EQ(renderer.shadow_pending, 0);
  // Cleared so that the left half stays black only if the second drawing leaves it alone.
  gfx_test::fill_page(hidden(), 0);
  renderer.ship_slot = 0;
  draw_ship();
  EXPECT_EQ(renderer.ship_slot, 3);
  EXPECT_EQ(renderer.shadow_pending, 1);
  for (int line = 0; line <= 80; ++line)
    for (int px = 0; px < 160; ++px) ASSERT_EQ(area_px(hidden(), px, line), 0) << "only the right part again";
}

// The shadow by height: which lines, which size, which colour map; every
// colour under it classified before any is changed.
TEST_F(Sprite, ShadowSizeClassesAndColourMaps) {
  struct Case {
    int16_t y;
    int line;  // -1: no shadow
    int row0_from, row0_to, row1_from, row1_to;
    bool block;
  };
  const Case cases[] = {
      {9, 55, 8, 17, 6, 19, false},    {13, 55, 8, 17, 6, 19, false}, {14, 55, 10, 15, 9, 16, false},
      {19, 55, 12, 13, 11, 14, false}, {24, 40, 8, 17, 6, 19, true},  {38, 40, 12, 13, 11, 14, true},
      {39, -1, 0, 0, 0, 0, false},     {8, -1, 0, 0, 0, 0, false},
  };
  // The floor map chains, which exposes a pixel changed twice: 1 becomes 11, but 11 itself becomes
  // 14. The block map changes only 13, to 15.
  const uint8_t floor_map[16] = {0, 11, 4, 9, 9, 15, 15, 5, 13, 0, 13, 14, 12, 13, 14, 15};
  const uint8_t block_map[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 14, 15};
  for (const Case& c : cases)
    for (uint8_t under = 0; under < 16; ++under) {
      gfx_test::fill_page(hidden(), under);
      place(100, c.y);
      // Set by hand to show that it is cleared even at heights without a shadow.
      renderer.shadow_pending = 1;
      draw_shadow();
      EXPECT_EQ(renderer.shadow_pending, 0);
      for (int line = 0; line <= 80; ++line)
        for (int px = 0; px < 320; ++px) {
          const int i = px - 60;
          const bool in = c.line >= 0 && ((line == c.line && i >= c.row0_from && i <= c.row0_to) ||
                                          (line == c.line + 1 && i >= c.row1_from && i <= c.row1_to));
          const uint8_t expected = in ? (c.block ? block_map : floor_map)[under] : under;
          ASSERT_EQ(area_px(hidden(), px, line), expected)
              << "y " << c.y << " colour " << int(under) << " at " << px << "," << line;
        }
    }
  // An explosion casts no shadow.
  gfx_test::fill_page(hidden(), 1);
  // The position is that of the first case above, so the frame is what stops the shadow.
  select_ship_frame(5);
  place(100, 9);
  draw_shadow();
  EXPECT_EQ(gfx_test::count_colour(hidden(), 1), 64000);
}

TEST_F(Sprite, ShadowIsClippedAtTheScreenEdges) {
  gfx_test::fill_page(hidden(), 1);
  place(30, 9);  // window starts at pixel -10
  draw_shadow();
  // The second row spans columns 6..19 from pixel -10, that is -4..9, of which 0..9 are on the
  // screen.
  for (int px = 0; px < 320; ++px) EXPECT_EQ(area_px(hidden(), px, 56), px <= 9 ? 11 : 1) << px;
  EXPECT_EQ(area_px(hidden(), 319, 55), 1);
}

}  // namespace
