// The road menu: the hall-of-fame screen whose prompt ends with the selected
// road, chosen with the keyboard, the joystick or the mouse.
#include <cstring>

#include "data/road_store.h"
#include "gfx/draw.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/run_driver.h"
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
  return key_down(KEY_UP) || read_joystick_axis(2) < input_devices.joy_centre_y / 2 ||
         (input_devices.mouse_on != 0 && mouse_state(1) < MOUSE_UP_BELOW);
}

bool wants_previous_road() {
  return key_down(KEY_DOWN) || read_joystick_axis(2) > static_cast<int16_t>(input_devices.joy_centre_y * 3) / 2 ||
         (input_devices.mouse_on != 0 && mouse_state(1) > MOUSE_DOWN_ABOVE);
}

bool wants_start() {
  return key_down(KEY_SPACE) || key_down(KEY_ENTER) || joystick_buttons() != 0 || mouse_state(2) != 0;
}

// The road shows its name centred under the prompt: a pack's own, or the
// built-in road's.
constexpr int16_t MENU_NAME_Y = 134;
constexpr int MENU_NAME_SCHEME = 2;  // yellow
constexpr int SCREEN_CELLS = 40;

void draw_road_name() {
  // the name shown before is blanked first
  const char* name = pack_road_name(run.road_no);
  if (name == nullptr && pack_name().empty() && run.road_no >= 1 && run.road_no <= ROAD_COUNT)
    name = ROAD_NAMES[run.road_no];
  if (name == nullptr) return;
  for (int cell = shell.menu_name_first_cell; cell < shell.menu_name_first_cell + shell.menu_name_cells; ++cell)
    blank_cell(static_cast<int16_t>(8 * cell), MENU_NAME_Y);
  shell.menu_name_cells = static_cast<int16_t>(std::strlen(name));
  shell.menu_name_first_cell = static_cast<int16_t>((SCREEN_CELLS - shell.menu_name_cells) / 2);
  draw_text(static_cast<int16_t>(8 * shell.menu_name_first_cell), MENU_NAME_Y, name, MENU_NAME_SCHEME);
}

// A pack of fewer roads than the table has seen offers only its own; the
// table keeps what it holds.
int16_t menu_max_road() {
  const auto roads = static_cast<int16_t>(playable_roads());
  return hall.max_road < static_cast<uint16_t>(roads) ? static_cast<int16_t>(hall.max_road) : roads;
}

}  // namespace

void run_road_menu() {
  for (;;) {
    platform::set_scene(platform::Scene::menu);
    if (run.road_no != shell.menu_shown_road) {
      draw_menu_road();
      wait_ticks(ROAD_STEP_UNITS);
      shell.menu_shown_road = run.road_no;
    }
    poll_device_keys();
    // Every tour starts its first road from the beginning.
    run.checkpoint_reached = 0;
    if (wants_next_road() && run.road_no < menu_max_road()) run.road_no = static_cast<int16_t>(run.road_no + 1);
    if (wants_previous_road() && run.road_no > 1) run.road_no = static_cast<int16_t>(run.road_no - 1);
    mouse_set_position(mouse_state(0), MOUSE_REST_Y);
    if (wants_start()) play_tour();
    if (key_down(KEY_ESC)) quit_game();
    // An unchanged menu has nothing to do until the next tick or key.
    platform::idle();
  }
}

void draw_menu_road() {
  draw_road_number(MENU_ROAD_X, MENU_ROAD_Y, MENU_ROAD_COLOUR, run.road_no);
  draw_road_name();
}
