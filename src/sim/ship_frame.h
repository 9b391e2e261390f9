// The ship's sprite frame and the explosion step, chosen on every free
// position probe.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"
#include "sim/run_state.h"

// Flame stage by anim_counter.
constexpr int16_t SHIP_ANIM[5] = {0, 1, 2, 1, 0};

// Explosion sprite frame by crash_frame - 1.
constexpr int16_t CRASH_FRAMES[34] = {
    0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 5, 5, 8, 9, 5, 7, 10, 10, 11, 11, 12, 12, 13, 13,
};

// Explosion noise in thousands of tone units; index 0 is never played.
constexpr int16_t CRASH_TONES[39] = {
    10, 9, 8,  7,  10, 4,  20, 10, 13, 7,  6,  11, 9,  18, 22, 14, 12, 7,  11, 17,
    14, 7, 19, 26, 22, 19, 17, 9,  10, 14, 12, 18, 23, 15, 19, 16, 19, 15, 14,
};

// ship_x = prev_x = 10: the wreck has vanished.
constexpr int16_t WRECK_GONE_X = 10;

// The ship's frame for this probe: 14 + 12 * view + tilt + flame stage, the
// engine-off stage once the fuel ran out.
int16_t ship_frame(const RunState& run);
// Selects ship_frame(), advances the flame, and steps a running explosion.
void choose_ship_frame(RunState& run, RunStep& out);
void crash_step(RunState& run, RunStep& out);
