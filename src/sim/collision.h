// Surface contact: the position probe that also draws a free frame, the
// look-ahead for obstacles, the slide off a slab edge and the landing assist.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"
#include "sim/run_state.h"

// Largest allowed distance of the centre from its column's middle inside a
// tunnel, by height 9..23; -1: no position is allowed at that height.
constexpr int16_t TUNNEL_PROFILE[15] = {
    10, 9,  8,  7,  6,  3,               // heights  9..14
    -1, -1, -1, -1, -1, -1, -1, -1, -1,  // heights 15..23
};

// 0 free, 1 hit. Writes the probe results (cell_mid/left/right, floor_under,
// column_offset, tunnel_clash); on the free path chooses the ship frame and,
// with draw 1, asks for the view (run_effects.h).
int16_t test_position(RunState& run, RunStep& out, int16_t z, int16_t x, int16_t y, int16_t prev_y, int16_t draw);
// 1 when a block, or a tunnel wall near the edges, lies one z unit ahead.
int16_t blocked_ahead(const RunState& run);
// On the surface over a gap, the ship slides 11 units toward the gap.
void edge_slide(RunState& run);
// 1 when the jump, flown on from the current state, ends over a good cell.
int16_t landing_ok(const RunState& run);
// Nudges speed (assist_speed) or vel_x so that a high jump lands well.
void plan_jump(RunState& run);
