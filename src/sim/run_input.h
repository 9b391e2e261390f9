// What one run step reads from the player: the keys it asks about, and the
// joystick and mouse as the driver sampled them for this step. The step
// reads nothing else, so a test or a tool states the input it wants here.
#pragma once

#include <cstdint>

// The keys a run looks at; true while held. `any` is true while the last key
// event was a press.
struct RunKeys {
  bool left = false, right = false, up = false, down = false;
  bool home = false, end = false, pgup = false, pgdn = false;
  bool space = false, esc = false, p = false;
  bool j = false, k = false, m = false;
  bool any = false;
};

struct RunInput {
  RunKeys keys;
  // The device selection and the joystick's calibration, as they stand.
  bool joystick_on = false;
  bool mouse_on = false;
  int16_t joy_centre_x = 0;
  int16_t joy_centre_y = 0;
  // Joystick A: both axes (the centre while it is not selected or does not
  // answer) and its buttons (bit 0 button 1, bit 1 button 2; 0 unselected).
  int16_t stick_x = 0;
  int16_t stick_y = 0;
  int16_t stick_buttons = 0;
  // The mouse's position and buttons; all 0 while it is not selected.
  int16_t mouse_x = 0;
  int16_t mouse_y = 0;
  int16_t mouse_buttons = 0;
};
