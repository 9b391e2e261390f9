// How a run ends badly: the two sequences that follow a hit, played one
// drawn frame per step of the run (each step below asks for one view).
#pragma once

#include "sim/run_effects.h"
#include "sim/run_input.h"
#include "sim/run_state.h"

// The explosion where the ship was last drawn: the road stands still.
void start_crash(RunState& run);
// One frame of it; false (with the last view, the wreck gone) once it is over
// or Esc ends it.
bool crash_goes_on(RunState& run, const RunInput& in, RunStep& out);

// The wreck on a block's top: it explodes while it slides on with its speed
// and sideways step, drops off the end of the obstacle, and stops for good
// at its first hit.
void start_top_landing(RunState& run);
// One frame of it; false, asking for nothing, once it is over or Esc ends it.
bool top_landing_goes_on(RunState& run, const RunInput& in, RunStep& out);
