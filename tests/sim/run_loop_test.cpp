#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "gfx/screen.h"
#include "gfx/shapes.h"
#include "platform/trace.h"
#include "sim/slab.h"
#include "sim_fixture.h"

namespace sim_test {
namespace {

using RunLoop = SimTest;

// The integer value of `name` in a trace line.
int field(const std::string& line, const char* name) {
  // The leading space keeps a short name from matching the tail of a longer one.
  std::string key = std::string(" ") + name + "=";
  size_t at = line.find(key);
  // A value no trace field should hold, so a missing field fails the comparison instead of
  // throwing.
  if (at == std::string::npos) return -99999;
  return std::stoi(line.substr(at + key.size()));
}

TEST_F(RunLoop, StartOfRunSetsTheStartValues) {
  // Stale values, as a finished run would leave them; the start has to replace all but bounce_amp.
  run.speed = 77;
  run.fuel = 5;
  run.burnt = 1;
  run.idle_frames = 300;
  run.bounce_amp = 45;  // kept from the last run
  begin_shown_run();
  EXPECT_EQ(run.ship_z, 4);
  EXPECT_EQ(run.prev_z, 4);
  EXPECT_EQ(run.ship_x, 192);
  EXPECT_EQ(run.ship_y, 9);
  EXPECT_EQ(run.speed, 0);
  EXPECT_EQ(run.fuel, 32000);
  EXPECT_EQ(run.oxygen, 32000);
  EXPECT_EQ(run.jump_power, 120);
  EXPECT_EQ(run.burnt, 0);
  EXPECT_EQ(run.idle_frames, 0);
  EXPECT_EQ(run.bounce_amp, 45);
  // The start waits 25 units of 8 ticks before the first frame.
  EXPECT_GE(platform::tick_count(), 198u);
}

TEST_F(RunLoop, HeldThrottleAddsFivePerFrameUpTo255) {
  run_begin(run);
  hold(KEY_UP);
  for (int f = 1; f <= 60; ++f) {
    ASSERT_EQ(run_frame(), RUN_GOES_ON);
    EXPECT_EQ(run.speed, f * 5 < 255 ? f * 5 : 255) << "frame " << f;
  }
  // At full speed the ship advances one z unit per frame.
  int16_t z = run.ship_z;
  frames(8);
  EXPECT_EQ(run.ship_z, z + 8);
}

TEST_F(RunLoop, JumpWithPower120RisesToHeight45AndLands) {
  run_begin(run);
  hold(KEY_SPACE);
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  let_go(KEY_SPACE);
  EXPECT_EQ(run.fuel, 32000 - 810);
  const int16_t heights[] = {24, 35, 42, 45, 44, 39, 30, 17, 9};
  EXPECT_EQ(run.ship_y, heights[0]);
  for (int f = 1; f < 9; ++f) {
    ASSERT_EQ(run_frame(), RUN_GOES_ON);
    EXPECT_EQ(run.ship_y, heights[f]) << "frame " << f + 1;
    // The assist is planned in the fourth frame, from height 42 on the way up,
    // and stays until the frame after touchdown.
    EXPECT_EQ(run.assist_active, f >= 3 ? 1 : 0) << "frame " << f + 1;
  }
  // Touchdown from vel_y -136: the bounce starts at 136 / 3.
  EXPECT_EQ(run.vel_y, 0);
  EXPECT_EQ(run.bounce_amp, 45);
  EXPECT_EQ(timer_service.effect_queue[6], 1500);
  EXPECT_EQ(timer_service.effect_queue[7], 2000);
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  EXPECT_EQ(run.assist_active, 0);
}

TEST_F(RunLoop, ShipWithoutInputIsAbandonedAfterExactly790Frames) {
  run_begin(run);
  auto [outcome, frames_played] = play_out();
  EXPECT_EQ(outcome, RUN_ABANDONED);
  EXPECT_EQ(frames_played, 791);  // 790 idle frames, then the test at the top of the next
  EXPECT_EQ(run.idle_frames, 790);
}

TEST_F(RunLoop, DemoNeverGrowsIdleness) {
  run.demo_mode = 1;
  run_begin(run);
  frames(900);
  EXPECT_EQ(run.idle_frames, 0);
}

TEST_F(RunLoop, EscAbandonsAtTheTopOfAFrameAlsoWhileDying) {
  run_begin(run);
  frames(3);
  hold(KEY_ESC);
  EXPECT_EQ(run_frame(), RUN_ABANDONED);
  let_go(KEY_ESC);

  fill_row(0, 0);  // lost at once over a gap
  run_begin(run);
  frames(5);
  ASSERT_EQ(run.dying, 1);
  hold(KEY_ESC);
  EXPECT_EQ(run_frame(), RUN_ABANDONED);
}

TEST_F(RunLoop, LostShipRunsExactly36Frames) {
  fill_row(0, 0);
  run_begin(run);
  auto [outcome, frames_played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  EXPECT_EQ(frames_played, 36);
  EXPECT_EQ(run.dying, 1);
  EXPECT_EQ(run.fell, 1);
  EXPECT_EQ(run.crash_frame, 0);
  EXPECT_EQ(run.ship_y, 9 - 2 * 35);  // sinking 2 units a frame
}

TEST_F(RunLoop, CompletionAt752ClearsTheCheckpoint) {
  run.checkpoint_reached = 1;
  begin_run_at({.z = 748, .speed = 255});
  auto [outcome, frames_played] = play_out();
  EXPECT_EQ(outcome, RUN_COMPLETED);
  EXPECT_EQ(frames_played, 4);
  EXPECT_EQ(run.ship_z, 752);
  EXPECT_EQ(run.checkpoint_reached, 0);
}

TEST_F(RunLoop, CheckpointRestartsAt400WithTheSavedJumpPower) {
  run_begin(run);
  run.ship_z = 396;
  run.speed = 255;
  run.jump_power = 64;
  hold(KEY_UP);
  frames(4);
  ASSERT_EQ(run.ship_z, 400);
  EXPECT_EQ(run.checkpoint_reached, 1);
  EXPECT_EQ(run.checkpoint_jump_power, 64);

  run_begin(run);
  EXPECT_EQ(run.ship_z, 400);
  EXPECT_EQ(run.prev_z, 400);
  EXPECT_EQ(run.jump_power, 64);
  EXPECT_EQ(run.fuel, 32000);
}

TEST_F(RunLoop, CheckpointIsRecordedByTheDemoButNotByALostShip) {
  struct Case {
    int16_t demo, lost;
    int16_t recorded;
  };
  const Case cases[] = {{1, 0, 1}, {0, 1, 0}};
  for (const Case& c : cases) {
    run.checkpoint_reached = 0;
    run.demo_mode = c.demo;
    begin_run_at({.z = 396, .speed = 255});
    if (c.lost) run.oxygen = 40;  // out of oxygen in the first frame
    frames(4);
    ASSERT_EQ(run.ship_z, 400);
    EXPECT_EQ(run.dying, c.lost);
    EXPECT_EQ(run.checkpoint_reached, c.recorded) << c.demo;
  }
  // The demo never starts from it.
  run.checkpoint_reached = 1;
  run.demo_mode = 1;
  run_begin(run);
  EXPECT_EQ(run.ship_z, 4);
}

TEST_F(RunLoop, AssistedSpeedCanStepOverTheEndRow) {
  run_begin(run);
  run.ship_z = 751;
  run.ship_z_frac = 254;
  run.speed = 300;
  run.assist_speed = 45;
  run.assist_active = 1;
  run.ship_y = 30;  // in flight
  run.vel_y = 100;
  EXPECT_EQ(run_frame(), RUN_GOES_ON);
  EXPECT_EQ(run.ship_z, 753);
}

TEST_F(RunLoop, SidewaysBumpCosts20SpeedAndKeepsTheOldLateralPosition) {
  // A block column left of the ship, beside its own column.
  for (int row = 0; row < 10; ++row) set_cell(row, 2, CELL_BLOCK);
  begin_run_at({.x = 202, .speed = 100});
  hold(KEY_LEFT);
  ASSERT_EQ(run_frame(), RUN_GOES_ON);  // steers to 198: the left edge reaches the blocks
  ASSERT_EQ(run.ship_x, 198);
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  EXPECT_EQ(run.speed, 80);
  EXPECT_EQ(run.ship_x, 202 - 3);  // back at 202, then this frame's step
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  EXPECT_EQ(run.speed, 60);
}

TEST_F(RunLoop, CollisionDuringAssistedJumpRemovesTheAssistOnce) {
  for (int row = 0; row < 10; ++row) set_cell(row, 2, CELL_BLOCK);
  run_begin(run);
  run.ship_x = 198;
  run.prev_x = 202;
  run.ship_y = 20;
  run.prev_y = 20;
  run.vel_y = -8;
  run.speed = 130;
  run.assist_speed = 30;
  run.assist_active = 1;
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  EXPECT_EQ(run.assist_active, 0);
  EXPECT_EQ(run.assist_speed, 0);
  EXPECT_EQ(run.speed, 130 - 30 - 20);
}

TEST_F(RunLoop, PauseResumesOnAnyKeyButP) {
  run_begin(run);
  frames(2);
  hold(KEY_P);
  uint32_t t = platform::tick_count();
  auto& keys = devices().keys;
  keys = {{t + 10, static_cast<uint8_t>(code_of(KEY_P) | 0x80)},
          {t + 20, code_of(KEY_P)},
          {t + 30, static_cast<uint8_t>(code_of(KEY_P) | 0x80)},
          {t + 40, code_of(KEY_LEFT)}};
  devices().next_key = 0;
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  EXPECT_GE(platform::tick_count(), t + 40);
  EXPECT_LT(platform::tick_count(), t + 45);
}

TEST_F(RunLoop, BurningShipKeepsItsEngineNote) {
  set_cell(0, 3, 7);
  run_begin(run);
  ASSERT_EQ(run_frame(), RUN_GOES_ON);
  ASSERT_EQ(run.burnt, 1);
  ASSERT_EQ(run.crash_frame, 1);
  timer_service.effect_queue[3] = 1234;
  run.speed = 200;
  run_frame();
  EXPECT_EQ(timer_service.effect_queue[3], 1234);
}

TEST_F(RunLoop, EngineNoteFollowsTheShipsOwnSpeed) {
  run_begin(run);
  run.speed = 150;
  run.assist_speed = 50;
  run.assist_active = 1;
  run.ship_y = 30;
  run_frame();
  EXPECT_EQ(timer_service.effect_queue[3], 7500 - 20 * 100);
}

TEST_F(RunLoop, PlayerActivityIsAKeyOrASelectedDevice) {
  run_begin(run);
  frames(3);
  EXPECT_EQ(run.player_active, 0);
  input_devices.mouse_on = 1;
  frames(1);
  EXPECT_EQ(run.player_active, 1);
}

// The step is a function of the run and its input: a device key is asked
// for, never taken, until the driver plays it.
TEST_F(RunLoop, DeviceKeysAreEffectsTheDriverPlays) {
  struct Case {
    bool RunKeys::*key;
    RunDevice device;
    int16_t joystick_on, mouse_on;
  };
  const Case cases[] = {
      {&RunKeys::j, RunDevice::joystick, 1, 0},
      {&RunKeys::m, RunDevice::mouse, 0, 1},
      {&RunKeys::k, RunDevice::keyboard, 0, 0},
  };
  devices().axis[0] = 900;
  devices().axis[1] = 800;
  for (const Case& c : cases) {
    run_begin(run);
    input_devices = {};
    RunInput in;
    in.keys.*c.key = true;
    in.keys.any = true;
    std::vector<RunEffect> asked;
    for (;;) {
      const RunStep step = run_step(run, in);
      asked.insert(asked.end(), step.effects, step.effects + step.effect_count);
      if (step.frame_ended) break;
    }
    EXPECT_EQ(input_devices.joystick_on, 0);
    EXPECT_EQ(input_devices.mouse_on, 0);
    int chosen = 0;
    for (const RunEffect& e : asked)
      if (const auto* d = std::get_if<effect::SelectDevice>(&e)) {
        EXPECT_EQ(d->device, c.device);
        ++chosen;
        perform_run_effect(e);
      }
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(input_devices.joystick_on, c.joystick_on);
    EXPECT_EQ(input_devices.mouse_on, c.mouse_on);
    // J calibrates the stick where it stands when it is played.
    if (c.device == RunDevice::joystick) {
      EXPECT_EQ(input_devices.joy_centre_x, 900);
      EXPECT_EQ(input_devices.joy_centre_y, 800);
    }
  }
}

TEST_F(RunLoop, TraceShowsAcceleratingJumpingAndAbandonment) {
  std::string path = ::testing::TempDir() + "sim_trace.txt";
  ASSERT_TRUE(platform::trace_open(path.c_str()));
  run.road_no = 5;
  fill_road(3);  // oxygen slabs: the tank would not last the idle wait
  // The run as the shell plays it, drawn: the driver writes the trace.
  set_video_mode_and_palette();
  prepare_road_shapes();
  auto shown_frames = [](int n) {
    int16_t r = RUN_GOES_ON;
    // Stops at the first outcome, so the 5000 asked for below is only an upper limit.
    for (int i = 0; i < n && r == RUN_GOES_ON; ++i) r = play_frame();
    return r;
  };
  hold(KEY_UP);
  begin_shown_run();
  shown_frames(60);
  let_go(KEY_UP);
  hold(KEY_SPACE);
  shown_frames(1);
  let_go(KEY_SPACE);
  hold(KEY_DOWN);
  // 60 frames of braking take off up to 300, more than the 255 the ship has, so it stands still
  // for the idle wait.
  shown_frames(60);
  let_go(KEY_DOWN);
  int16_t outcome = shown_frames(5000);
  // Closed before reading, so that the last lines are in the file.
  platform::trace_close();
  EXPECT_EQ(outcome, RUN_ABANDONED);

  std::ifstream in(path);
  std::string line, last_frame, end;
  int frame_lines = 0, starts = 0;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (line.rfind("run_start ", 0) == 0) {
      ++starts;
      EXPECT_NE(line.find(" road=5 demo=0 z=4 jp=120"), std::string::npos) << line;
    }
    if (line.rfind("frame ", 0) == 0) {
      lines.push_back(line);
      last_frame = line;
      ++frame_lines;
    }
    if (line.rfind("run_end ", 0) == 0) end = line;
  }
  EXPECT_EQ(starts, 1);
  ASSERT_GE(lines.size(), 62u);
  for (int f = 0; f < 60; ++f) EXPECT_EQ(field(lines[f], "speed"), f < 51 ? 5 * (f + 1) : 255) << lines[f];
  const int heights[] = {24, 35, 42, 45, 44, 39, 30, 17, 9};
  for (int f = 0; f < 9; ++f) EXPECT_EQ(field(lines[60 + f], "y"), heights[f]) << lines[60 + f];
  // The jump costs 810, and 30 more is what the frame itself burns at full speed.
  EXPECT_EQ(field(lines[60], "fuel"), field(lines[59], "fuel") - 810 - 30);
  EXPECT_EQ(field(lines[63], "assist"), 0);  // that jump already ends well
  // The last command was braking: 790 idle frames after it, then the end.
  EXPECT_EQ(frame_lines, 121 + 790);
  EXPECT_NE(last_frame.find(" idle=790 active=1"), std::string::npos) << last_frame;
  EXPECT_EQ(end.rfind("run_end tick=", 0), 0u) << end;
  EXPECT_NE(end.find(" outcome=3 "), std::string::npos) << end;
}

}  // namespace
}  // namespace sim_test
