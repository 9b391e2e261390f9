// How a run ends badly: the two sequences that follow a hit, played one
// drawn frame per step of the run (each step below asks for one view).
#pragma once

// The explosion where the ship was last drawn: the road stands still.
void start_crash();
// One frame of it; false (with the last view, the wreck gone) once it is over
// or Esc ends it.
bool crash_goes_on();

// The wreck on a block's top: it explodes while it slides on with its speed
// and sideways step, drops off the end of the obstacle, and stops for good
// at its first hit.
void start_top_landing();
// One frame of it; false, asking for nothing, once it is over or Esc ends it.
bool top_landing_goes_on();
