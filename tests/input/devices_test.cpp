#include "input/devices.h"

#include "sim/sim_fixture.h"

namespace sim_test {
namespace {

class Devices : public SimTest {
 protected:
  void release_all() {
    for (int k = 0; k < KEY_ANY; ++k) let_go(k);
  }
};

TEST_F(Devices, AStickThatTakesLongerThanTheTimeoutReadsAsItsCentre) {
  input_devices.joystick_on = 1;
  input_devices.joy_centre_x = 3000;
  input_devices.joy_centre_y = 2000;
  struct Case {
    int reading;
    int16_t x, y;
  };
  // The port is given up on 6000 units after firing; a later answer is lost.
  const Case cases[] = {{0, 0, 0},          {5999, 5999, 5999}, {6000, 6000, 6000},
                        {6001, 3000, 2000}, {8191, 3000, 2000}, {-1, 3000, 2000}};
  for (const Case& c : cases) {
    devices().axis[0] = devices().axis[1] = c.reading;
    EXPECT_EQ(read_joystick_axis(1), c.x) << c.reading;
    EXPECT_EQ(read_joystick_axis(2), c.y) << c.reading;
  }
  // Calibrating against a stick that does not answer in time keeps the old centre.
  hold(KEY_J);
  devices().axis[0] = 7000;
  devices().axis[1] = 1200;
  poll_device_keys();
  EXPECT_EQ(input_devices.joy_centre_x, 3000);
  EXPECT_EQ(input_devices.joy_centre_y, 1200);
}

TEST_F(Devices, SelectionKeysInTheirOrder) {
  devices().axis[0] = 900;
  devices().axis[1] = 800;
  hold(KEY_J);
  poll_device_keys();
  EXPECT_EQ(input_devices.joystick_on, 1);
  EXPECT_EQ(input_devices.mouse_on, 0);
  EXPECT_EQ(input_devices.joy_centre_x, 900);
  EXPECT_EQ(input_devices.joy_centre_y, 800);

  hold(KEY_M);  // J and M together: M comes last and wins
  poll_device_keys();
  EXPECT_EQ(input_devices.joystick_on, 0);
  EXPECT_EQ(input_devices.mouse_on, 1);
  EXPECT_EQ(devices().set_x, 160);
  EXPECT_EQ(devices().set_y, 100);

  release_all();
  hold(KEY_K);
  poll_device_keys();
  EXPECT_EQ(input_devices.joystick_on, 0);
  EXPECT_EQ(input_devices.mouse_on, 0);
  EXPECT_EQ(input_devices.joy_centre_x, 900);  // the calibration outlives the selection
}

}  // namespace
}  // namespace sim_test
