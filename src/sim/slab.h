// The slab under the ship's centre: refills, speed and jump-power changes,
// the no-turn rule, burning and gaps; tank use and the first cause of loss.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"
#include "sim/run_state.h"

constexpr int16_t TANK_FULL = 32000;
// A refill plays its sound only when more than this was missing.
constexpr int16_t REFILL_SOUND_DEFICIT = 3200;
constexpr int16_t OXYGEN_USE = 40;
constexpr int16_t START_JUMP_POWER = 120;

enum SlabResult : int16_t { SLAB_SAFE = 0, SLAB_LOST = 1, SLAB_BURNING = 2 };

int16_t apply_slab(RunState& run, RunStep& out);
