/*
 * Draws with each primitive and reads the pixels back from the video pages. The fixture fills both
 * visible pages with colour 5, so changed() can return the pixels a call touched, and it also
 * fails if the two pages differ. Tests that draw several times refill both pages in between, or
 * earlier pixels would count again. Picture tests fill the staging page as well, since some calls
 * copy from it and others write to it.
 */
#include "gfx/draw.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "data/font.h"
#include "data/pictures.h"
#include "gfx_fixture.h"

using gfx_test::count_colour;
using gfx_test::fill_page;
using gfx_test::px;

namespace {

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode_and_palette();
    fill_page(PAGE_0, 5);
    fill_page(PAGE_1, 5);
  }
  // Pixels of page 0 that are not the background; page 1 must agree.
  std::set<std::pair<int, int>> changed() {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(px(PAGE_0, x, y), px(PAGE_1, x, y)) << x << "," << y;
        if (px(PAGE_0, x, y) != 5) out.insert({x, y});
      }
    return out;
  }
};

TEST_F(Draw, LinesStepAsTabled) {
  set_color(10);
  // A line whose ends coincide still draws its one pixel.
  draw_line(5, 5, 5, 5);
  EXPECT_EQ(changed(), (std::set<std::pair<int, int>>{{5, 5}}));
  fill_page(PAGE_0, 5), fill_page(PAGE_1, 5);
  draw_line(0, 0, 3, 1);
  // The line moves down once, between x 1 and x 2, as close to the true slope of one in three as
  // whole pixels allow.
  EXPECT_EQ(changed(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  fill_page(PAGE_0, 5), fill_page(PAGE_1, 5);
  draw_line(0, 3, 319, 3);
  EXPECT_EQ(count_colour(PAGE_0, 10), 320);
  EXPECT_EQ(count_colour(PAGE_0, 10, 3, 3), 320);
  // Equal deltas step diagonally every time; reversed ends reach the same count.
  fill_page(PAGE_0, 5), fill_page(PAGE_1, 5);
  draw_line(20, 20, 10, 10);
  auto diag = changed();
  EXPECT_EQ(diag.size(), 11u);
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(diag.count({10 + i, 10 + i}));
}

TEST_F(Draw, GlyphDrawsOnlyItsSetBitsInSchemeColours) {
  draw_glyph(16, 10, 0, 0);  // the disc: 18 7E 7E FF FF 7E 7E 18
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < 8; ++i) {
      // The top bit of a font byte is the leftmost pixel. The colour comes from the scheme by row,
      // so a glyph can change colour from line to line.
      const bool set = FONT[0][r] & (0x80 >> i);
      EXPECT_EQ(px(PAGE_0, 16 + i, 10 + r), set ? TEXT_SCHEMES[0][r] : 5) << r << "," << i;
      EXPECT_EQ(px(PAGE_1, 16 + i, 10 + r), set ? TEXT_SCHEMES[0][r] : 5);
    }
}

TEST_F(Draw, GlyphIsCutAtTheRightEdgeAndDroppedAtNegativeX) {
  draw_glyph(316, 20, 12, 2);  // the full block
  auto at_edge = changed();
  // Four of the eight columns fit from x 316 to 319, times eight rows.
  EXPECT_EQ(at_edge.size(), 32u);
  for (auto [x, y] : at_edge) EXPECT_TRUE(x >= 316 && y >= 20 && y < 28);
  EXPECT_EQ(px(PAGE_0, 0, 21), 5);  // nothing wraps to the next line
  fill_page(PAGE_0, 5), fill_page(PAGE_1, 5);
  // Five columns of this glyph would be on screen, yet it is dropped whole: the left edge does not
  // clip as the right one does.
  draw_glyph(-3, 20, 12, 2);
  draw_glyph(-8, 40, 12, 2);
  draw_glyph(-100, 60, 12, 2);
  draw_char(-3, 80, 'A', 2);
  EXPECT_TRUE(changed().empty());
}

TEST_F(Draw, TextAdvancesOverSpacesAndKeepsTheBackground) {
  draw_text(130, 65, "Pausing", 2);
  auto drawn = changed();
  ASSERT_FALSE(drawn.empty());
  int min_x = 999, max_x = -1;
  for (auto [x, y] : drawn) min_x = std::min(min_x, x), max_x = std::max(max_x, x);
  EXPECT_GE(min_x, 130);
  // Seven characters of eight pixels starting at 130 end at 185.
  EXPECT_LE(max_x, 185);
  EXPECT_LT(drawn.size(), 7u * 64u);  // the gaps between strokes keep their colour
  fill_page(PAGE_0, 5), fill_page(PAGE_1, 5);
  draw_text(0, 100, "A A", 2);
  for (int y = 100; y < 108; ++y)
    for (int x = 8; x < 16; ++x) EXPECT_EQ(px(PAGE_0, x, y), 5);
  // Shows that the letters themselves were drawn, so the empty gap is not just a call that drew
  // nothing.
  EXPECT_NE(count_colour(PAGE_0, 10, 100, 107), 0);
}

TEST(CharacterMap, MapsTheTabledCodesOnly) {
  // Capitals take glyphs 13 to 38, small letters 39 to 64 and digits 65 to 74. A code without a
  // glyph gives -1; the space is one of them, though text still advances over it.
  const std::pair<uint8_t, int> table[] = {{'A', 13},  {'Z', 38}, {'a', 39},  {'z', 64}, {'0', 65}, {'9', 74},
                                           {'.', 75},  {',', 76}, {'!', 77},  {'*', 78}, {'&', 79}, {0x18, 80},
                                           {0x19, 81}, {'%', 82}, {'\'', 83}, {'?', 84}, {'-', 85}, {'#', 86},
                                           {' ', -1},  {'@', -1}, {'+', -1},  {0, -1},   {0xFF, -1}};
  for (auto [ch, glyph] : table) EXPECT_EQ(glyph_of_char(ch), glyph) << int(ch);
}

TEST_F(Draw, RestoreCellCopiesTheByteColumnFromStaging) {
  fill_page(STAGING_PAGE, 9);
  restore_cell(13, 40);
  auto restored = changed();
  EXPECT_EQ(restored.size(), 64u);
  for (auto [x, y] : restored) {
    EXPECT_TRUE(x >= 8 && x <= 15 && y >= 40 && y <= 47) << x << "," << y;
    EXPECT_EQ(px(PAGE_0, x, y), 9);
  }
}

TEST_F(Draw, PicturesLandWhereTabled) {
  fill_page(STAGING_PAGE, 3);
  show_picture(PIC_PLAY, 0);
  // Only the panel lines change; staging keeps its contents.
  for (int y = 0; y < 139; y += 7) EXPECT_EQ(px(PAGE_0, 100, y), 5);
  EXPECT_EQ(px(STAGING_PAGE, 100, 50), 3);
  const PlanarPicture& play = PICTURES[PIC_PLAY];
  for (int y = 139; y < 200; y += 5)
    for (int x = 0; x < 320; x += 13) {
      const int offset = (y - 139) * 40 + x / 8;
      int c = 0;
      // Each plane holds 61 lines of 40 bytes, 2440 in all, and plane k supplies bit k of the
      // colour. Pixel (13, 144) is at offset 5 * 40 + 1 = 201, bit 2. Steps of 13 across still
      // reach all eight bit positions of a byte.
      for (int k = 0; k < 4; ++k) c |= ((play.planes[k * 2440 + offset] >> (7 - x % 8)) & 1) << k;
      ASSERT_EQ(px(PAGE_0, x, y), c);
      ASSERT_EQ(px(PAGE_1, x, y), c);
    }

  // With 1 as the second argument the picture also goes to staging, unlike the call above.
  show_picture(PIC_HALL, 1);
  for (int y = 0; y < 139; y += 3)
    for (int x = 0; x < 320; x += 11) {
      const int offset = y * 40 + x / 8;
      int c = 0;
      // The expected pixels come from BACKDROP here, with planes of 139 lines of 40 bytes, 5560 in
      // all.
      for (int k = 0; k < 4; ++k) c |= ((BACKDROP.planes[k * 5560 + offset] >> (7 - x % 8)) & 1) << k;
      ASSERT_EQ(px(STAGING_PAGE, x, y), c);
      ASSERT_EQ(px(PAGE_1, x, y), c);
    }

  show_picture(PIC_TITLE, 1);
  // The title fills 190 lines; the ten below must be cleared to 0 on all three pages, 10 * 320 =
  // 3200 pixels.
  EXPECT_EQ(count_colour(PAGE_0, 0, 190, 199), 3200);
  EXPECT_EQ(count_colour(PAGE_1, 0, 190, 199), 3200);
  EXPECT_EQ(count_colour(STAGING_PAGE, 0, 190, 199), 3200);
  for (int y = 0; y < 190; y += 9)
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(px(PAGE_0, x, y), px(STAGING_PAGE, x, y));

  // Afterwards the adapter is back in colour writes on all planes.
  EXPECT_EQ(vga.map_mask, 0x0F);
  EXPECT_EQ(vga.enable_set_reset, 0x0F);
}

TEST(Palette, RegistersGiveTheNamedColours) {
  set_video_mode_and_palette();
  const uint32_t expected[16] = {0x000000, 0x55FF55, 0xFF55FF, 0x5555FF, 0xAA00AA, 0xAA5500, 0xAA0000, 0xFF5555,
                                 0xFFFFFF, 0x0000AA, 0xFFFF55, 0x00AA00, 0x55FFFF, 0xAAAAAA, 0x00AAAA, 0x555555};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(palette_value_rgb(vga.palette[n]), expected[n]) << n;
  uint32_t rgba[320 * 200];
  fill_page(PAGE_0, 6);
  shown_page_rgba(rgba);
  EXPECT_EQ(rgba[12345], 0xFFAA0000u);
}

}  // namespace
