#include "gfx/shapes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <vector>

#include "gfx_fixture.h"

using gfx_test::area_px;

namespace {

constexpr uint8_t INK = 7;
constexpr int BOTH_PASSES = 2;

// What one shape paints: per road-area line, the set pixels of the screen.
struct Painted {
  std::array<std::array<bool, 320>, 81> on{};
  int first(int line) const {
    for (int x = 0; x < 320; ++x)
      if (on[line][x]) return x;
    return -1;
  }
  int last(int line) const {
    for (int x = 319; x >= 0; --x)
      if (on[line][x]) return x;
    return -1;
  }
  int count(int line) const {
    int n = 0;
    for (bool b : on[line]) n += b;
    return n;
  }
  bool empty() const {
    for (int l = 0; l < 81; ++l)
      if (count(l)) return false;
    return true;
  }
};

class Shapes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_road_shapes(); }
  void SetUp() override { set_video_mode_and_palette(); }
  // Draws one shape alone in colour INK on a black page 0 road area.
  Painted paint(const uint8_t* shape, int pass, bool title = false, const uint8_t** next = nullptr) {
    gfx_test::fill_page(PAGE_0, 0);
    set_shape_target(PAGE_0 + 58 * 40);
    const uint8_t* after = pass == BOTH_PASSES
                               ? (draw_shape(shape, LEFT_PASS, title, INK), draw_shape(shape, RIGHT_PASS, title, INK))
                               : draw_shape(shape, pass, title, INK);
    if (next) *next = after;
    Painted p;
    for (int l = 0; l < 81; ++l)
      for (int x = 0; x < 320; ++x) p.on[l][x] = area_px(PAGE_0, x, l) == INK;
    // Nothing may land outside the road area.
    for (int y = 0; y < 58; ++y) EXPECT_EQ(gfx_test::count_colour(PAGE_0, INK, y, y), 0);
    EXPECT_EQ(gfx_test::count_colour(PAGE_0, INK, 139, 199), 0);
    return p;
  }
  static const uint8_t* floor_top(int phase, int slot, int k) {
    return ROAD_SHAPES[shape_entry(phase, slot, k, FLOOR_LIST)];
  }
};

TEST_F(Shapes, FarFloorTopsCrowdOntoLineTwo) {
  struct Range {
    int from, to;
  };
  const Range on_line2[3] = {{155, 156}, {157, 157}, {158, 159}};
  for (int phase = 0; phase < 4; ++phase)
    for (int k = 0; k < 3; ++k) {
      const Painted p = paint(floor_top(phase, 0, k), BOTH_PASSES);
      EXPECT_EQ(p.first(1), -1);
      EXPECT_EQ(p.first(2), on_line2[k].from) << phase << k;
      EXPECT_EQ(p.last(2), 319 - on_line2[k].from);  // the mirror half
      EXPECT_EQ(p.count(2), 2 * (on_line2[k].to - on_line2[k].from + 1));
      EXPECT_EQ(p.count(3) > 0, phase >= 2) << phase;
      EXPECT_EQ(p.count(4), 0);
    }
}

TEST_F(Shapes, NearFloorTopsOpenUpToTheBottomLine) {
  const int from[3] = {8, 58, 109}, to[3] = {57, 108, 159};
  for (int k = 0; k < 3; ++k) {
    const Painted p = paint(floor_top(0, 9, k), BOTH_PASSES);
    EXPECT_EQ(p.count(53), 0);
    EXPECT_EQ(p.first(54), from[k]);
    EXPECT_EQ(p.count(54), 2 * (to[k] - from[k] + 1));
    EXPECT_GT(p.count(80), 0);
  }
  const Painted outer = paint(floor_top(0, 9, 0), LEFT_PASS);
  EXPECT_GT(outer.first(56), 0);
  for (int line = 57; line <= 80; ++line) EXPECT_EQ(outer.first(line), 0) << line;
}

TEST_F(Shapes, TitleModeHangsTheRoadUpsideDown) {
  const Painted upright = paint(floor_top(0, 9, 1), LEFT_PASS);
  const Painted flipped = paint(floor_top(0, 9, 1), LEFT_PASS, true);
  for (int line = 0; line <= 80; ++line) EXPECT_EQ(flipped.on[80 - line], upright.on[line]) << line;
  EXPECT_EQ(flipped.count(27), 0);
  EXPECT_GT(flipped.count(26), 0);
  EXPECT_GT(flipped.count(0), 0);
}

// Every face of every list, drawn in the right pass, is the exact mirror of
// the left pass, and skipping a floor top or a wall lands where drawing does.
TEST_F(Shapes, RightPassMirrorsEveryShape) {
  const int shapes_in[3] = {2, 3, 2};
  int non_empty = 0;
  for (int entry = 0; entry < ROAD_SHAPE_ENTRIES; ++entry) {
    const uint8_t* pos = ROAD_SHAPES[entry];
    for (int s = 0; s < shapes_in[entry % 3]; ++s) {
      const uint8_t* next_left;
      const uint8_t* next_right;
      Painted left = paint(pos, LEFT_PASS, false, &next_left);
      Painted right = paint(pos, RIGHT_PASS, false, &next_right);
      ASSERT_EQ(next_left, next_right);
      if (s == 0 && entry % 3 != FRONT_LIST) {
        ASSERT_EQ(skip_shape(pos), next_left) << entry;
      }
      for (int l = 0; l < 81; ++l)
        for (int x = 0; x < 160; ++x) {
          ASSERT_FALSE(left.on[l][x + 160]) << entry;
          ASSERT_EQ(left.on[l][x], right.on[l][319 - x]) << "entry " << entry << " shape " << s << " line " << l;
        }
      non_empty += !left.empty();
      pos = next_left;
    }
  }
  EXPECT_GT(non_empty, 500);
}

TEST_F(Shapes, FloorTopsOfASlotTileWithoutGapsOrOverlaps) {
  for (int phase = 0; phase < 4; ++phase)
    for (int slot = 0; slot < 11; ++slot) {
      std::array<std::array<int, 160>, 81> cover{};
      for (int k = 0; k < 3; ++k) {
        const Painted p = paint(floor_top(phase, slot, k), LEFT_PASS);
        for (int l = 0; l < 81; ++l)
          for (int x = 0; x < 160; ++x) cover[l][x] += p.on[l][x];
      }
      for (int l = 0; l < 81; ++l) {
        int x = 159;
        while (x >= 0 && cover[l][x] == 1) --x;
        for (; x >= 0; --x) ASSERT_EQ(cover[l][x], 0) << phase << " " << slot << " line " << l << " x " << x;
      }
    }
}

TEST_F(Shapes, SpanFormat) {
  // One span inside one byte: no full bytes, an empty last mask.
  const uint8_t* middle = floor_top(0, 0, 1);  // pixel 157 of line 2
  EXPECT_EQ(middle[0], 0);                     // stored colour, drawn in the cell's
  EXPECT_EQ(middle[1] | middle[2] << 8, 40 * 2 + 20);
  EXPECT_EQ(middle[3], 0);
  EXPECT_EQ(middle[4], 0x04);
  EXPECT_EQ(middle[5], 0);
  EXPECT_EQ(middle[6], 0);
  EXPECT_EQ(middle[7], SHAPE_END);

  // A span over bytes 10..13 of line 5, masks 0Fh and F0h: the right pass
  // writes bytes 29..26 with the masks reversed.
  const uint8_t shape[] = {5, 40 * 5 + 20, 0, 19 - 10, 0x0F, 2, 0xF0, SHAPE_END};
  gfx_test::fill_page(PAGE_0, 0);
  set_shape_target(PAGE_0 + 58 * 40);
  EXPECT_EQ(draw_shape(shape, RIGHT_PASS, false), shape + sizeof shape);
  draw_shape(shape, LEFT_PASS, false);
  for (int x = 0; x < 320; ++x) {
    const bool left = x >= 84 && x <= 107, right = x >= 212 && x <= 235;
    EXPECT_EQ(area_px(PAGE_0, x, 5), left || right ? 5 : 0) << x;
  }
  EXPECT_EQ(BIT_REVERSE[0x01], 0x80);
  EXPECT_EQ(BIT_REVERSE[0x03], 0xC0);
  EXPECT_EQ(BIT_REVERSE[0x0F], 0xF0);
}

TEST_F(Shapes, SideFacesTakeThePassColourAndInnerColumnHasNone) {
  gfx_test::fill_page(PAGE_0, 0);
  set_shape_target(PAGE_0 + 58 * 40);
  const uint8_t* upper = ROAD_SHAPES[shape_entry(1, 8, 0, UPPER_LIST)];
  upper = skip_shape(upper);
  const uint8_t* side = draw_shape(upper, LEFT_PASS, false);  // block top
  draw_shape(side, LEFT_PASS, false);
  draw_shape(side, RIGHT_PASS, false);
  EXPECT_GT(gfx_test::count_colour(PAGE_0, 14, 58, 138), 0);
  EXPECT_EQ(gfx_test::count_colour(PAGE_0, 14, 58, 138), gfx_test::count_colour(PAGE_0, 15, 58, 138));
  for (int phase = 0; phase < 4; ++phase)
    for (int slot = 0; slot < 11; ++slot) {
      const uint8_t* wall = ROAD_SHAPES[shape_entry(phase, slot, 2, UPPER_LIST)];
      EXPECT_EQ(*wall, SHAPE_END);
      EXPECT_EQ(*skip_shape(skip_shape(wall)), SHAPE_END);  // no inner block side
    }
  // Slot 10 shows only block tops and sides.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(*ROAD_SHAPES[shape_entry(0, 10, k, FLOOR_LIST)], SHAPE_END);
    EXPECT_EQ(*ROAD_SHAPES[shape_entry(0, 10, k, FRONT_LIST)], SHAPE_END);
    EXPECT_NE(*skip_shape(ROAD_SHAPES[shape_entry(0, 10, k, UPPER_LIST)]), SHAPE_END);
  }
}

}  // namespace

namespace gfx_test {
namespace {

// The shape tables are the same bytes from every compiler and flag set
// (clang, fused multiply-adds, the browser build): a digest of the data and
// of every list's place in it, as built today. A face boundary that moved by
// a pixel changes it; if the shapes are changed on purpose, the new digest
// goes in with the change.
TEST(ShapeTables, AreTheSameBytesOnEveryBuild) {
  prepare_road_shapes();
  const uint8_t* base = ROAD_SHAPES[0];
  uint32_t digest = static_cast<uint32_t>(crc32(0L, base, static_cast<uInt>(road_shape_bytes)));
  for (const uint8_t* list : ROAD_SHAPES) {
    const auto offset = static_cast<uint32_t>(list - base);
    const Bytef place[2] = {static_cast<Bytef>(offset & 0xFF), static_cast<Bytef>(offset >> 8)};
    digest = static_cast<uint32_t>(crc32(digest, place, sizeof place));
  }
  EXPECT_EQ(road_shape_bytes, 29834);
  EXPECT_EQ(digest, 3227178665u);
}

}  // namespace
}  // namespace gfx_test
