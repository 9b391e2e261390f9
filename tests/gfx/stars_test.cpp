/*
 * Checks the star field from its path bytes up to the pixels on the pages. One test decodes the
 * paths independently and compares their ends with a table. The others start from a fresh renderer
 * and either step the field directly, with tick and camera set by hand, or drive it through
 * rendered frames. The stars move only when the camera's z has changed, so the z passed to
 * successive frames decides what a test sees. Tests that look at pixels first fill STAGING_PAGE
 * with 0, so that the backdrop adds no colours of its own.
 */
#include "gfx/stars.h"

#include <gtest/gtest.h>

#include "gfx_fixture.h"

namespace {

struct PathEnd {
  int pixel, band_line;
};

// Walks a path from the spawn point: where it ends and how many steps it takes.
PathEnd walk(int path, int* steps) {
  // Each byte is one step and a zero byte ends the path. The low three bits give the bit within a
  // screen byte, bit 3 moves one byte further out, and the top three bits select the vertical
  // move. For example 22h goes up one line to bit 2, which is pixel 8 * 19 + 5 = 157 while out is
  // 0.
  const uint8_t* p = star_path_bytes() + star_path_start(path);
  // The offset moves by whole lines only and out carries the sideways movement, so offset / 40
  // stays the line.
  int out = 0, offset = STAR_SPAWN_OFFSET, mask = 1;
  int px = 159, line = 45;
  *steps = 0;
  // The index is a three-bit two's complement number with up as positive: 1 is one line up, 7 is
  // one line down.
  constexpr int VERTICAL[8] = {0, -1, -2, -3, 0, 3, 2, 1};
  for (; *p; ++p, ++*steps) {
    const int before_px = px, before_line = line;
    if (*p & 8) ++out;
    offset += 40 * VERTICAL[*p >> 5];
    mask = 1 << (*p & 7);
    line = offset / 40;
    px = 8 * (19 - out) + (7 - (*p & 7));
    // Bounds for a single step: never back towards the centre, at most 3 pixels outwards and 2
    // lines up or down. A wrong carry between bytes in mid-path shows here even if the end point
    // is right.
    EXPECT_LE(before_px - px, 3) << path;
    EXPECT_GE(before_px - px, 0) << path;
    EXPECT_LE(std::abs(line - before_line), 2) << path;
  }
  (void)mask;
  return {px, line};
}

TEST(StarPaths, RunStraightFromTheVanishingPointToTheirTabledEndsInTheirSteps) {
  // The step limits explain the counts: path 40 goes from (159, 45) to (42, 123), which is 117
  // pixels and 78 lines, exactly 3 and 2 a step over 39 steps.
  struct Path {
    int pixel, band_line, steps;
  };
  // clang-format off
  const Path paths[55] = {
      // 0..19: the top of the band; 0..8 in 22 steps, 9 in 26
      {159, 1, 22}, {151, 1, 22}, {143, 1, 22}, {136, 1, 22}, {128, 1, 22},
      {120, 1, 22}, {112, 1, 22}, {104, 1, 22}, { 97, 1, 22}, { 88, 1, 26},
      { 81, 1, 26}, { 73, 1, 29}, { 63, 1, 32}, { 57, 1, 34}, { 48, 1, 37},
      { 39, 1, 40}, { 33, 1, 42}, { 24, 1, 45}, { 15, 1, 48}, {  9, 1, 50},
      // 20..35: the left edge, 53 steps of 3 pixels
      {0,   0, 53}, {0,   8, 53}, {0,  16, 53}, {0,  24, 53}, {0,  32, 53}, {0,  40, 53}, {0,  48, 53}, {0,  56, 53},
      {0,  64, 53}, {0,  72, 53}, {0,  80, 53}, {0,  88, 53}, {0,  96, 53}, {0, 104, 53}, {0, 112, 53}, {0, 124, 53},
      // 36..54: just above the dashboard; 39 in 47 steps, 40..54 in 39
      { 10, 123, 50}, { 18, 123, 47}, { 26, 123, 45}, { 33, 123, 47}, { 42, 123, 39},
      { 50, 123, 39}, { 57, 123, 39}, { 65, 123, 39}, { 73, 123, 39}, { 81, 123, 39},
      { 89, 123, 39}, { 97, 123, 39}, {105, 123, 39}, {113, 123, 39}, {120, 123, 39},
      {128, 123, 39}, {136, 123, 39}, {144, 123, 39}, {152, 123, 39},
  };
  // clang-format on
  for (int path = 0; path < 55; ++path) {
    int steps;
    const PathEnd end = walk(path, &steps);
    EXPECT_EQ(end.pixel, paths[path].pixel) << path;
    EXPECT_EQ(end.band_line, paths[path].band_line) << path;
    EXPECT_EQ(steps, paths[path].steps) << path;
  }
}

class StarField : public ::testing::Test {
 protected:
  void SetUp() override { gfx_test::fresh_renderer(); }
  // One movement at the given tick (after its increment) with the camera moved.
  static void step_at(int tick) {
    // Without a pending warm-up the call makes one movement instead of spreading the stars.
    star_field.star_warmup = 0;
    // Tick 0 is stored as 255 and wraps to 0 on the increment.
    star_field.star_tick = static_cast<uint8_t>(tick - 1);
    // Any z other than last_z counts as a moved camera; an equal one would leave the stars at
    // rest.
    renderer.frame_z = static_cast<int16_t>(renderer.last_z + 1);
    star_frame_step();
  }
};

TEST_F(StarField, RandomGeneratorAndTheFirstRespawn) {
  EXPECT_EQ(star_random(), 0xA1);
  star_field = {};
  star_field.stars[0].path_pos = static_cast<uint16_t>(star_path_start(1) - 1);  // path 0 has just ended
  // Tick 2 moves layer 1, which holds star 0.
  step_at(2);
  const uint8_t first = star_path_bytes()[star_path_start(33)];
  // One past the start, because the new path's first byte is used up by this same call.
  EXPECT_EQ(star_field.stars[0].path_pos, star_path_start(33) + 1);
  EXPECT_EQ(star_field.stars[0].out, (first & 8) ? 1 : 0);
  EXPECT_EQ(star_field.stars[0].mask, 1 << (first & 7));
  EXPECT_NE(star_field.stars[0].offset, STAR_SPAWN_OFFSET) << "moved in the same call, never seen at the spawn point";
}

TEST_F(StarField, LayersMoveAtTheirOwnTicks) {
  // Layer 1 moves on every second tick, layer 2 on every fourth and layer 3 on every eighth; on
  // tick 7 no star moves.
  const int expected_layer[8] = {1, 2, 1, 3, 1, 2, 1, 0};  // ticks 0..7
  // Indexed by layer, with entry 0 for no movement: stars 0..19, 20..59 and 60..119.
  const int first[4] = {0, 0, 20, 60}, count[4] = {0, 20, 40, 60};
  for (int tick = 0; tick < 8; ++tick) {
    // Reset for each tick, so that a difference can only come from this one step.
    star_field = {};
    Star before[STAR_COUNT];
    std::copy(star_field.stars, star_field.stars + STAR_COUNT, before);
    step_at(tick);
    const int layer = expected_layer[tick];
    for (int i = 0; i < STAR_COUNT; ++i) {
      const bool moves = layer && i >= first[layer] && i < first[layer] + count[layer];
      EXPECT_EQ(star_field.stars[i].path_pos != before[i].path_pos, moves) << "tick " << tick << " star " << i;
    }
  }
}

TEST_F(StarField, StillCameraReplaysTheEraseListOnceThenRests) {
  gfx_test::fill_page(STAGING_PAGE, 0);
  // Spread the stars, then move a few times on alternating pages.
  render_frame(5, 40, 9, 0);
  for (int z = 41; z < 60; ++z) render_frame(5, static_cast<int16_t>(z), 9, 0);
  Star before[STAR_COUNT];
  std::copy(star_field.stars, star_field.stars + STAR_COUNT, before);
  // The same z as the last frame of the loop, so the camera is now still.
  render_frame(5, 59, 9, 0);
  EXPECT_EQ(star_field.erase_count, 0) << "replayed and emptied, nothing new";
  for (int i = 0; i < STAR_COUNT; ++i) EXPECT_EQ(star_field.stars[i].path_pos, before[i].path_pos);
  // Both pages now show the same stars: only the current ones remain in the band.
  render_frame(5, 59, 9, 0);
  for (int y = 14; y < 58; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel_colour(PAGE_0, x, y), pixel_colour(PAGE_1, x, y)) << x << "," << y;
}

TEST_F(StarField, StarsBelowTheBandAreDrawnButNotErased) {
  gfx_test::fill_page(STAGING_PAGE, 0);
  star_field.star_warmup = 0;
  for (Star& s : star_field.stars) s = Star{static_cast<uint16_t>(star_path_start(40) + 10), 2019, 0, 0x80};
  star_field.star_tick = 1;  // layer 1 moves next
  renderer.frame_z = 50;
  star_frame_step();
  EXPECT_EQ(star_field.erase_count, 0);
  gfx_test::fill_page(PAGE_0, 0);
  draw_stars(0, PAGE_0);
  EXPECT_GT(gfx_test::count_colour(PAGE_0, 9, 58, 138), 0);
}

TEST_F(StarField, RestoreBackdrop) {
  render_frame(5, 40, 9, 0);  // spreads the stars
  gfx_test::fill_page(STAGING_PAGE, 0);
  gfx_test::fill_page(PAGE_0, 5);
  gfx_test::fill_page(PAGE_1, 5);
  // No stars appear although they are already spread: being the first call is what matters.
  restore_backdrop(0);  // the first one: no stars yet
  EXPECT_EQ(gfx_test::count_colour(PAGE_0, 0, 0, 138), 139 * 320);
  EXPECT_EQ(gfx_test::count_colour(PAGE_1, 0, 0, 138), 139 * 320);
  EXPECT_EQ(gfx_test::count_colour(PAGE_0, 5, 139, 199), 61 * 320);

  gfx_test::fill_page(PAGE_0, 5);
  gfx_test::fill_page(PAGE_1, 5);
  restore_backdrop(10);
  const uint16_t shown = page_base(renderer.draw_page ^ 1), other = page_base(renderer.draw_page);
  EXPECT_EQ(gfx_test::count_colour(shown, 5, 0, 9), 3200);
  EXPECT_EQ(gfx_test::count_colour(other, 5, 0, 9), 3200);
  EXPECT_GT(gfx_test::count_colour(shown, 9, 10, 138), 0) << "stars on the shown page";
  EXPECT_EQ(gfx_test::count_colour(other, 9, 10, 138), 0);
}

TEST_F(StarField, TitleFramesMoveTheStarsUnseen) {
  render_title_road(0, 40, 0);
  gfx_test::fill_page(STAGING_PAGE, 0);
  // With an empty road over a black backdrop, any colour 9 on a page would have to be a star.
  gfx_test::fill_road(0);
  Star before = star_field.stars[0];
  render_title_road(0, 41, 0);
  // Star 0 moves on even ticks only, so two frames are needed to be sure of a movement.
  render_title_road(0, 42, 0);
  EXPECT_NE(star_field.stars[0].path_pos, before.path_pos);
  EXPECT_EQ(gfx_test::count_colour(PAGE_0, 9), 0);
  EXPECT_EQ(gfx_test::count_colour(PAGE_1, 9), 0);
  EXPECT_EQ(star_field.erase_count, 0);
}

}  // namespace
