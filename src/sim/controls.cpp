#include "sim/controls.h"

#include "data/road_store.h"
#include "road/world.h"
#include "sim/int16.h"
#include "sim/run_effects.h"
#include "sim/run_input.h"
#include "sim/run_state.h"

namespace {

enum DemoCommand : int8_t {
  DEMO_LEFT = 0,
  DEMO_RIGHT = 1,
  DEMO_FASTER = 2,
  DEMO_SLOWER = 3,
  DEMO_JUMP = 4,
  DEMO_LEFT_JUMP = 5,
  DEMO_RIGHT_JUMP = 6,
};

// A jump needs the surface under the ship and no tunnel around it.
bool can_jump(const RunState& run) { return run.ship_y == SURFACE_Y && !has_roof(run.cell_mid); }

void jump(RunState& run) {
  run.fuel = wrap16(run.fuel - ((run.jump_power * 27) >> 2));
  run.jump_impulse = run.jump_power;
}

// A stick direction counts only when it was seen in two frames in a row,
// so a single noisy reading does not steer.
int16_t held_twice(int16_t now, int16_t& prev) {
  int16_t counted = (now && prev) ? 1 : 0;
  prev = now;
  return counted;
}

int16_t read_demo_track(RunState& run, const RunInput& in) {
  if (in.keys.space) return 1;
  int index = run.ship_z - 4;
  apply_demo_command(run, (index >= 0 && index < DEMO_TRACK_SIZE) ? DEMO_TRACK[index] : -1);
  return 0;
}

}  // namespace

void apply_demo_command(RunState& run, int8_t v) {
  bool wants_jump = false;
  switch (v) {
    case DEMO_LEFT: run.steer = -1; break;
    case DEMO_RIGHT: run.steer = 1; break;
    case DEMO_FASTER: run.throttle = 5; break;
    case DEMO_SLOWER: run.throttle = -5; break;
    case DEMO_JUMP: wants_jump = true; break;
    case DEMO_LEFT_JUMP:
      run.steer = -1;
      wants_jump = true;
      break;
    case DEMO_RIGHT_JUMP:
      run.steer = 1;
      wants_jump = true;
      break;
    default: break;
  }
  if (wants_jump && can_jump(run)) jump(run);
}

namespace {

void read_player(RunState& run, const RunInput& in, RunStep& out) {
  run.idle_frames = wrap16(run.idle_frames + 1);

  run.joy_left_now = in.stick_x < in.joy_centre_x / 2;
  run.joy_left = held_twice(run.joy_left_now, run.joy_left_prev);
  run.joy_right_now = in.stick_x > (in.joy_centre_x * 3) / 2;
  run.joy_right = held_twice(run.joy_right_now, run.joy_right_prev);
  run.joy_up_now = in.stick_y < in.joy_centre_y / 2;
  run.joy_up = held_twice(run.joy_up_now, run.joy_up_prev);
  run.joy_down_now = in.stick_y > (in.joy_centre_y * 3) / 2;
  run.joy_down = held_twice(run.joy_down_now, run.joy_down_prev);

  // The keypad diagonals give two commands each. Steering on a no-turn slab
  // is not a command, so it does not keep the ship from being abandoned.
  const RunKeys& k = in.keys;
  const bool mouse = in.mouse_on;
  if (k.left || k.home || k.end || run.joy_left || (mouse && in.mouse_x < 150)) {
    if (run.no_turn == 0) {
      run.idle_frames = 0;
      run.steer = wrap16(run.steer - 1);
    }
  }
  if (k.right || k.pgdn || k.pgup || run.joy_right || (mouse && in.mouse_x > 170)) {
    if (run.no_turn == 0) {
      run.idle_frames = 0;
      run.steer = wrap16(run.steer + 1);
    }
  }
  if (k.up || k.pgup || k.home || run.joy_up || (mouse && in.mouse_y < 90)) {
    run.idle_frames = 0;
    run.throttle = wrap16(run.throttle + 5);
  }
  if (k.down || k.pgdn || k.end || run.joy_down || (mouse && in.mouse_y > 110)) {
    run.idle_frames = 0;
    run.throttle = wrap16(run.throttle - 5);
  }
  if (k.space || in.stick_buttons != 0 || in.mouse_buttons != 0) {
    if (can_jump(run)) {
      run.idle_frames = 0;
      jump(run);
    }
  }
  // Re-centred every frame, the mouse position measures the movement since
  // the last frame, with a dead zone of 150..170 and 90..110.
  out.emit(effect::CentreMouse{});
}

}  // namespace

int16_t read_controls(RunState& run, const RunInput& in, RunStep& out) {
  run.steer = 0;
  run.jump_impulse = 0;
  run.throttle = 0;
  if (run.demo_mode == 1) return read_demo_track(run, in);
  read_player(run, in, out);
  return 0;
}
