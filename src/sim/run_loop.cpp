#include "sim/run_loop.h"

#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/stars.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "road/road.h"
#include "sim/collision.h"
#include "sim/controls.h"
#include "sim/crash.h"
#include "sim/int16.h"
#include "sim/motion.h"
#include "sim/run_state.h"
#include "sim/slab.h"
#include "sound/timer.h"

void (*run_frame_hook)() = nullptr;

namespace {

constexpr int16_t START_Z = 4;
constexpr int16_t START_X = 192;
constexpr int16_t SIDEWAYS_BUMP_COST = 20;
// Above this height steering has no effect and the landing assist is planned.
constexpr int16_t HIGH_FLIGHT_Y = 39;

void touchdown_tones() {
  effect_tone(1500, 6);
  effect_tone(2000, 7);
  effect_tone(0, 8);
}

// The speed the ship makes by itself, without the landing assist's share.
int16_t own_speed() { return run.assist_active ? wrap16(run.speed - run.assist_speed) : run.speed; }

void drop_assist() {
  run.speed = wrap16(run.speed - run.assist_speed);
  run.assist_speed = 0;
  run.assist_active = 0;
}

void trace_frame() {
  platform::trace_event("frame",
                        "z=%d zf=%d x=%d y=%d speed=%d vx=%d vy=%d fuel=%d oxygen=%d jp=%d assist=%d dying=%d "
                        "crash=%d idle=%d active=%d",
                        run.ship_z, run.ship_z_frac, run.ship_x, run.ship_y, run.speed, run.vel_x, run.vel_y, run.fuel,
                        run.oxygen, run.jump_power, run.assist_speed, run.dying, run.crash_frame, run.idle_frames,
                        run.player_active);
}

void trace_end(int16_t outcome) {
  platform::trace_event("run_end",
                        "outcome=%d z=%d reached_z=%d y=%d dying=%d crash=%d top=%d fuel_out=%d oxygen_out=%d "
                        "burnt=%d fell=%d anim=%d",
                        outcome, run.ship_z, run.reached_z, run.ship_y, run.dying, run.crash_frame, run.landed_on_top,
                        run.out_of_fuel, run.out_of_oxygen, run.burnt, run.fell, run.anim_counter);
}

// Step 2: a hit at the new position is a sideways bump when the old lateral
// position is free, a landing on top when the old height was above the
// obstacles and is free, and a crash otherwise. Returns true when the run
// ends here.
bool probe_and_draw() {
  if (!test_position(run.ship_z, run.ship_x, run.ship_y, run.prev_y, 1)) return false;
  drop_assist();
  if (!test_position(run.ship_z, run.prev_x, run.ship_y, run.prev_y, 1)) {
    run.ship_x = run.prev_x;
    run.vel_x = 0;
    run.speed = run.speed > SIDEWAYS_BUMP_COST ? wrap16(run.speed - SIDEWAYS_BUMP_COST) : int16_t{0};
    return false;
  }
  if (!test_position(run.ship_z, run.ship_x, run.prev_y, run.prev_y, 0) && run.prev_y >= BLOCK_TOP_Y) {
    run_top_landing_sequence();
  } else {
    run_crash_sequence();
  }
  return true;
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
    if (run.cell_mid < 15) run.vel_y = run.jump_impulse;
  } else {
    run.vel_y = fall(run.vel_y);
  }
  // A lost ship sinks at a constant 2 units a frame.
  if (run.dying && (run.cell_mid == 0 || run.cell_mid == 16)) run.vel_y = -10;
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
  if (run.ship_y <= SURFACE_Y && run.vel_y < 0 && run.ship_y > -11 && run.cell_mid % 16 != 0) {
    run.ship_y = SURFACE_Y;
    if (cell_at(run.ship_x, run.ship_z) % 16 != 0) {
      run.bounce_amp = wrap16(-run.vel_y / 3);
      run.bounce_vel = run.bounce_amp;
      run.vel_y = 0;
      touchdown_tones();
    }
  }
}

// P pauses; P again does not resume, any other key does.
void pause() {
  speaker_off();
  platform::set_scene(platform::Scene::paused);
  draw_text(130, 65, "Pausing", 0);
  while (key_down(KEY_P)) platform::idle();
  while (!key_down(KEY_ANY) || key_down(KEY_P)) platform::idle();
  render_frame(wrap16(run.ship_x - 5), run.ship_z, wrap16(run.ship_y + run.bounce_offset), 1);
  platform::set_scene(platform::Scene::run);
}

int16_t frame_steps() {
  if (key_down(KEY_ESC) || run.idle_frames == IDLE_LIMIT) return RUN_ABANDONED;

  if (probe_and_draw()) return RUN_LOST;

  if (key_down(KEY_ANY) || input_devices.joystick_on == 1 || input_devices.mouse_on == 1) run.player_active = 1;

  // A burning ship's engine note is left as it was.
  if (!run.burnt) engine_tones(5000, 4500, 4000, static_cast<uint16_t>(7500 - 20 * own_speed()));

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
    if (read_controls() != 0) return RUN_COMPLETED;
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
    if (d >= DYING_FRAMES - 1) return RUN_LOST;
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
    return RUN_COMPLETED;
  }
  if (run.ship_z == CHECKPOINT_Z && !run.dying) {
    run.checkpoint_reached = 1;
    run.checkpoint_jump_power = run.jump_power;
  }

  poll_device_keys();
  if (key_down(KEY_P)) pause();
  if (run_frame_hook != nullptr) run_frame_hook();

  show_dashboard(0);
  hud.digits_all = 0;
  hud.distance_drawn = wrap16(run.distance_base + run.ship_z - 4);
  if (!run.dying && !run.demo_mode) advance_progress_bar(run.prev_z, run.ship_z);
  return RUN_GOES_ON;
}

}  // namespace

void show_dashboard(int16_t all) {
  // The score counts to the last position reached alive, drawn or not.
  if (!run.dying) run.reached_z = run.ship_z;
  update_dashboard({own_speed(), run.oxygen, run.fuel, run.jump_power, wrap16(run.distance_base - 4 + run.reached_z)},
                   all);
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

  hud.fuel_drawn = 0;
  hud.oxygen_drawn = 0;
  hud.jump_drawn = 0;
  hud.digits_all = 1;
  hud.distance_drawn = 0;
  show_dashboard(1);
  draw_progress_frame(run.ship_z, run.demo_mode);
  if (!run.demo_mode) {
    set_color(15);
    draw_text(125, 55, " Road ", 0);
    draw_road_number(173, 55, 15, run.road_no);
  }
  wait_ticks(25);
  restore_backdrop(10);
  mouse_reset();
  mouse_set_position(160, 100);

  platform::set_scene(run.demo_mode ? platform::Scene::demo : platform::Scene::run);
  if (platform::tracing())
    platform::trace_event("run_start", "road=%d demo=%d z=%d jp=%d", run.road_no, run.demo_mode, run.ship_z,
                          run.jump_power);
}

int16_t run_frame() {
  int16_t outcome = frame_steps();
  if (platform::tracing()) {
    if (outcome == RUN_GOES_ON) {
      trace_frame();
    } else {
      trace_end(outcome);
    }
  }
  return outcome;
}

int16_t run_road() {
  run_begin();
  int16_t outcome;
  do {
    outcome = run_frame();
  } while (outcome == RUN_GOES_ON);
  platform::set_scene(platform::Scene::other);
  return outcome;
}
