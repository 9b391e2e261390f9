/*
 * Derives speed and distance from a run, changing nothing.
 */
#include "sim/run_state.h"

#include "sim/int16.h"

int16_t own_speed(const RunState& run) { return run.assist_active ? wrap16(run.speed - run.assist_speed) : run.speed; }

// With distance_base 0, z 752 gives 748.
int16_t tour_distance(const RunState& run, int16_t z) { return wrap16(run.distance_base - START_Z + z); }
