// A run on a road built by the test, with scripted devices under a virtual
// clock: each idle() delivers the key bytes due and runs one tick.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/timer.h"
#include "test_support.h"

namespace sim_test {

// A slab colour without any effect.
constexpr uint8_t PLAIN = 13;

inline test_support::FakeMachine& devices() {
  static test_support::FakeMachine d;
  return d;
}

// What the step, or a part of it that a test calls directly, asked for.
inline RunStep& out() {
  static RunStep step;
  return step;
}
// The input a part of the step reads: the machine's keys and devices now.
inline RunInput input() { return read_run_input(true); }

// Scan codes of the key table's keys.
inline uint8_t code_of(int key) { return KEY_TABLE_INIT[key]; }
inline void hold(int key) { test_support::press(code_of(key)); }
inline void let_go(int key) { test_support::release(code_of(key)); }

using test_support::fill_road;
// Row r holds z 4r+1 .. 4r+4; column c spans x 42+50c .. 91+50c.
inline void set_cell(int row, int column, uint8_t cell) { road_buffer[row * ROAD_COLUMNS + column] = cell; }
inline void fill_row(int row, uint8_t cell) {
  for (int c = 0; c < ROAD_COLUMNS; ++c) set_cell(row, c, cell);
}
inline int16_t column_middle(int column) { return static_cast<int16_t>(67 + 50 * column); }

// Where a test puts a run begun as the shell begins one: only the fields it
// names differ from the start, and the previous position is the new one, as
// if the ship had stood there a frame.
struct RunAt {
  std::optional<int16_t> z, x, y;
  std::optional<int16_t> speed, vel_y;
};
inline void begin_run_at(const RunAt& at) {
  run_begin(run);
  if (at.z) run.ship_z = run.prev_z = *at.z;
  if (at.x) run.ship_x = run.prev_x = *at.x;
  if (at.y) run.ship_y = run.prev_y = *at.y;
  if (at.speed) run.speed = *at.speed;
  if (at.vel_y) run.vel_y = *at.vel_y;
}

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_virtual_clock();
    devices().reset();
    platform::set_backend(&devices());
    paced() = false;
    out().clear();
    run.road_no = 1;
    fill_road(PLAIN);
  }

  // Frames that take time (a pacing wait after each view), so that a
  // scripted key can come in during a loss sequence.
  static bool& paced() {
    static bool on = false;
    return on;
  }

  // Plays back the sounds, the ship frames and the device changes the step
  // asked for, and its waits: the pause's idles and, when paced, the frames'
  // pacing run the virtual clock. Views, text and dashboard are left undrawn.
  // Then drops them all.
  static void play_sounds() {
    for (int i = 0; i < out().effect_count; ++i) {
      const RunEffect& e = out().effects[i];
      if (std::holds_alternative<effect::View>(e)) {
        if (paced()) pace_frame();
      } else if (!std::holds_alternative<effect::PauseText>(e) && !std::holds_alternative<effect::FrameHook>(e) &&
                 !std::holds_alternative<effect::Dashboard>(e) && !std::holds_alternative<effect::HudFrameEnd>(e) &&
                 !std::holds_alternative<effect::Progress>(e)) {
        perform_run_effect(e);
      }
    }
    out().clear();
  }

  // One frame of the step, played back as play_sounds does.
  static int16_t run_frame() {
    for (;;) {
      out() = run_step(run, sample_run_input(run));
      const bool ended = out().frame_ended;
      const int16_t outcome = out().outcome;
      play_sounds();
      if (ended) return outcome;
    }
  }

  // Plays up to n frames; returns the outcome, or RUN_GOES_ON if the run is
  // still going after them.
  int16_t frames(int n) {
    for (int i = 0; i < n; ++i) {
      int16_t r = run_frame();
      if (r != RUN_GOES_ON) return r;
    }
    return RUN_GOES_ON;
  }

  // Plays until the run ends; returns the outcome and the frames it took.
  std::pair<int16_t, int> play_out(int limit = 5000) {
    for (int i = 1; i <= limit; ++i) {
      int16_t r = run_frame();
      if (r != RUN_GOES_ON) return {r, i};
    }
    return {RUN_GOES_ON, limit};
  }

  void clear_tone_queue() {
    for (auto& slot : timer_service.effect_queue) slot = 0;
  }
};

}  // namespace sim_test
