// The road run loop: one attempt at the road in the road buffer.
#pragma once

#include <cstdint>

// Plays the road to its end and returns a RunOutcome (0 completed or demo
// left, 1 lost, 3 abandoned).
int16_t run_road();
