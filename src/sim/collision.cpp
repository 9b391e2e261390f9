#include "sim/collision.h"

#include "road/road.h"
#include "sim/int16.h"
#include "sim/motion.h"
#include "sim/run_effects.h"
#include "sim/run_state.h"
#include "sim/ship_frame.h"

namespace {

// Where a ship drifting off the road's right side is held (24 units past it).
constexpr int16_t RIGHT_WALL_X = 365;

// Landing on any of these ends the run: a gap, dark red, a burning slab or
// a block. Tunnel cells are accepted although the ship then meets the roof.
bool bad_landing(int16_t cell) { return cell == 0 || cell == 6 || cell == 7 || cell == CELL_BLOCK; }

}  // namespace

int16_t test_position(RunState& run, RunStep& out, int16_t z, int16_t x, int16_t y, int16_t prev_y, int16_t draw) {
  run.cell_mid = cell_at(x, z);
  run.cell_left = cell_at(wrap16(x - 10), z);
  run.cell_right = cell_at(wrap16(x + 10), z);
  run.floor_under = (has_floor(run.cell_mid) || has_floor(run.cell_left) || has_floor(run.cell_right)) ? 1 : 0;

  // The ship is narrower than a column, so the centre's column is always
  // one of the edges' columns and needs no block test of its own.
  if ((run.cell_left == CELL_BLOCK || run.cell_right == CELL_BLOCK) && y >= SURFACE_Y && y < BLOCK_TOP_Y) return 1;

  // Inside a tunnel the opening narrows with height, and its roof between
  // 24 and 25 cannot be crossed in either direction.
  run.column_offset = wrap16((x - ROAD_LEFT_X) % COLUMN_WIDTH);
  int d = COLUMN_WIDTH / 2 - run.column_offset;
  if (d < 0) d = -d;
  int clash = 0;
  if (y >= SURFACE_Y && y < BLOCK_TOP_Y - 1 && d > TUNNEL_PROFILE[y - SURFACE_Y]) ++clash;
  if (y < BLOCK_TOP_Y && prev_y >= BLOCK_TOP_Y) ++clash;
  if (y >= BLOCK_TOP_Y && prev_y < BLOCK_TOP_Y) ++clash;
  run.tunnel_clash = wrap16(clash);
  if ((run.cell_left > CELL_BLOCK || run.cell_right > CELL_BLOCK) && run.tunnel_clash != 0) return 1;

  // Below the surface a slab is solid wherever one of the points has floor.
  if (run.floor_under == 1 && y >= SLAB_BOTTOM_Y && y < SURFACE_Y) return 1;

  if (x < 0) return 1;

  choose_ship_frame(run, out);
  int16_t xd = x;
  if (run.ship_x == WRECK_GONE_X && run.prev_x == WRECK_GONE_X) xd = WRECK_GONE_X;
  if (run.ship_y != SURFACE_Y) {
    run.bounce_vel = 0;
    run.bounce_offset = 0;
  }
  // The right wall only holds a ship that is already lost: a clamp, no loss.
  if (xd > RIGHT_WALL_X) {
    run.ship_x = RIGHT_WALL_X;
    xd = RIGHT_WALL_X;
  }
  if (draw == 1) out.emit(effect::View{xd, z, wrap16(y + run.bounce_offset), run.flash_in_view});
  return 0;
}

int16_t blocked_ahead(const RunState& run) {
  int16_t z = wrap16(run.ship_z + 1);
  int16_t a = cell_at(wrap16(run.ship_x - 10), z);
  int16_t b = cell_at(wrap16(run.ship_x + 10), z);
  bool tunnel_ahead = a > CELL_BLOCK || b > CELL_BLOCK;
  bool block_ahead = a == CELL_BLOCK || b == CELL_BLOCK;
  // A tunnel only stops a ship whose centre is more than 10 off its column's middle.
  bool off_middle = run.column_offset < 15 || run.column_offset > 35;
  return (block_ahead || (tunnel_ahead && off_middle)) ? 1 : 0;
}

void edge_slide(RunState& run) {
  if (run.ship_y != SURFACE_Y || run.cell_mid != 0) return;
  if (run.cell_left == 0 && run.cell_right < CELL_BLOCK) run.ship_x = wrap16(run.ship_x - 11);
  if (run.cell_right == 0 && run.cell_left < CELL_BLOCK) run.ship_x = wrap16(run.ship_x + 11);
}

int16_t landing_ok(const RunState& run) {
  int16_t x = run.ship_x, z = run.ship_z, zf = run.ship_z_frac, y = run.ship_y, vy = run.vel_y;
  // Gravity takes from vy every step, so the flight always comes down.
  for (;;) {
    int16_t k = cell_at(x, z);
    y = rise(y, vy);
    if (y <= SURFACE_Y) return bad_landing(k) ? 0 : 1;
    vy = fall(vy);
    x = wrap16(x + run.vel_x);
    advance_z(z, zf, run.speed);
  }
}

void plan_jump(RunState& run) {
  const int16_t s = run.speed;
  const int16_t v = run.vel_x;
  // The unchanged jump is tried first, so a jump that already ends well is left alone.
  for (run.speed = s; run.speed < s + 60; run.speed = wrap16(run.speed + 5)) {
    if (landing_ok(run)) {
      run.assist_speed = wrap16(run.speed - s);
      return;
    }
  }
  for (run.speed = s; run.speed > s - 60; run.speed = wrap16(run.speed - 5)) {
    if (landing_ok(run)) {
      if (run.speed < 0) run.speed = s;
      run.assist_speed = wrap16(run.speed - s);
      return;
    }
  }
  run.speed = s;
  run.assist_speed = 0;
  if (v == 0) return;
  for (run.vel_x = v; run.vel_x < v + 10; run.vel_x = wrap16(run.vel_x + 1))
    if (landing_ok(run)) return;
  for (run.vel_x = v; run.vel_x > v - 10; run.vel_x = wrap16(run.vel_x - 1))
    if (landing_ok(run)) return;
  run.vel_x = v;
}
