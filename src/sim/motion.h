// The ship's motion, one frame at a time: along the road by its speed, and in
// height by its vertical velocity and gravity. The run loop moves the ship
// with these, and the jump planner and the wreck on a block's top fly the
// same steps, so a planned landing is the landing the loop makes.
#pragma once

#include <cstdint>

#include "road/world.h"
#include "sim/int16.h"

// Adds a frame's speed to the fraction and carries whole z units into z.
inline void advance_z(int16_t& z, int16_t& z_frac, int16_t speed) {
  z_frac = wrap16(z_frac + speed);
  if (z_frac >= Z_FRACTION) {
    z = wrap16(z + z_frac / Z_FRACTION);
    z_frac = wrap16(z_frac % Z_FRACTION);
  }
}

// The height after a frame's vertical move (an eighth of the velocity).
inline int16_t rise(int16_t y, int16_t vel_y) { return wrap16(y + (vel_y >> 3)); }

// The vertical velocity after a frame of gravity.
inline int16_t fall(int16_t vel_y) { return wrap16(vel_y - GRAVITY); }

// A lost ship over no floor sinks at a constant 2 units a frame.
constexpr int16_t SINK_VELOCITY = -10;
inline bool sinks(int16_t dying, int16_t cell_mid) { return dying != 0 && !has_floor(cell_mid); }

// A descent that reaches the surface over floor is caught there (down to a
// slab's underside); the loop and the wreck on a top land by this one rule.
inline bool lands_on_surface(int16_t y, int16_t vel_y, int16_t cell_mid) {
  return y <= SURFACE_Y && vel_y < 0 && y >= SLAB_BOTTOM_Y && has_floor(cell_mid);
}
