/*
 * Keeps at most one of joystick and mouse selected through two flags, and has the readers return a
 * neutral value while their device is off. The select functions update the flags, set the device
 * up and report the choice to the platform last.
 */
#include "input/devices.h"

#include "input/keyboard.h"
#include "platform/platform.h"

InputDevices input_devices;

namespace {

// The port is given up on this long after firing (about 2.5 ms of timer
// counts): a stick that answers later reads as resting at its centre.
constexpr int JOY_TIMEOUT = 6000;

}  // namespace

int16_t read_joystick_axis(int mask) {
  // Any mask other than 1 means the y axis.
  int16_t centre = mask == 1 ? input_devices.joy_centre_x : input_devices.joy_centre_y;
  if (input_devices.joystick_on == 0) return centre;
  int reading = platform::joystick_axis(mask == 1 ? 0 : 1);
  // A stick that does not answer in time reads as resting at its centre.
  if (reading < 0 || reading > JOY_TIMEOUT) return centre;
  // Readings here are 0..6000, under 1FFFh (8191), so the mask leaves them unchanged.
  return static_cast<int16_t>(reading & 0x1fff);
}

int16_t joystick_buttons() {
  if (input_devices.joystick_on == 0) return 0;
  return static_cast<int16_t>(platform::joystick_buttons() & 0x0f);
}

void mouse_reset() { platform::mouse_reset(); }

void mouse_set_position(int16_t x, int16_t y) { platform::mouse_set(x, y); }

int16_t mouse_state(int which) {
  if (input_devices.mouse_on == 0) return 0;
  int x = 0, y = 0, buttons = 0;
  platform::mouse_get(&x, &y, &buttons);
  int v = which == 0 ? x : which == 1 ? y : buttons;
  return static_cast<int16_t>(v);
}

void mouse_read(int16_t* x, int16_t* y, int16_t* buttons) {
  *x = *y = *buttons = 0;
  if (input_devices.mouse_on == 0) return;
  int mx = 0, my = 0, mb = 0;
  platform::mouse_get(&mx, &my, &mb);
  *x = static_cast<int16_t>(mx);
  *y = static_cast<int16_t>(my);
  *buttons = static_cast<int16_t>(mb);
}

void select_joystick() {
  // Must precede the axis reads below, which otherwise just return the old centre.
  input_devices.joystick_on = 1;
  input_devices.mouse_on = 0;
  platform::mouse_select(false);
  // An axis that fails to answer keeps its previous centre, initially 0.
  input_devices.joy_centre_x = read_joystick_axis(1);
  input_devices.joy_centre_y = read_joystick_axis(2);
  platform::device_chosen(platform::Device::joystick);
}

void select_keyboard() {
  input_devices.mouse_on = 0;
  input_devices.joystick_on = 0;
  platform::mouse_select(false);
  platform::device_chosen(platform::Device::keyboard);
}

void select_mouse() {
  input_devices.mouse_on = 1;
  input_devices.joystick_on = 0;
  platform::mouse_select(true);
  mouse_set_position(160, 100);
  platform::device_chosen(platform::Device::mouse);
}

// The tests are independent, so with J and M both down the mouse wins. Holding J recalibrates on
// every poll.
void poll_device_keys() {
  if (key_down(KEY_J)) select_joystick();
  if (key_down(KEY_K)) select_keyboard();
  if (key_down(KEY_M)) select_mouse();
}
