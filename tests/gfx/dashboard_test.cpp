/*
 * Sets the shared run and hud state, draws the instruments through show_dashboard or the
 * progress-bar calls, and checks the levels left in hud or the pixels on the two pages. The
 * fixture first draws a complete dashboard, so later calls with argument 0 show what an update
 * changes. hud remembers what is on screen, but show_dashboard leaves distance_drawn alone:
 * whoever draws must record the new distance afterwards, as the tests do.
 */
#include "gfx/dashboard.h"

#include <gtest/gtest.h>

#include "data/font.h"
#include "gfx/draw.h"
#include "gfx_fixture.h"
#include "shell/run_driver.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"

namespace {

class Dashboard : public ::testing::Test {
 protected:
  // Starts at z 4, where the distance is 0, with fuel and oxygen at 32000. digits_all is set just
  // for this first draw, to put all five places on screen; once it is cleared, only changed digits
  // are redrawn.
  void SetUp() override {
    gfx_test::fresh_renderer();
    run.ship_z = 4;
    run.fuel = 32000;
    run.oxygen = 32000;
    hud.speed_drawn = 3;
    hud.oxygen_drawn = hud.fuel_drawn = hud.jump_drawn = 0;
    hud.digits_all = 1;
    show_dashboard(1);
    hud.digits_all = 0;
    hud.distance_drawn = static_cast<int16_t>(run.distance_base + run.ship_z - 4);
  }
  // A needle from a centre to a tip: both ends yellow on both pages.
  static bool needle_to(int x0, int y0, int x1, int y1) {
    for (uint16_t page : {PAGE_0, PAGE_1})
      if (pixel_colour(page, x0, y0) != 10 || pixel_colour(page, x1, y1) != 10) return false;
    return true;
  }
};

TEST_F(Dashboard, LevelsFromTheRunState) {
  struct Case {
    int16_t speed, oxygen, fuel, jump_power;
    int16_t speed_level, oxygen_level, fuel_level, jump_level;
  };
  // The levels are whole-number quotients: speed / 10, oxygen / 1280, fuel / 4096 and jump power /
  // 9. The rows sit on the edges, such as 117 / 9 = 13 against 116 / 9 = 12. Fuel of -1 must give
  // -1, not the 0 that C++ division would give, so that an empty tank differs from a nearly empty
  // one.
  const Case cases[] = {
      {255, 32000, 32000, 120, 25, 25, 7, 13},
      {9, 1279, 4095, 8, 0, 0, 0, 0},
      {100, 5000, -1, 117, 10, 3, -1, 13},
      {100, 5000, 8192, 116, 10, 3, 2, 12},
  };
  for (const Case& c : cases) {
    run.speed = c.speed, run.oxygen = c.oxygen, run.fuel = c.fuel, run.jump_power = c.jump_power;
    show_dashboard(0);
    EXPECT_EQ(hud.speed_level, c.speed_level) << c.speed;
    EXPECT_EQ(hud.oxygen_level, c.oxygen_level) << c.oxygen;
    EXPECT_EQ(hud.fuel_level, c.fuel_level) << c.fuel;
    EXPECT_EQ(hud.jump_level, c.jump_level) << c.jump_power;
  }
  // The assist's share of the speed is not shown.
  run.speed = 200, run.assist_speed = 50, run.assist_active = 1;
  show_dashboard(0);
  // (200 - 50) / 10 = 15.
  EXPECT_EQ(hud.speed_level, 15);
}

TEST_F(Dashboard, NeedlesPointAtTheTabledTips) {
  EXPECT_TRUE(needle_to(153, 160, 159, 163)) << "full tank";
  run.speed = 255;
  run.oxygen = 0;
  show_dashboard(0);
  EXPECT_TRUE(needle_to(118, 172, 129, 183));
  EXPECT_TRUE(needle_to(188, 172, 107 + 70, 183));
  // The centre was found yellow just above, so a false result here means the old tip has gone from
  // at least one page.
  EXPECT_FALSE(needle_to(118, 172, 107, 183)) << "the old needle is erased";
  // An empty tank leaves the fuel needle where it is.
  run.fuel = -1;
  show_dashboard(0);
  EXPECT_EQ(hud.fuel_drawn, 7);
  EXPECT_TRUE(needle_to(153, 160, 159, 163));
}

TEST_F(Dashboard, JumpBars) {
  // One bar lights for each 9 units of jump power, so 45 lights bars 0 to 4.
  run.jump_power = 9 * 5;
  show_dashboard(0);
  // Bars climb in steps of three lines, from y 190 for bar 0 to y 154 for bar 12. The line above
  // each has its own colours up to x 219, but at x 220 it takes those of the lower line.
  for (int i = 0; i < 13; ++i) {
    const bool lit = i < 5;
    for (int x = 216; x <= 220; ++x) EXPECT_EQ(pixel_colour(PAGE_0, x, 190 - 3 * i), lit ? 6 : 15) << i;
    for (int x = 216; x <= 219; ++x) EXPECT_EQ(pixel_colour(PAGE_1, x, 189 - 3 * i), lit ? 7 : 13) << i;
    EXPECT_EQ(pixel_colour(PAGE_0, 220, 189 - 3 * i), lit ? 6 : 15) << i;
  }
}

TEST_F(Dashboard, DistanceRedrawsOnlyChangedPlaces) {
  // Reads the number back from the screen by matching each 4 by 8 cell with the font, from the
  // leftmost place (x 144) to the units (x 160). The glyph of digit d is FONT[d + 1], in the high
  // four bits of each row. Leading zeros must be drawn too, since a blank place matches no digit.
  auto digits = [] {
    int value = 0;
    for (int i = 4; i >= 0; --i) {
      int found = -1;
      for (int d = 0; d < 10; ++d) {
        bool match = true;
        for (int r = 0; r < 8 && match; ++r)
          for (int c = 0; c < 4 && match; ++c) {
            const bool on = pixel_colour(PAGE_0, 160 - 4 * i + c, 188 + r) == 10;
            match = on == bool(FONT[d + 1][r] & (0x80 >> c));
          }
        if (match) found = d;
      }
      EXPECT_GE(found, 0) << "place " << i;
      value = value * 10 + found;
    }
    return value;
  };
  EXPECT_EQ(digits(), 0);
  // The distance is distance_base + ship_z - 4, here 18747 + 704 - 4 = 19447. Every place differs
  // from the 00000 on screen, so all five are redrawn.
  run.distance_base = 19447 - 700;
  run.ship_z = 704;
  show_dashboard(0);
  EXPECT_EQ(digits(), 19447);
  EXPECT_EQ(run.reached_z, 704);
  hud.distance_drawn = 19447;  // as the run loop records it

  run.distance_base = 0;
  run.ship_z = 113;  // distance 109
  show_dashboard(0);
  hud.distance_drawn = 109;
  EXPECT_EQ(digits(), 109);
  // Mark every place: only the units and tens are redrawn for 110.
  for (int i = 0; i < 5; ++i) {
    set_color(7);
    // The mark is in the last column of the cell, which a redrawn 0 or 1 leaves black; a mark that
    // survives shows its place was not touched.
    plot_pixel(static_cast<int16_t>(160 - 4 * i + 3), 192);
  }
  run.ship_z = 114;
  show_dashboard(0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pixel_colour(PAGE_0, 160 - 4 * i + 3, 192), i < 2 ? 0 : 7) << i;
}

TEST_F(Dashboard, ReachedZStopsWhileDying) {
  run.ship_z = 300;
  show_dashboard(0);
  run.dying = 1;
  run.ship_z = 310;
  show_dashboard(0);
  EXPECT_EQ(run.reached_z, 300);
  EXPECT_EQ(hud.distance_drawn, 0);
  // The readings alone, drawn or not, keep the score's bookkeeping.
  run.dying = 0;
  // Calling this is not a pure read: it also moves reached_z up to 310. The distance is 310 - 4 =
  // 306.
  EXPECT_EQ(dashboard_readings(run).distance, 306);
  EXPECT_EQ(run.reached_z, 310);
}

TEST_F(Dashboard, ProgressBars) {
  draw_progress_frame(run.ship_z, run.demo_mode);
  EXPECT_EQ(pixel_colour(PAGE_0, 100, 3), 0);
  // Goes one z at a time, as each call is given the previous and the new position and adds to what
  // is already drawn.
  for (int z = 5; z <= 752; ++z) {
    run.prev_z = static_cast<int16_t>(z - 1);
    run.ship_z = static_cast<int16_t>(z);
    advance_progress_bar(run.prev_z, run.ship_z);
  }
  for (int x = 0; x < 320; ++x) {
    // The gap from x 157 to 178 between the two bars must stay unfilled.
    const bool filled = (x >= 24 && x <= 156) || (x >= 179 && x <= 296);
    const uint8_t frame = pixel_colour(PAGE_1, x, 3);
    EXPECT_EQ(frame == 7, filled) << x;
  }
  // A run restarted at the checkpoint shows the first bar full at once.
  run.ship_z = 400;
  draw_progress_frame(run.ship_z, run.demo_mode);
  for (int x = 24; x <= 156; ++x) EXPECT_EQ(pixel_colour(PAGE_0, x, 3), 7) << x;
  EXPECT_EQ(pixel_colour(PAGE_0, 200, 3), 0);
  // The demo's captions own the top lines.
  gfx_test::fill_page(PAGE_0, 0);
  run.demo_mode = 1;
  draw_progress_frame(run.ship_z, run.demo_mode);
  // All 14 lines from 0 to 13 are still colour 0, so demo mode drew no frame there.
  EXPECT_EQ(gfx_test::count_colour(PAGE_0, 0, 0, 13), 14 * 320);
}

}  // namespace
