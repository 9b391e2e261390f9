// The road menu: the hall-of-fame screen whose prompt ends with the selected
// road, chosen with the keyboard, the joystick or the mouse.
#include "gfx/draw.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "shell/hall.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "sound/timer.h"

namespace {

constexpr int16_t MENU_ROAD_X = 247;
constexpr int16_t MENU_ROAD_Y = 122;
constexpr int MENU_ROAD_COLOUR = 10;
// A changed road number holds the menu this long, so a held key or stick
// steps about six roads a second.
constexpr int ROAD_STEP_UNITS = 3;
// The mouse goes back to y 100 every cycle, so a move of more than 10 within
// one cycle steps the road once.
constexpr int16_t MOUSE_REST_Y = 100;
constexpr int16_t MOUSE_UP_BELOW = 90;
constexpr int16_t MOUSE_DOWN_ABOVE = 110;

bool wants_next_road() {
  return key_down(KEY_UP) || read_joystick_axis(2) < joy_centre_y / 2 ||
         (mouse_on != 0 && mouse_state(1) < MOUSE_UP_BELOW);
}

bool wants_previous_road() {
  return key_down(KEY_DOWN) || read_joystick_axis(2) > static_cast<int16_t>(joy_centre_y * 3) / 2 ||
         (mouse_on != 0 && mouse_state(1) > MOUSE_DOWN_ABOVE);
}

bool wants_start() {
  return key_down(KEY_SPACE) || key_down(KEY_ENTER) || joystick_buttons() != 0 || mouse_state(2) != 0;
}

}  // namespace

void run_road_menu() {
  for (;;) {
    if (run.road_no != menu_shown_road) {
      draw_menu_road();
      wait_ticks(ROAD_STEP_UNITS);
      menu_shown_road = run.road_no;
    }
    poll_device_keys();
    // Every tour starts its first road from the beginning.
    run.checkpoint_reached = 0;
    if (wants_next_road() && static_cast<uint16_t>(run.road_no) < hall.max_road)
      run.road_no = static_cast<int16_t>(run.road_no + 1);
    if (wants_previous_road() && run.road_no > 1) run.road_no = static_cast<int16_t>(run.road_no - 1);
    mouse_set_position(mouse_state(0), MOUSE_REST_Y);
    if (wants_start()) play_tour();
    if (key_down(KEY_ESC)) quit_game();
    // An unchanged menu has nothing to do until the next tick or key.
    platform::idle();
  }
}

void draw_menu_road() { draw_road_number(MENU_ROAD_X, MENU_ROAD_Y, MENU_ROAD_COLOUR, run.road_no); }
