// The road run loop: one attempt at the road in the road buffer, as a step
// over a run state that neither draws, waits nor reads a device.
//
// run_begin() sets up a run. Each run_step() then computes up to the next
// thing that takes time (a drawn view and its pacing, an idle of the pause)
// or to the end of a frame, and returns what it asks for (run_effects.h);
// a frame ends with RUN_GOES_ON, or with the RunOutcome once the run has
// ended. Its only inputs are the run state and the RunInput the caller
// sampled for this step. The shell plays the effects back
// (shell/run_driver.h); tools and tests drive the step directly. A step
// allocates nothing and does work bounded by one frame.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"
#include "sim/run_input.h"
#include "sim/run_state.h"

constexpr int16_t RUN_GOES_ON = -1;
constexpr int16_t IDLE_LIMIT = 790;
constexpr int16_t CHECKPOINT_Z = 400;
constexpr int16_t ROAD_END_Z = 752;
// Frames a lost ship goes on for, counted from the frame that lost it.
constexpr int16_t DYING_FRAMES = 36;

void run_begin(RunState& run);
RunStep run_step(RunState& run, const RunInput& in);
// One whole frame with its effects dropped and the same input for all its
// steps, for tools and benchmarks; a frame whose input holds P pauses and
// never ends.
int16_t run_frame_unshown(RunState& run, const RunInput& in);
// The dashboard's readings now; also where the run's reached_z follows the
// living ship.
RunReadings dashboard_readings(RunState& run);
