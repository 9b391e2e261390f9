// The bits of the built-in art that the game's code depends on: the exact
// glyphs the dashboard and the erasers use, the font's cell rules, the sprite
// store's layout and transparency, the picture sizes, and the black faces of
// the cockpit panel under every needle the dashboard can draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/font.h"
#include "data/pictures.h"
#include "data/sprites.h"
#include "gfx/dial_tips.h"
#include "gfx/line_steps.h"

namespace {

TEST(Font, GlyphsWithStatedBits) {
  struct Case {
    int glyph;
    uint8_t rows[8];
  };
  const Case cases[] = {
      {0, {0x18, 0x7e, 0x7e, 0xff, 0xff, 0x7e, 0x7e, 0x18}},  {1, {0xe0, 0xa0, 0xa0, 0xa0, 0xe0, 0, 0, 0}},
      {2, {0x40, 0xc0, 0x40, 0x40, 0xe0, 0, 0, 0}},           {3, {0xe0, 0x20, 0xe0, 0x80, 0xe0, 0, 0, 0}},
      {4, {0xe0, 0x20, 0xe0, 0x20, 0xe0, 0, 0, 0}},           {5, {0xa0, 0xa0, 0xe0, 0x20, 0x20, 0, 0, 0}},
      {6, {0xe0, 0x80, 0xe0, 0x20, 0xe0, 0, 0, 0}},           {7, {0xe0, 0x80, 0xe0, 0xa0, 0xe0, 0, 0, 0}},
      {8, {0xe0, 0x20, 0x40, 0x40, 0x40, 0, 0, 0}},           {9, {0xe0, 0xa0, 0xe0, 0xa0, 0xe0, 0, 0, 0}},
      {10, {0xe0, 0xa0, 0xe0, 0x20, 0xe0, 0, 0, 0}},          {11, {0xf0, 0xf0, 0xf0, 0xf0, 0xf0, 0, 0, 0}},
      {12, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}, {82, {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}},
  };
  for (const Case& c : cases)
    for (int r = 0; r < 8; ++r) EXPECT_EQ(FONT[c.glyph][r], c.rows[r]) << "glyph " << c.glyph << " row " << r;
}

TEST(Font, LettersAndDigitsKeepTheirCell) {
  // Glyph index of a character, for the letters and large digits.
  auto glyph = [](char ch) { return ch >= 'a' ? 39 + ch - 'a' : ch >= 'A' ? 13 + ch - 'A' : 65 + ch - '0'; };
  const std::string descenders = "gjpqyQ", x_height = "acegmnopqrsuvwxyz";
  for (char ch : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
    const uint8_t* g = FONT[glyph(ch)];
    bool any = false;
    for (int r = 0; r < 8; ++r) {
      EXPECT_EQ(g[r] & 0x80, 0) << ch << ": column 0 is the gap between characters";
      any = any || g[r] != 0;
    }
    EXPECT_TRUE(any) << ch << " is blank";
    if (descenders.find(ch) == std::string::npos)
      EXPECT_EQ(g[7], 0) << ch << " reaches row 7";
    else
      EXPECT_NE(g[7], 0) << ch << " has no descender";
    if (x_height.find(ch) != std::string::npos) {
      EXPECT_EQ(g[0] | g[1], 0) << ch << " rises above the x-height";
    } else if (ch != 'i' && ch != 'j') {
      EXPECT_NE(g[0], 0) << ch << " does not reach the top row";
    }
  }
}

TEST(Sprites, StoreLayoutAndTransparency) {
  static_assert(SPRITE_FRAMES.size() == 1 + 98 * 234);
  for (int f = 0; f < SPRITE_FRAME_COUNT; ++f) {
    int drawn = 0, clear = 0;
    for (int i = 0; i < SPRITE_FRAME_BYTES; ++i) {
      uint8_t v = SPRITE_FRAMES[1 + f * SPRITE_FRAME_BYTES + i];
      ASSERT_LE(v, 15) << "frame " << f;
      (v ? drawn : clear) += 1;
    }
    EXPECT_GT(drawn, 0) << "frame " << f << " is empty";
    EXPECT_GT(clear, 0) << "frame " << f << " has no transparent pixel";
  }
}

// Every explosion stage is ringed in dark grey, a colour no slab has: no
// coloured pixel of frames 0..13 lies beside a transparent one inside the
// frame, so the blast keeps its outline on whatever ground it burns.
TEST(Sprites, ExplosionStagesAreRingedInSoot) {
  for (int f = 0; f < 14; ++f) {
    auto at = [&](int x, int y) { return SPRITE_FRAMES[1 + f * SPRITE_FRAME_BYTES + x * SPRITE_HEIGHT + y]; };
    for (int x = 0; x < SPRITE_WIDTH; ++x)
      for (int y = 0; y < SPRITE_HEIGHT; ++y) {
        const uint8_t v = at(x, y);
        if (v == 0 || v == 15) continue;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || nx[k] >= SPRITE_WIDTH || ny[k] < 0 || ny[k] >= SPRITE_HEIGHT) continue;
          EXPECT_NE(at(nx[k], ny[k]), 0) << "frame " << f << " colour " << int(v) << " at " << x << ", " << y;
        }
      }
  }
}

// Colour of a picture pixel, x 0..319 and line y of the picture.
int pixel(const PlanarPicture& pic, int x, int y) {
  int c = 0;
  for (int k = 0; k < 4; ++k)
    if (pic.planes[k * 40 * pic.lines + 40 * y + x / 8] & (0x80 >> (x % 8))) c |= 1 << k;
  return c;
}

TEST(Pictures, LineCounts) {
  const int lines[5] = {61, 61, 200, 200, 200};
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(PICTURES[id].lines, lines[id]);
    EXPECT_NE(PICTURES[id].planes, nullptr);
  }
  EXPECT_EQ(BACKDROP.lines, 139);
}

// Walks the dashboard's line from (x1, y1) to (x2, y2) pixel by pixel and
// reports the first panel pixel on it that is not black.
std::string first_lit_pixel(int x1, int y1, int x2, int y2) {
  const PlanarPicture& panel = PICTURES[1];
  auto check = [&](int x, int y) -> std::string {
    int c = pixel(panel, x, y - 139);
    return c == 0 ? "" : "(" + std::to_string(x) + ", " + std::to_string(y) + ") is colour " + std::to_string(c);
  };
  std::string lit;
  walk_line(x1, y1, x2, y2, [&](int x, int y) {
    lit = check(x, y);
    return lit.empty();
  });
  return lit;
}

TEST(Pictures, BackdropLeavesBlueToTheStarsAndTheShadowLinesDark) {
  // Blue is the moving stars' colour: the band they cross has none of it.
  for (int y = 14; y <= 57; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_NE(pixel(BACKDROP, x, y), 9) << x << ", " << y;
  // Over a gap the ship's shadow recolours what the backdrop shows on lines
  // 113 and 114; there it must find only colours it leaves alone.
  for (int y = 113; y <= 114; ++y)
    for (int x = 0; x < 320; ++x) {
      const int c = pixel(BACKDROP, x, y);
      ASSERT_TRUE(c == 0 || c >= 14) << x << ", " << y << " is colour " << c;
    }
}

TEST(Pictures, DialFacesAreBlackUnderEveryNeedle) {
  for (int v = 0; v < 26; ++v) {
    EXPECT_EQ(first_lit_pixel(118, 172, DIAL_TIP_X[v], DIAL_TIP_Y[v]), "") << "speed needle " << v;
    EXPECT_EQ(first_lit_pixel(188, 172, DIAL_TIP_X[v] + 70, DIAL_TIP_Y[v]), "") << "oxygen needle " << v;
  }
  for (int v = 0; v < 8; ++v)
    EXPECT_EQ(first_lit_pixel(153, 160, FUEL_TIP_X[v], FUEL_TIP_Y[v]), "") << "fuel needle " << v;
}

TEST(Pictures, DistanceWindowAndJumpSlotAreBlack) {
  // Erased digits and bar gaps must blend into the panel.
  for (int y = 188; y <= 192; ++y)
    for (int x = 144; x <= 163; ++x) EXPECT_EQ(pixel(PICTURES[1], x, y - 139), 0) << x << ", " << y;
  for (int y = 152; y <= 190; ++y)
    for (int x = 216; x <= 220; ++x) EXPECT_EQ(pixel(PICTURES[1], x, y - 139), 0) << x << ", " << y;
}

TEST(Pictures, CreditsLeaveRoomForTheText) {
  // The credit lines at y 110..177 and the prompt at 192 are drawn on black.
  const PlanarPicture& credits = PICTURES[3];
  for (int y = 110; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(credits, x, y), 0) << x << ", " << y;
}

}  // namespace
