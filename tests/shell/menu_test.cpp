// The road menu's inputs: the range of roads, the pace of a held key, and
// the mouse. The menu never returns, so each case runs it in a child process
// that reports what it saw through its exit code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"
#include "test_support.h"

namespace {

// The fake machine, its mouse moved by the game's mouse_set, with a script
// called before every tick.
using MenuBackend = test_support::FakeMachine;

[[noreturn]] void run_menu(uint16_t max_road, std::function<void(MenuBackend&, uint32_t)> script) {
  static MenuBackend backend;
  backend.reset();
  backend.mouse_x = backend.mouse_y = 0;
  backend.set_moves_mouse = true;
  backend.before_tick = [script](uint32_t tick) { script(backend, tick); };
  platform::set_backend(&backend);
  reset_program_state();
  platform::install_tick_handler(timer_handler);
  platform::install_key_handler(keyboard_handler);
  hall.max_road = max_road;
  run.road_no = 1;
  run_road_menu();
  std::_Exit(99);
}

constexpr uint8_t UP = 0x48, DOWN = 0x50, M = 0x32;
void press(uint8_t code) { platform::deliver_key(code); }
void release(uint8_t code) { platform::deliver_key(static_cast<uint8_t>(code | 0x80)); }

TEST(RoadMenuDeathTest, StaysWithinOneAndMaxRoad) {
  // Up held for 3 s, then Down for 3 s: the highest and lowest road seen.
  EXPECT_EXIT(run_menu(2,
                       [lo = 99, hi = 0](MenuBackend&, uint32_t t) mutable {
                         lo = std::min<int>(lo, run.road_no);
                         hi = std::max<int>(hi, run.road_no);
                         if (t == 10) press(UP);
                         if (t == 450) release(UP), press(DOWN);
                         if (t == 900) std::_Exit(hi * 10 + lo);
                       }),
              ::testing::ExitedWithCode(21), "");
}

TEST(RoadMenuDeathTest, AHeldKeyStepsAboutSixRoadsASecond) {
  // 146 ticks are one second.
  EXPECT_EXIT(run_menu(26,
                       [](MenuBackend&, uint32_t t) {
                         if (t == 10) press(UP);
                         if (t == 156) std::_Exit(run.road_no - 1);
                       }),
              ::testing::ExitedWithCode(6), "");
}

TEST(RoadMenuDeathTest, UpAndDownTogetherCancel) {
  EXPECT_EXIT(run_menu(26,
                       [](MenuBackend&, uint32_t t) {
                         if (t == 10) press(UP), press(DOWN);
                         if (t == 300) std::_Exit(run.road_no);
                       }),
              ::testing::ExitedWithCode(1), "");
}

// Three moves of 20 up, each within one menu cycle: with the mouse selected
// they step three roads; without it they are ignored.
void three_mouse_moves(MenuBackend& b, uint32_t t, bool select) {
  if (select && t == 10) press(M);
  if (select && t == 60) release(M);
  if (t == 100 || t == 200 || t == 300) b.mouse_y = 80;
  if (t == 400) std::_Exit(run.road_no);
}

TEST(RoadMenuDeathTest, MouseMovesStepOnlyWhenSelected) {
  EXPECT_EXIT(run_menu(26, [](MenuBackend& b, uint32_t t) { three_mouse_moves(b, t, true); }),
              ::testing::ExitedWithCode(4), "");
  EXPECT_EXIT(run_menu(26, [](MenuBackend& b, uint32_t t) { three_mouse_moves(b, t, false); }),
              ::testing::ExitedWithCode(1), "");
}

TEST(RoadMenuDeathTest, AMouseButtonStartsATour) {
  EXPECT_EXIT(run_menu(26,
                       [](MenuBackend& b, uint32_t t) {
                         if (t == 10) press(M);
                         if (t == 60) release(M);
                         if (t == 100) b.mouse_y = 120;  // down from road 1: nothing
                         if (t == 150) b.mouse_y = 70, b.mouse_buttons = 1;
                         if (shell.tour_start_road != 0) std::_Exit(40 + shell.tour_start_road);
                         if (t == 2000) std::_Exit(3);
                       }),
              ::testing::ExitedWithCode(42), "");
}

}  // namespace
