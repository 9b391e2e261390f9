// The road run loop: one attempt at the road in the road buffer, as a step
// over the run state that neither draws nor waits.
//
// run_begin() sets up a run. Each run_step() then computes up to the next
// thing that takes time (a drawn view and its pacing, an idle of the pause)
// or to the end of a frame, and returns what it asks for (run_effects.h);
// a frame ends with RUN_GOES_ON, or with the RunOutcome once the run has
// ended. Inputs come from the key table and the devices, read by the step
// itself. The shell plays the effects back (shell/run_driver.h); tools and
// tests drive the step directly. A step allocates nothing and does work
// bounded by one frame.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"

constexpr int16_t RUN_GOES_ON = -1;
constexpr int16_t IDLE_LIMIT = 790;
constexpr int16_t CHECKPOINT_Z = 400;
constexpr int16_t ROAD_END_Z = 752;
// Frames a lost ship goes on for, counted from the frame that lost it.
constexpr int16_t DYING_FRAMES = 36;

void run_begin();
const RunStep& run_step();
// One whole frame with its effects dropped, for tools and tests: `wait`
// (nullptr: none) is called for each view and each idle the frame asks for,
// in order; a pause waits for keys, so a frame that pauses needs an idle.
int16_t run_frame_unshown(void (*wait)(RunEffectKind kind));
// The dashboard's readings now; also where the run's reached_z follows the
// living ship.
RunReadings dashboard_readings();
