#include "sim/run_loop.h"

#include "input/devices.h"
#include "input/keyboard.h"
#include "road/road.h"
#include "sim/collision.h"
#include "sim/controls.h"
#include "sim/crash.h"
#include "sim/int16.h"
#include "sim/motion.h"
#include "sim/run_state.h"
#include "sim/slab.h"

namespace {

constexpr int16_t START_X = 192;
constexpr int16_t SIDEWAYS_BUMP_COST = 20;
// Above this height steering has no effect and the landing assist is planned.
constexpr int16_t HIGH_FLIGHT_Y = 39;

void touchdown_tones() {
  emit_tone(1500, 6);
  emit_tone(2000, 7);
  emit_tone(0, 8);
}

void drop_assist() {
  run.speed = wrap16(run.speed - run.assist_speed);
  run.assist_speed = 0;
  run.assist_active = 0;
}

// The step ends here; `next` is where the next one goes on.
bool step_ends(RunPhase next) {
  run.phase = next;
  return true;
}

bool frame_ends(int16_t outcome) {
  run_step_out.frame_ended = true;
  run_step_out.outcome = outcome;
  return step_ends(PHASE_FRAME_START);
}

bool go_on(RunPhase next) {
  run.phase = next;
  return false;
}

// A hit at the new position is a sideways bump when the old lateral
// position is free, a landing on top when the old height was above the
// obstacles and is free, and a crash otherwise. Each free probe here asks
// for the frame's view, so the rest of the frame comes after it.
bool frame_start() {
  if (key_down(KEY_ESC) || run.idle_frames == IDLE_LIMIT) return frame_ends(RUN_ABANDONED);
  if (!test_position(run.ship_z, run.ship_x, run.ship_y, run.prev_y, 1)) return step_ends(PHASE_FRAME_REST);
  drop_assist();
  if (!test_position(run.ship_z, run.prev_x, run.ship_y, run.prev_y, 1)) {
    run.ship_x = run.prev_x;
    run.vel_x = 0;
    run.speed = run.speed > SIDEWAYS_BUMP_COST ? wrap16(run.speed - SIDEWAYS_BUMP_COST) : int16_t{0};
    return step_ends(PHASE_FRAME_REST);
  }
  if (!test_position(run.ship_z, run.ship_x, run.prev_y, run.prev_y, 0) && run.prev_y >= BLOCK_TOP_Y) {
    start_top_landing();
    return go_on(PHASE_TOP_LANDING);
  }
  start_crash();
  return go_on(PHASE_CRASH);
}

void apply_speed() {
  run.speed = wrap16(run.speed + run.throttle);
  int16_t base = run.assist_active ? run.assist_speed : int16_t{0};
  if (run.speed - base > 255) run.speed = wrap16(base + 255);
  if (run.speed < 0) run.speed = 0;
}

void apply_vertical_velocity() {
  if (run.ship_y == SURFACE_Y) {
    // No jump inside a tunnel.
    if (!has_roof(run.cell_mid)) run.vel_y = run.jump_impulse;
  } else {
    run.vel_y = fall(run.vel_y);
  }
  if (sinks(run.dying, run.cell_mid)) run.vel_y = SINK_VELOCITY;
}

void apply_sideways_velocity() {
  // In the air and on no-turn slabs the ship keeps its sideways momentum;
  // on the ground, releasing the keys stops it.
  if (run.ship_y <= HIGH_FLIGHT_Y && run.vel_y >= 0 && run.no_turn == 0 &&
      (run.vel_y == 0 || run.steer != 0 || run.ship_y == SURFACE_Y))
    run.vel_x = wrap16(((run.speed >> 5) + 1) * run.steer);
}

// Both tests look at the height before this frame's vertical move.
void landing_assist() {
  if (run.ship_y > HIGH_FLIGHT_Y && run.vel_y > 0) {
    if (run.assist_active == 0) plan_jump();
    run.assist_active = 1;
  }
  if (run.ship_y == SURFACE_Y && run.assist_active == 1) drop_assist();
}

void bounce() {
  run.bounce_offset = rise(run.bounce_offset, run.bounce_vel);
  if (run.bounce_offset <= 0 && run.bounce_vel < 0 && run.floor_under == 1) {
    run.bounce_offset = 0;
    run.bounce_amp = wrap16(run.bounce_amp / 3);
    run.bounce_vel = run.bounce_amp;
    touchdown_tones();
  }
  if (run.bounce_offset > 0) run.bounce_vel = fall(run.bounce_vel);
}

// While airborne the slab step has set cell_mid to 10, so every descent from
// above the surface is caught here; over a gap the ship is put at the surface
// with its downward velocity kept, and the next slab step loses it.
void vertical_move() {
  run.ship_y = rise(run.ship_y, run.vel_y);
  if (lands_on_surface(run.ship_y, run.vel_y, run.cell_mid)) {
    run.ship_y = SURFACE_Y;
    if (has_floor(cell_at(run.ship_x, run.ship_z))) {
      run.bounce_amp = wrap16(-run.vel_y / 3);
      run.bounce_vel = run.bounce_amp;
      run.vel_y = 0;
      touchdown_tones();
    }
  }
}

// The frame after its view: input, slab, motion; P pauses.
bool frame_rest() {
  if (key_down(KEY_ANY) || input_devices.joystick_on == 1 || input_devices.mouse_on == 1) run.player_active = 1;

  // A burning ship's engine note is left as it was.
  if (!run.burnt) emit_effect(RunEffectKind::ENGINE, 5000, 4500, 4000, static_cast<uint16_t>(7500 - 20 * own_speed()));

  edge_slide();

  int16_t r = apply_slab();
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
    if (read_controls() != 0) return frame_ends(RUN_COMPLETED);
    // A slow ship stops in front of an obstacle instead of hitting it.
    if (blocked_ahead() && run.speed < 50 && run.ship_y == SURFACE_Y) {
      run.speed = 0;
      run.ship_z_frac = 0;
    }
  } else {
    run.jump_impulse = 0;
    run.throttle = 0;
    int16_t d = run.dying_frames;
    run.dying_frames = wrap16(run.dying_frames + 1);
    if (d >= DYING_FRAMES - 1) return frame_ends(RUN_LOST);
  }

  apply_speed();
  apply_vertical_velocity();
  apply_sideways_velocity();
  run.ship_x = wrap16(run.ship_x + run.vel_x);
  advance_z(run.ship_z, run.ship_z_frac, run.speed);
  landing_assist();
  bounce();
  vertical_move();

  // With an assisted speed above 255 the ship can step over these rows.
  if (run.ship_z == ROAD_END_Z && !run.dying) {
    run.checkpoint_reached = 0;
    return frame_ends(RUN_COMPLETED);
  }
  if (run.ship_z == CHECKPOINT_Z && !run.dying) {
    run.checkpoint_reached = 1;
    run.checkpoint_jump_power = run.jump_power;
  }

  poll_device_keys();
  if (key_down(KEY_P)) {
    emit_effect(RunEffectKind::SPEAKER_OFF);
    emit_effect(RunEffectKind::PAUSE_TEXT);
    return go_on(PHASE_PAUSE_HELD);
  }
  return go_on(PHASE_FRAME_END);
}

// P pauses; P again does not resume, any other key does, and the view is
// drawn again.
bool pause_held() {
  if (!key_down(KEY_P)) return go_on(PHASE_PAUSED);
  emit_effect(RunEffectKind::IDLE);
  return step_ends(PHASE_PAUSE_HELD);
}

bool paused() {
  if (!key_down(KEY_ANY) || key_down(KEY_P)) {
    emit_effect(RunEffectKind::IDLE);
    return step_ends(PHASE_PAUSED);
  }
  emit_effect(RunEffectKind::VIEW, run.ship_x, run.ship_z, wrap16(run.ship_y + run.bounce_offset), 1);
  return step_ends(PHASE_FRAME_END);
}

bool frame_end() {
  emit_effect(RunEffectKind::FRAME_HOOK);
  const RunReadings r = dashboard_readings();
  emit_effect(RunEffectKind::DASHBOARD, r.speed, r.oxygen, r.fuel, r.jump_power, r.distance, 0);
  emit_effect(RunEffectKind::HUD_FRAME_END, tour_distance(run.ship_z));
  if (!run.dying && !run.demo_mode) emit_effect(RunEffectKind::PROGRESS, run.prev_z, run.ship_z);
  return frame_ends(RUN_GOES_ON);
}

}  // namespace

RunReadings dashboard_readings() {
  // The score counts to the last position reached alive, drawn or not.
  if (!run.dying) run.reached_z = run.ship_z;
  return {own_speed(), run.oxygen, run.fuel, run.jump_power, tour_distance(run.reached_z)};
}

void run_begin() {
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

const RunStep& run_step() {
  run_step_out.effect_count = 0;
  run_step_out.frame_ended = false;
  run_step_out.outcome = RUN_GOES_ON;
  for (;;) {
    bool ended = false;
    switch (run.phase) {
      case PHASE_FRAME_START: ended = frame_start(); break;
      case PHASE_FRAME_REST: ended = frame_rest(); break;
      case PHASE_CRASH: ended = crash_goes_on() ? step_ends(PHASE_CRASH) : frame_ends(RUN_LOST); break;
      case PHASE_TOP_LANDING:
        ended = top_landing_goes_on() ? step_ends(PHASE_TOP_LANDING) : frame_ends(RUN_LOST);
        break;
      case PHASE_PAUSE_HELD: ended = pause_held(); break;
      case PHASE_PAUSED: ended = paused(); break;
      case PHASE_FRAME_END: ended = frame_end(); break;
    }
    if (ended) return run_step_out;
  }
}

int16_t run_frame_unshown(void (*wait)(RunEffectKind kind)) {
  for (;;) {
    const RunStep& step = run_step();
    if (wait != nullptr)
      for (int i = 0; i < step.effect_count; ++i) {
        const RunEffectKind kind = step.effects[i].kind;
        if (kind == RunEffectKind::VIEW || kind == RunEffectKind::IDLE) wait(kind);
      }
    if (step.frame_ended) return step.outcome;
  }
}
