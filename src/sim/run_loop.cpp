#include "sim/run_loop.h"

#include "road/road.h"
#include "sim/collision.h"
#include "sim/controls.h"
#include "sim/crash.h"
#include "sim/int16.h"
#include "sim/motion.h"
#include "sim/run_input.h"
#include "sim/run_state.h"
#include "sim/slab.h"

namespace {

constexpr int16_t START_X = 192;
constexpr int16_t SIDEWAYS_BUMP_COST = 20;
// Above this height steering has no effect and the landing assist is planned.
constexpr int16_t HIGH_FLIGHT_Y = 39;

// One step's world: the run it moves, the input it reads and what it asks for.
struct Step {
  RunState& run;
  const RunInput& in;
  RunStep& out;
};

void touchdown_tones(RunStep& out) {
  out.tone(1500, 6);
  out.tone(2000, 7);
  out.tone(0, 8);
}

void drop_assist(RunState& run) {
  run.speed = wrap16(run.speed - run.assist_speed);
  run.assist_speed = 0;
  run.assist_active = 0;
}

// The step ends here; `next` is where the next one goes on.
bool step_ends(Step& s, RunPhase next) {
  s.run.phase = next;
  return true;
}

bool frame_ends(Step& s, int16_t outcome) {
  s.out.frame_ended = true;
  s.out.outcome = outcome;
  return step_ends(s, PHASE_FRAME_START);
}

bool go_on(Step& s, RunPhase next) {
  s.run.phase = next;
  return false;
}

// A hit at the new position is a sideways bump when the old lateral
// position is free, a landing on top when the old height was above the
// obstacles and is free, and a crash otherwise. Each free probe here asks
// for the frame's view, so the rest of the frame comes after it.
bool frame_start(Step& s) {
  RunState& run = s.run;
  if (s.in.keys.esc || run.idle_frames == IDLE_LIMIT) return frame_ends(s, RUN_ABANDONED);
  if (!test_position(run, s.out, run.ship_z, run.ship_x, run.ship_y, run.prev_y, 1))
    return step_ends(s, PHASE_FRAME_REST);
  drop_assist(run);
  if (!test_position(run, s.out, run.ship_z, run.prev_x, run.ship_y, run.prev_y, 1)) {
    run.ship_x = run.prev_x;
    run.vel_x = 0;
    run.speed = run.speed > SIDEWAYS_BUMP_COST ? wrap16(run.speed - SIDEWAYS_BUMP_COST) : int16_t{0};
    return step_ends(s, PHASE_FRAME_REST);
  }
  if (!test_position(run, s.out, run.ship_z, run.ship_x, run.prev_y, run.prev_y, 0) && run.prev_y >= BLOCK_TOP_Y) {
    start_top_landing(run);
    return go_on(s, PHASE_TOP_LANDING);
  }
  start_crash(run);
  return go_on(s, PHASE_CRASH);
}

void apply_speed(RunState& run) {
  run.speed = wrap16(run.speed + run.throttle);
  int16_t base = run.assist_active ? run.assist_speed : int16_t{0};
  if (run.speed - base > 255) run.speed = wrap16(base + 255);
  if (run.speed < 0) run.speed = 0;
}

void apply_vertical_velocity(RunState& run) {
  if (run.ship_y == SURFACE_Y) {
    // No jump inside a tunnel.
    if (!has_roof(run.cell_mid)) run.vel_y = run.jump_impulse;
  } else {
    run.vel_y = fall(run.vel_y);
  }
  if (sinks(run.dying, run.cell_mid)) run.vel_y = SINK_VELOCITY;
}

void apply_sideways_velocity(RunState& run) {
  // In the air and on no-turn slabs the ship keeps its sideways momentum;
  // on the ground, releasing the keys stops it.
  if (run.ship_y <= HIGH_FLIGHT_Y && run.vel_y >= 0 && run.no_turn == 0 &&
      (run.vel_y == 0 || run.steer != 0 || run.ship_y == SURFACE_Y))
    run.vel_x = wrap16(((run.speed >> 5) + 1) * run.steer);
}

// Both tests look at the height before this frame's vertical move.
void landing_assist(RunState& run) {
  if (run.ship_y > HIGH_FLIGHT_Y && run.vel_y > 0) {
    if (run.assist_active == 0) plan_jump(run);
    run.assist_active = 1;
  }
  if (run.ship_y == SURFACE_Y && run.assist_active == 1) drop_assist(run);
}

void bounce(RunState& run, RunStep& out) {
  run.bounce_offset = rise(run.bounce_offset, run.bounce_vel);
  if (run.bounce_offset <= 0 && run.bounce_vel < 0 && run.floor_under == 1) {
    run.bounce_offset = 0;
    run.bounce_amp = wrap16(run.bounce_amp / 3);
    run.bounce_vel = run.bounce_amp;
    touchdown_tones(out);
  }
  if (run.bounce_offset > 0) run.bounce_vel = fall(run.bounce_vel);
}

// While airborne the slab step has set cell_mid to 10, so every descent from
// above the surface is caught here; over a gap the ship is put at the surface
// with its downward velocity kept, and the next slab step loses it.
void vertical_move(RunState& run, RunStep& out) {
  run.ship_y = rise(run.ship_y, run.vel_y);
  if (lands_on_surface(run.ship_y, run.vel_y, run.cell_mid)) {
    run.ship_y = SURFACE_Y;
    if (has_floor(cell_at(run.ship_x, run.ship_z))) {
      run.bounce_amp = wrap16(-run.vel_y / 3);
      run.bounce_vel = run.bounce_amp;
      run.vel_y = 0;
      touchdown_tones(out);
    }
  }
}

// The frame after its view: input, slab, motion; P pauses.
bool frame_rest(Step& s) {
  RunState& run = s.run;
  if (s.in.keys.any || s.in.joystick_on || s.in.mouse_on) run.player_active = 1;

  // A burning ship's engine note is left as it was.
  if (!run.burnt) s.out.emit(effect::Engine{{5000, 4500, 4000, static_cast<uint16_t>(7500 - 20 * own_speed(run))}});

  edge_slide(run);

  int16_t r = apply_slab(run, s.out);
  if (r == SLAB_LOST) run.dying = 1;
  if (r == SLAB_BURNING) {
    if (run.crash_frame == 0) run.crash_frame = 1;
    run.dying = 1;
  }

  run.prev_z = run.ship_z;
  run.prev_x = run.ship_x;
  run.prev_y = run.ship_y;
  run.flash_in_view = 0;

  // The demo plays as road 1 in demo mode and uses flashing list 0.
  if (toggle_flashing_slabs(run.flash_timer, run.flash_phase, run.dying, run.road_no - run.demo_mode, run.ship_z))
    run.flash_in_view = 1;

  if (!run.dying) {
    if (read_controls(run, s.in, s.out) != 0) return frame_ends(s, RUN_COMPLETED);
    // A slow ship stops in front of an obstacle instead of hitting it.
    if (blocked_ahead(run) && run.speed < 50 && run.ship_y == SURFACE_Y) {
      run.speed = 0;
      run.ship_z_frac = 0;
    }
  } else {
    run.jump_impulse = 0;
    run.throttle = 0;
    int16_t d = run.dying_frames;
    run.dying_frames = wrap16(run.dying_frames + 1);
    if (d >= DYING_FRAMES - 1) return frame_ends(s, RUN_LOST);
  }

  apply_speed(run);
  apply_vertical_velocity(run);
  apply_sideways_velocity(run);
  run.ship_x = wrap16(run.ship_x + run.vel_x);
  advance_z(run.ship_z, run.ship_z_frac, run.speed);
  landing_assist(run);
  bounce(run, s.out);
  vertical_move(run, s.out);

  // With an assisted speed above 255 the ship can step over these rows.
  if (run.ship_z == ROAD_END_Z && !run.dying) {
    run.checkpoint_reached = 0;
    return frame_ends(s, RUN_COMPLETED);
  }
  if (run.ship_z == CHECKPOINT_Z && !run.dying) {
    run.checkpoint_reached = 1;
    run.checkpoint_jump_power = run.jump_power;
  }

  // J, K and M choose the device; each held one in turn, as the keys are read.
  if (s.in.keys.j) s.out.emit(effect::SelectDevice{RunDevice::joystick});
  if (s.in.keys.k) s.out.emit(effect::SelectDevice{RunDevice::keyboard});
  if (s.in.keys.m) s.out.emit(effect::SelectDevice{RunDevice::mouse});
  if (s.in.keys.p) {
    s.out.emit(effect::SpeakerOff{});
    s.out.emit(effect::PauseText{});
    return go_on(s, PHASE_PAUSE_HELD);
  }
  return go_on(s, PHASE_FRAME_END);
}

// P pauses; P again does not resume, any other key does, and the view is
// drawn again.
bool pause_held(Step& s) {
  if (!s.in.keys.p) return go_on(s, PHASE_PAUSED);
  s.out.emit(effect::Idle{});
  return step_ends(s, PHASE_PAUSE_HELD);
}

bool paused(Step& s) {
  RunState& run = s.run;
  if (!s.in.keys.any || s.in.keys.p) {
    s.out.emit(effect::Idle{});
    return step_ends(s, PHASE_PAUSED);
  }
  s.out.emit(effect::View{run.ship_x, run.ship_z, wrap16(run.ship_y + run.bounce_offset), 1});
  return step_ends(s, PHASE_FRAME_END);
}

bool frame_end(Step& s) {
  RunState& run = s.run;
  s.out.emit(effect::FrameHook{});
  s.out.emit(effect::Dashboard{dashboard_readings(run), 0});
  s.out.emit(effect::HudFrameEnd{tour_distance(run, run.ship_z)});
  if (!run.dying && !run.demo_mode) s.out.emit(effect::Progress{run.prev_z, run.ship_z});
  return frame_ends(s, RUN_GOES_ON);
}

}  // namespace

RunReadings dashboard_readings(RunState& run) {
  // The score counts to the last position reached alive, drawn or not.
  if (!run.dying) run.reached_z = run.ship_z;
  return {own_speed(run), run.oxygen, run.fuel, run.jump_power, tour_distance(run, run.reached_z)};
}

void run_begin(RunState& run) {
  run.ship_z = START_Z;
  run.ship_z_frac = 0;
  run.ship_x = START_X;
  run.ship_y = SURFACE_Y;
  run.speed = 0;
  run.vel_x = 0;
  run.vel_y = 0;
  run.steer = 0;
  run.throttle = 0;
  run.jump_impulse = 0;
  run.jump_power = START_JUMP_POWER;
  run.fuel = TANK_FULL;
  run.oxygen = TANK_FULL;
  run.no_turn = 0;
  run.assist_speed = 0;
  run.assist_active = 0;
  run.bounce_offset = 0;
  run.bounce_vel = 0;
  run.dying = 0;
  run.dying_frames = 0;
  run.crash_frame = 0;
  run.wreck_frozen = 0;
  run.landed_on_top = 0;
  run.out_of_fuel = 0;
  run.out_of_oxygen = 0;
  run.burnt = 0;
  run.fell = 0;
  run.idle_frames = 0;
  run.player_active = 0;
  run.anim_counter = 0;
  // A retry after passing the checkpoint alive starts there, with the jump
  // power of that moment and full tanks; the demo always starts at the start.
  if (run.checkpoint_reached == 1 && run.demo_mode == 0) {
    run.jump_power = run.checkpoint_jump_power;
    run.ship_z = CHECKPOINT_Z;
  }
  run.prev_z = run.ship_z;
  run.prev_x = run.ship_x;
  run.prev_y = run.ship_y;
  run.phase = PHASE_FRAME_START;
}

RunStep run_step(RunState& run, const RunInput& in) {
  RunStep out;
  Step s{run, in, out};
  for (;;) {
    bool ended = false;
    switch (run.phase) {
      case PHASE_FRAME_START: ended = frame_start(s); break;
      case PHASE_FRAME_REST: ended = frame_rest(s); break;
      case PHASE_CRASH:
        ended = crash_goes_on(run, in, out) ? step_ends(s, PHASE_CRASH) : frame_ends(s, RUN_LOST);
        break;
      case PHASE_TOP_LANDING:
        ended = top_landing_goes_on(run, in, out) ? step_ends(s, PHASE_TOP_LANDING) : frame_ends(s, RUN_LOST);
        break;
      case PHASE_PAUSE_HELD: ended = pause_held(s); break;
      case PHASE_PAUSED: ended = paused(s); break;
      case PHASE_FRAME_END: ended = frame_end(s); break;
    }
    if (ended) return out;
  }
}

int16_t run_frame_unshown(RunState& run, const RunInput& in) {
  for (;;) {
    const RunStep step = run_step(run, in);
    if (step.frame_ended) return step.outcome;
  }
}
