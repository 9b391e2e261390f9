/*
 * Checks how one read_controls call turns keys, joystick, mouse or the stored demo track into the
 * frame's commands in the shared run state: steer from -1 to 1, throttle -5, 0 or 5, and a jump
 * impulse. A test sets up the devices first, calls read_controls, then reads the result back from
 * run. Outside the demo, idle_frames drops to 0 on a frame with a command and grows by one on a
 * frame without. Held keys, fuel and the joystick's last direction carry over between calls, so
 * the tables reset what an earlier case may have changed.
 */
#include "sim/controls.h"

#include "data/road_store.h"
#include "sim_fixture.h"

namespace sim_test {
namespace {

// Puts the ship where a jump is allowed: at surface height on a plain cell, with jump power and
// fuel. Starting idle_frames at 100 tells the two outcomes apart, since a command gives 0 and an
// idle frame 101.
class Controls : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    run.ship_y = 9;
    run.cell_mid = PLAIN;
    run.jump_power = 120;
    run.fuel = 32000;
    run.idle_frames = 100;
  }
  void release_all() {
    // KEY_ANY serves as the end of the key range and is not released itself.
    for (int k = 0; k < KEY_ANY; ++k) let_go(k);
  }
};

TEST_F(Controls, KeysGiveTheFrameCommands) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int16_t steer, throttle;
  };
  const Case cases[] = {
      {"left", {KEY_LEFT}, -1, 0},
      {"right", {KEY_RIGHT}, 1, 0},
      {"faster", {KEY_UP}, 0, 5},
      {"slower", {KEY_DOWN}, 0, -5},
      {"home: left and faster", {KEY_HOME}, -1, 5},
      {"pgup: right and faster", {KEY_PGUP}, 1, 5},
      {"end: left and slower", {KEY_END}, -1, -5},
      {"pgdn: right and slower", {KEY_PGDN}, 1, -5},
      {"left and right cancel", {KEY_LEFT, KEY_RIGHT}, 0, 0},
      {"faster and slower cancel", {KEY_UP, KEY_DOWN}, 0, 0},
      {"home and pgdn cancel", {KEY_HOME, KEY_PGDN}, 0, 0},
  };
  for (const Case& c : cases) {
    release_all();
    for (int k : c.keys) hold(k);
    // Set back for each case, or the 0 left by the case before would hide a missing reset.
    run.idle_frames = 100;
    EXPECT_EQ(read_controls(run, input(), out()), 0) << c.what;
    EXPECT_EQ(run.steer, c.steer) << c.what;
    EXPECT_EQ(run.throttle, c.throttle) << c.what;
    EXPECT_EQ(run.jump_impulse, 0) << c.what;
    EXPECT_EQ(run.idle_frames, 0) << c.what;  // cancelled commands still count
  }
  // The last case left idle_frames at 0, so one frame without keys makes it 1.
  release_all();
  read_controls(run, input(), out());
  EXPECT_EQ(run.idle_frames, 1);
}

TEST_F(Controls, NoTurnSlabIgnoresSteeringButNotThrottle) {
  run.no_turn = 1;
  hold(KEY_LEFT);
  read_controls(run, input(), out());
  EXPECT_EQ(run.steer, 0);
  // Ignored steering does not count as a command, so the frame is idle and 100 becomes 101.
  EXPECT_EQ(run.idle_frames, 101);
  // KEY_LEFT is still held here; the throttle alone resets idle_frames.
  hold(KEY_UP);
  read_controls(run, input(), out());
  EXPECT_EQ(run.throttle, 5);
  EXPECT_EQ(run.idle_frames, 0);
}

TEST_F(Controls, JumpOnlyFromTheSurfaceOutsideTunnels) {
  struct Case {
    const char* what;
    int16_t y, cell_mid;
    bool jumps;
  };
  const Case cases[] = {
      {"on a slab", 9, PLAIN, true},      {"on a block's row cell 14", 9, 14, true},      {"in the air", 10, 10, false},
      {"below the surface", 8, 0, false}, {"in a tunnel", 9, CELL_TUNNEL + PLAIN, false},
  };
  // Space stays down through the whole table, so a jump needs no fresh key press: each reading
  // with the ship in a fit place starts one.
  hold(KEY_SPACE);
  for (const Case& c : cases) {
    run.ship_y = c.y;
    run.cell_mid = c.cell_mid;
    run.fuel = 32000;
    run.idle_frames = 100;
    read_controls(run, input(), out());
    EXPECT_EQ(run.jump_impulse, c.jumps ? 120 : 0) << c.what;
    // A jump costs power * 27 / 4 in fuel, here 120 * 27 = 3240, and 3240 / 4 = 810.
    EXPECT_EQ(run.fuel, c.jumps ? 32000 - 810 : 32000) << c.what;
    EXPECT_EQ(run.idle_frames, c.jumps ? 0 : 101) << c.what;
  }
  run.ship_y = 9;
  run.cell_mid = PLAIN;
  run.jump_power = 125;
  read_controls(run, input(), out());
  // The shift drops the fraction: 125 * 27 = 3375, which gives 843 and not 843.75.
  EXPECT_EQ(run.fuel, 32000 - ((125 * 27) >> 2));
}

// With the centre at 1000 the limits are 500 and 1500, and both limits themselves still read as
// centre. A direction must be seen in two readings running: 400 gives 0, then -1. Changing sides
// starts the count again, which is why 400 straight after 1501 gives 0.
TEST_F(Controls, JoystickDirectionCountsFromTheSecondFrame) {
  input_devices.joystick_on = 1;
  input_devices.joy_centre_x = 1000;
  input_devices.joy_centre_y = 1000;
  auto& d = devices();
  d.axis[1] = 1000;
  struct Step {
    int x;
    int16_t steer;
  };
  // Below half the centre is left, above one and a half times right.
  const Step steps[] = {{400, 0}, {400, -1}, {400, -1}, {1000, 0}, {499, 0}, {499, -1},
                        {500, 0}, {500, 0},  {1501, 0}, {1501, 1}, {400, 0}, {1500, 0}};
  for (const Step& s : steps) {
    d.axis[0] = s.x;
    read_controls(run, input(), out());
    EXPECT_EQ(run.steer, s.steer) << "x " << s.x;
  }
  // Centring x leaves only the y axis to act. It obeys the same two-reading rule, and a low value
  // means faster.
  d.axis[0] = 1000;
  d.axis[1] = 300;
  read_controls(run, input(), out());
  EXPECT_EQ(run.throttle, 0);
  read_controls(run, input(), out());
  EXPECT_EQ(run.throttle, 5);
  d.axis[1] = 1600;
  read_controls(run, input(), out());
  read_controls(run, input(), out());
  EXPECT_EQ(run.throttle, -5);
  // A button, unlike a direction, acts on its first reading.
  d.buttons = 2;
  read_controls(run, input(), out());
  EXPECT_EQ(run.jump_impulse, 120);
}

TEST_F(Controls, UnselectedOrSilentJoystickReadsAsCentre) {
  input_devices.joy_centre_x = 1000;
  input_devices.joy_centre_y = 1000;
  devices().axis[0] = 100;
  devices().buttons = 1;
  for (int i = 0; i < 3; ++i) read_controls(run, input(), out());  // not selected
  EXPECT_EQ(run.steer, 0);
  EXPECT_EQ(run.jump_impulse, 0);
  input_devices.joystick_on = 1;
  // Taken as a position, -1 would lie below half the centre and steer left from the second reading
  // on, so three readings are made.
  devices().axis[0] = -1;  // no stick answers
  devices().buttons = 0;
  for (int i = 0; i < 3; ++i) read_controls(run, input(), out());
  EXPECT_EQ(run.steer, 0);
  // All six readings were idle, three in each half: 100 + 6.
  EXPECT_EQ(run.idle_frames, 106);
}

// The dead zone reaches 10 units either side of 160, 100 with its borders included, so x 150 and
// 170 do nothing while 149 and 171 steer. Moving up, to a smaller y, goes faster.
TEST_F(Controls, MouseMovementOutsideTheDeadZone) {
  struct Case {
    int16_t x, y, buttons;
    int16_t steer, throttle, jump;
  };
  const Case cases[] = {
      {149, 100, 0, -1, 0, 0}, {150, 100, 0, 0, 0, 0},  {170, 100, 0, 0, 0, 0},
      {171, 100, 0, 1, 0, 0},  {160, 89, 0, 0, 5, 0},   {160, 90, 0, 0, 0, 0},
      {160, 110, 0, 0, 0, 0},  {160, 111, 0, 0, -5, 0}, {160, 100, 4, 0, 0, 120},
  };
  for (const Case& c : cases) {
    // Built by hand, so these cases depend on the given values and not on the driver.
    RunInput in;
    in.mouse_on = true;
    in.mouse_x = c.x;
    in.mouse_y = c.y;
    in.mouse_buttons = c.buttons;
    RunStep step;
    read_controls(run, in, step);
    EXPECT_EQ(run.steer, c.steer) << c.x << "," << c.y;
    EXPECT_EQ(run.throttle, c.throttle) << c.x << "," << c.y;
    EXPECT_EQ(run.jump_impulse, c.jump) << c.x << "," << c.y;
    // Re-centred every frame, so the next reading is the next movement.
    ASSERT_EQ(step.effect_count, 1);
    EXPECT_TRUE(std::holds_alternative<effect::CentreMouse>(step.effects[0]));
  }
  // The driver reads no mouse that is not selected.
  input_devices.mouse_on = 0;
  // Far left of the dead zone, so it would steer if the reading got through.
  devices().mouse_x = 0;
  read_controls(run, input(), out());
  EXPECT_EQ(run.steer, 0);
}

TEST_F(Controls, DemoFollowsTheTrackAndSpaceLeaves) {
  run.demo_mode = 1;
  // The track is indexed from z 4, so this position reads entry 0.
  run.ship_z = 4;
  read_controls(run, input(), out());
  EXPECT_EQ(run.idle_frames, 100);  // the demo leaves idleness alone
  // Entry 2 means faster and 3 slower; another value leaves the throttle at 0.
  const int8_t first = DEMO_TRACK[0];
  EXPECT_EQ(run.throttle, first == 2 ? 5 : first == 3 ? -5 : 0);

  hold(KEY_SPACE);
  // A return of 1 tells the caller that the player left the demo.
  EXPECT_EQ(read_controls(run, input(), out()), 1);
  EXPECT_EQ(run.throttle, 0);  // left before the track entry is applied
  let_go(KEY_SPACE);

  run.ship_z = 4 + DEMO_TRACK_SIZE;  // beyond the stored track: no command
  EXPECT_EQ(read_controls(run, input(), out()), 0);
  EXPECT_EQ(run.steer, 0);
  EXPECT_EQ(run.throttle, 0);
}

// Command 5 combines left with a jump. The jump half obeys the surface rule and takes fuel only
// when it happens, while the steering half works at either height.
TEST_F(Controls, DemoLeftAndJumpInTheAirOnlySteers) {
  // The stored track need not hold this command, so it is given directly.
  run.demo_mode = 1;
  run.ship_y = 30;  // in the air: steers left and does nothing else
  apply_demo_command(run, 5);
  EXPECT_EQ(run.steer, -1);
  EXPECT_EQ(run.jump_impulse, 0);
  EXPECT_EQ(run.fuel, 32000);
  run.ship_y = 9;
  apply_demo_command(run, 5);
  EXPECT_EQ(run.steer, -1);
  EXPECT_EQ(run.jump_impulse, 120);
  EXPECT_EQ(run.fuel, 32000 - 810);
}

TEST_F(Controls, SpaceLeavesTheDemoRunWithOutcome0) {
  run.demo_mode = 1;
  run_begin(run);
  frames(5);
  hold(KEY_SPACE);
  // In a demo run Space ends the run as completed instead of making the ship jump.
  EXPECT_EQ(run_frame(), RUN_COMPLETED);
}

}  // namespace
}  // namespace sim_test
