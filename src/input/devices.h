// Joystick and mouse: the device selection (J, K, M), the joystick
// calibration and the readings the run loop and the menu compare.
#pragma once

#include <cstdint>

// The selection and the joystick's calibration; none selected at start.
struct InputDevices {
  int16_t joystick_on = 0;
  int16_t mouse_on = 0;
  int16_t joy_centre_x = 0;
  int16_t joy_centre_y = 0;

  bool operator==(const InputDevices&) const = default;
};
extern InputDevices input_devices;

// mask 1: x axis, 2: y axis of joystick A; the centre when none is selected
// or the stick does not answer.
int16_t read_joystick_axis(int mask);
// Bit 0 button 1, bit 1 button 2 of joystick A; 0 when none is selected.
int16_t joystick_buttons();
void mouse_reset();
void mouse_set_position(int16_t x, int16_t y);
// which 0: x, 1: y, 2: buttons; 0 when the mouse is not selected.
int16_t mouse_state(int which);
// One reading of the mouse; all 0 when it is not selected.
void mouse_read(int16_t* x, int16_t* y, int16_t* buttons);
// The joystick, calibrated at rest where it stands now; the keyboard alone;
// the mouse, centred.
void select_joystick();
void select_keyboard();
void select_mouse();
// J selects and calibrates the joystick, K the keyboard alone, M the mouse.
void poll_device_keys();
