// Golden screenshots of whole frames. A golden image changes only in a commit
// that says why; VOIDWAY_UPDATE_GOLDENS=1 rewrites them from the current code
// and art. On a difference the frame is written beside the test binary as
// <name>.actual.png; `imgdiff golden actual diff.png` shows where it differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "gfx_fixture.h"
#include "platform/png_file.h"
#include "shell/run_driver.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"

namespace {

void expect_matches_golden(const char* name) {
  uint8_t frame[320 * 200];
  shown_page_indexed(frame);
  uint32_t palette[16];
  for (int n = 0; n < 16; ++n) palette[n] = palette_value_rgb(vga.palette[n]);
  const std::string golden = std::string(VOIDWAY_TEST_DATA) + "/golden/" + name + ".png";
  const char* update = std::getenv("VOIDWAY_UPDATE_GOLDENS");
  if (update && *update == '1') {
    ASSERT_TRUE(platform::write_indexed_png(golden.c_str(), frame, 320, 200, palette, 16));
    return;
  }
  uint8_t expected[320 * 200];
  ASSERT_TRUE(platform::read_indexed_png(golden.c_str(), expected, 320, 200)) << "missing " << golden;
  int differ = 0, first = -1;
  for (int i = 0; i < 320 * 200; ++i)
    if (frame[i] != expected[i]) {
      if (first < 0) first = i;
      ++differ;
    }
  if (differ) {
    const std::string actual = std::string(name) + ".actual.png";
    platform::write_indexed_png(actual.c_str(), frame, 320, 200, palette, 16);
    ADD_FAILURE() << name << ": " << differ << " pixels differ, first at (" << first % 320 << ", " << first / 320
                  << ") golden " << int(expected[first]) << " now " << int(frame[first]) << "; see " << actual;
  }
}

class Golden : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::fresh_renderer();
    gfx_test::fill_busy_road();
  }
  static void play_screen(int16_t ship_z) {
    show_picture(PIC_PLAY, 1);
    restore_backdrop(0);
    run.ship_z = ship_z;
    run.fuel = 20000;
    run.oxygen = 12000;
    run.speed = 180;
    run.jump_power = 60;
    hud.speed_drawn = 3;
    hud.oxygen_drawn = hud.fuel_drawn = hud.jump_drawn = 0;
    hud.digits_all = 1;
    show_dashboard(1);
    draw_progress_frame(run.ship_z, run.demo_mode);
    run.prev_z = 4;
    advance_progress_bar(run.prev_z, run.ship_z);
  }
};

// Blocks, tunnels (one over a gap), gaps and the ship straddling the centre
// line inside the view, with the dashboard and progress bars.
TEST_F(Golden, PlayFrame) {
  play_screen(61);
  select_ship_frame(14 + 12 * 3);
  for (int16_t z = 58; z <= 61; ++z) render_frame(187, z, 9, 0);
  expect_matches_golden("gfx_play_frame");
}

// The ship in the right half, jumping (a smaller shadow), at phase 0.
TEST_F(Golden, PlayFrameJumping) {
  play_screen(72);
  select_ship_frame(14 + 12 * 5 + 1);
  for (int16_t z = 66; z <= 72; ++z) render_frame(262, z, 20, 0);
  expect_matches_golden("gfx_play_jump");
}

TEST_F(Golden, TitleRoad) {
  show_picture(PIC_TITLE, 0);
  for (int16_t z = 90; z <= 100; ++z) render_title_road(0, z, 0);
  expect_matches_golden("gfx_title_road");
}

}  // namespace
