// The commands of one frame (steer, throttle, jump_impulse) from keys,
// joystick and mouse, or from the demo track while the demo plays itself.
#pragma once

#include <cstdint>

// 0, or 1 when Space leaves the demo.
int16_t read_controls();
