// The shell's timed screens: the bottom-line scroller, the demo captions and
// the choice of the message after a lost road.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/captions.h"
#include "gfx/screen.h"
#include "platform/backend.h"
#include "platform/trace.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "test_support.h"

namespace {

// Steps until the scroller is back at its start; 0 if it never is within
// `limit` steps.
int steps_to_wrap(const char* text, int16_t last_index, int limit) {
  TextScroller s{SCROLL_START_INDEX, 0};
  for (int step = 1; step <= limit; ++step) {
    scroll_text_step(s, text, last_index, 0);
    if (step % 8 != 0) {
      EXPECT_EQ(s.scroll_offset, -3 * (step % 8)) << step;
    }
    if (s.scroll_first == SCROLL_START_INDEX && s.scroll_offset == 0) return step;
  }
  return 0;
}

TEST(Scroller, MovesThreePixelsAStepAndStartsOverAfterItsText) {
  test_support::use_virtual_clock();
  EXPECT_EQ(steps_to_wrap("Press any key to continue...", 28, 1000), 184);
  EXPECT_EQ(steps_to_wrap(std::string(123, 'x').c_str(), 123, 2000), 440);
}

// What the shown page holds of the scroller line, as columns with a lit pixel.
std::vector<bool> lit_columns() {
  static uint8_t pixels[320 * 200];
  platform::display_source().read_indexed(pixels);
  std::vector<bool> lit(320, false);
  for (int y = 192; y < 200; ++y)
    for (int x = 0; x < 320; ++x) lit[x] = lit[x] || pixels[y * 320 + x] != 0;
  return lit;
}

TEST(Scroller, EntersAtTheRightEdgeAndKeepsTheLeftCellBlack) {
  test_support::use_virtual_clock();
  set_video_mode_and_palette();
  const char* text = "Press any key to continue...";
  TextScroller s{SCROLL_START_INDEX, 0};
  scroll_text_step(s, text, 28, 4);
  std::vector<bool> lit = lit_columns();
  EXPECT_EQ(std::count(lit.begin(), lit.end(), true), 0);  // all 40 cells blank
  scroll_text_step(s, text, 28, 4);
  lit = lit_columns();
  // The "P" stands at x 317, cut at the edge: only its columns 1 and 2 show.
  EXPECT_EQ(std::count(lit.begin(), lit.begin() + 317, true), 0);
  EXPECT_TRUE(lit[318] || lit[319]);
  for (int step = 3; step <= 184; ++step) {
    scroll_text_step(s, text, 28, 4);
    lit = lit_columns();
    ASSERT_EQ(std::count(lit.begin(), lit.begin() + 8, true), 0) << "step " << step;
  }
}

// Units of 8 ticks spent by one call of the caption step.
int caption_units(int16_t z, bool key_during_hold) {
  uint32_t start = platform::tick_count();
  run.ship_z = z;
  if (key_during_hold) test_support::press(0x1e);  // a key outside the table
  demo_caption_step();
  if (key_during_hold) test_support::release(0x1e);
  return static_cast<int>((platform::tick_count() - start + 4) / 8);
}

TEST(DemoCaptions, ShowHoldAndWipeAtTheirPositions) {
  test_support::use_virtual_clock();
  run.demo_mode = 1;
  run.caption_index = 0;
  EXPECT_EQ(caption_units(18, false), 0);  // not yet at caption 0
  EXPECT_EQ(run.caption_index, 0);
  // 20 units to reveal, the 70-unit hold, 20 units to wipe.
  EXPECT_EQ(caption_units(19, false), 110);
  EXPECT_EQ(run.caption_index, 1);
  EXPECT_EQ(caption_units(19, false), 0);  // each caption once
  // A key ends the hold after its first unit; the wipe still takes 20.
  EXPECT_EQ(caption_units(29, true), 41);
  // Captions 7 and 8 stand one position apart.
  run.caption_index = 7;
  EXPECT_EQ(caption_units(188, false), 110);
  EXPECT_EQ(caption_units(189, false), 110);
  EXPECT_EQ(run.caption_index, 9);
  // A position passed without stopping on it holds back every later caption.
  EXPECT_EQ(caption_units(229, false), 0);
  EXPECT_EQ(caption_units(238, false), 0);
  run.caption_index = CAPTION_COUNT;
  EXPECT_EQ(caption_units(730, false), 0);
  run.caption_index = 21;
  run.demo_mode = 0;
  EXPECT_EQ(caption_units(730, false), 0);  // only the demo has captions
}

// The message line drawn for the flags a run left, in both variants.
TEST(ResultMessage, FirstCauseInOrderPicksTheText) {
  test_support::use_virtual_clock();
  std::string path = ::testing::TempDir() + "voidway_messages_" + std::to_string(::getpid()) + ".txt";
  struct Case {
    const char* what;
    RunState flags;
    const char* odd;
    const char* even;
  };
  auto flags = [](auto set) {
    RunState r{};
    r.ship_y = 9;
    set(r);
    return r;
  };
  const Case cases[] = {
      {"on top, with fuel out too", flags([](RunState& r) { r.landed_on_top = r.out_of_fuel = 1; }),
       "Trying to catch low-flying UFOs?", "Don't climb anything you can't get down"},
      {"fuel", flags([](RunState& r) { r.out_of_fuel = r.out_of_oxygen = 1; }), "Out of fuel", "Fuelout"},
      {"oxygen", flags([](RunState& r) { r.out_of_oxygen = r.dying = 1; }), "Out of oxygen",
       "You have forgotten your oxygen..."},
      {"burnt", flags([](RunState& r) { r.burnt = r.crash_frame = r.dying = 1; }), "You never learn!",
       "Remember-light red slabs are burning!"},
      {"crash below the surface", flags([](RunState& r) { r.crash_frame = 5, r.ship_y = 8; }),
       "You'd better stay on the road", "Searching for rabbitholes?"},
      {"crash at the surface", flags([](RunState& r) { r.crash_frame = 5; }), "..but the stone was stronger!",
       "Still playing a battering-ram?"},
      {"sank", flags([](RunState& r) { r.dying = 1; }), "Into the next galaxy?",
       "Still trying to ride under the road?"},
  };
  std::string expected;
  ASSERT_TRUE(platform::trace_open(path.c_str()));
  for (const Case& c : cases) {
    for (int16_t anim : {3, 0}) {
      run = c.flags;
      run.anim_counter = anim;
      show_result_message();
      expected += std::string("message tick=") + std::to_string(platform::tick_count()) + " text=\"" +
                  (anim == 3 ? c.odd : c.even) + "\"\n";
    }
  }
  run = RunState{};  // no cause: no message
  show_result_message();
  platform::trace_close();
  std::ifstream in(path);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), expected);
  std::remove(path.c_str());
}

// The finale stands at least 50 units; after them a key ends it, and without
// one it ends after 250 units in all.
TEST(Finale, FiftyUnitsThenUntilAKeyOrTwoHundredMore) {
  test_support::use_virtual_clock();
  set_video_mode_and_palette();
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "key down" : "no key");
    if (key) test_support::press(0x1e);
    uint32_t start = platform::tick_count();
    show_finale();
    EXPECT_EQ(static_cast<int>((platform::tick_count() - start + 4) / 8), key ? 50 : 250);
    EXPECT_FALSE(music_playing());
    if (key) test_support::release(0x1e);
  }
}

}  // namespace
