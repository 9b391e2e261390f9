#include "sim/crash.h"

#include "sim/collision.h"
#include "sim/int16.h"
#include "sim/motion.h"
#include "sim/run_effects.h"
#include "sim/run_state.h"
#include "sim/ship_frame.h"

void start_crash(RunState& run) {
  if (run.crash_frame == 0) run.crash_frame = 1;
}

bool crash_goes_on(RunState& run, const RunInput& in, RunStep& out) {
  if (run.crash_frame < 34 && !in.keys.esc) {
    crash_step(run, out);
    out.emit(effect::View{run.prev_x, run.prev_z, run.prev_y, run.flash_in_view});
    return true;
  }
  out.emit(effect::View{WRECK_GONE_X, run.prev_z, run.prev_y, run.flash_in_view});
  return false;
}

void start_top_landing(RunState& run) {
  run.ship_y = BLOCK_TOP_Y;
  run.vel_y = 0;
  run.landed_on_top = 1;
  run.dying = 1;
  run.crash_frame = 1;
  run.wreck_frozen = 0;
}

bool top_landing_goes_on(RunState& run, const RunInput& in, RunStep& out) {
  if (in.keys.esc || run.crash_frame >= 35) return false;
  if (test_position(run, out, run.ship_z, run.ship_x, run.ship_y, run.ship_y, 1)) {
    run.wreck_frozen = 1;
    run.ship_y = run.prev_y;
    run.ship_z = run.prev_z;
    run.ship_x = run.prev_x;
    if (test_position(run, out, run.ship_z, run.ship_x, run.ship_y, run.ship_y, 1)) {
      // A wreck stuck where no position is free would never advance its
      // explosion: it explodes in place instead.
      crash_step(run, out);
      out.emit(effect::View{run.ship_x, run.ship_z, run.ship_y, run.flash_in_view});
    }
  }
  edge_slide(run);
  run.prev_y = run.ship_y;
  run.prev_z = run.ship_z;
  run.prev_x = run.ship_x;
  if (run.ship_y != SURFACE_Y) run.vel_y = fall(run.vel_y);
  // On a top the wreck rests; below the surface it sinks as a lost ship does.
  if (run.ship_y == BLOCK_TOP_Y && (has_roof(run.cell_mid) || has_roof(run.cell_left) || has_roof(run.cell_right)))
    run.vel_y = 0;
  if (sinks(run.dying, run.cell_mid) && run.ship_y < SURFACE_Y) run.vel_y = SINK_VELOCITY;
  run.ship_x = wrap16(run.ship_x + run.vel_x);
  run.ship_y = rise(run.ship_y, run.vel_y);
  if (lands_on_surface(run.ship_y, run.vel_y, run.cell_mid)) run.ship_y = SURFACE_Y;
  // The wreck's speed is its own (at most 255) and the fraction below 255,
  // so this carries one z unit at most, as the wreck's own step did.
  advance_z(run.ship_z, run.ship_z_frac, run.speed);
  if (run.wreck_frozen) {
    run.ship_y = run.prev_y;
    run.ship_z = run.prev_z;
    run.ship_x = run.prev_x;
  }
  return true;
}
