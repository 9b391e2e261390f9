// The commands of one frame (steer, throttle, jump_impulse) from keys,
// joystick and mouse, or from the demo track while the demo plays itself.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"
#include "sim/run_input.h"
#include "sim/run_state.h"

// 0, or 1 when Space leaves the demo. The player's frame asks for the mouse
// to be centred again.
int16_t read_controls(RunState& run, const RunInput& in, RunStep& out);

// One command of the demo track (0 left, 1 right, 2 faster, 3 slower, 4 jump,
// 5 left and jump, 6 right and jump; anything else is no command).
void apply_demo_command(RunState& run, int8_t command);
