// What the window back ends (the SDL window and the page) share about time
// and devices: when each tick is due, how far behind the clock may fall, and
// the readings of a joystick at rest and of the mouse driver's range.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// Tick n begins n * 8192 counts of the 1,193,182 Hz timer input after tick 0:
// whole counts, no rounded milliseconds, so the deadlines never drift.
constexpr int64_t tick_offset_ns(uint64_t tick) {
  return static_cast<int64_t>((tick * PIT_COUNTS_PER_TICK * 1000000000ULL) / PIT_HZ);
}

// Further behind than this (a suspended machine, a tab in the background, a
// debugger), the clock is moved on instead of racing through the missed ticks.
constexpr int64_t MAX_BEHIND_NS = 250'000'000;

// The game port's reading of a stick at rest; full deflection reads near 0
// and near twice this, so the game's half and one-and-a-half thresholds fall
// at half deflection.
constexpr int JOY_REST = 1200;
// Mouse driver coordinates in the game's graphics mode.
constexpr int MOUSE_MAX_X = 639;
constexpr int MOUSE_MAX_Y = 199;

}  // namespace platform
