// The attract sequence: the title picture with a road flying past and a help
// line scrolling along the bottom, then the demo road with its captions, over
// and over until the player asks for the road menu.
#include "data/captions.h"
#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

constexpr const char HELP_LINE[] =
    "D for demo    S to toggle sound    P to pause game   J for joystick   K for keyboard   M for mouse   Space to "
    "play         ";
constexpr int16_t HELP_LINE_LAST = 123;  // the terminating zero
constexpr int HELP_LINE_SCHEME = 3;
static_assert(sizeof HELP_LINE - 1 == HELP_LINE_LAST);

constexpr int16_t TITLE_FIRST_Z = 4;
constexpr int16_t TITLE_END_Z = 628;
constexpr int16_t TITLE_PASSES = 2;
// The caption stays up to this many units, or until a key is pressed.
constexpr int CAPTION_HOLD_UNITS = 70;

}  // namespace

void run_attract() {
  while (shell.attract_done != 1) {
    play_tune(1);
    show_picture(PIC_TITLE, 1);
    set_color(10);
    load_title_road();
    shell.help_scroller = TextScroller{SCROLL_START_INDEX, 0};
    shell.title_pass = 0;
    platform::set_scene(platform::Scene::title);
    while (shell.title_pass < TITLE_PASSES) {
      for (shell.title_z = TITLE_FIRST_Z; shell.title_z < TITLE_END_Z;
           shell.title_z = static_cast<int16_t>(shell.title_z + 1)) {
        if (key_down(KEY_ESC)) quit_game();
        render_title_road(0, shell.title_z, 0);
        pace_frame();
        poll_device_keys();
        if (key_down(KEY_D)) {
          shell.title_pass = TITLE_PASSES;
          break;
        }
        if (key_down(KEY_SPACE)) shell.attract_done = 1;
        // The help line moves on every second frame.
        run.anim_counter = static_cast<int16_t>(run.anim_counter + 1);
        if (run.anim_counter > 1) {
          run.anim_counter = 0;
          scroll_text_step(shell.help_scroller, HELP_LINE, HELP_LINE_LAST, HELP_LINE_SCHEME);
        }
        if (shell.attract_done == 1) break;
      }
      if (shell.attract_done == 1) platform::set_scene(platform::Scene::other);
      shell.title_pass = static_cast<int16_t>(shell.title_pass + 1);
    }
    if (shell.attract_done == 0) {
      play_tune(0);
      show_picture(PIC_PLAY, 1);
      hud.speed_drawn = 3;
      run_demo();
    }
  }
}

void run_demo() {
  run.road_no = 1;
  run.demo_mode = 1;
  run.caption_index = 0;
  load_numbered_road(0);
  run_frame_hook = demo_caption_step;
  int16_t outcome = run_road();
  run_frame_hook = nullptr;
  if (outcome == RUN_COMPLETED) shell.attract_done = 1;
  run.demo_mode = 0;
  speaker_off();
}

void demo_caption_step() {
  if (run.demo_mode == 0 || run.caption_index >= CAPTION_COUNT) return;
  const CaptionEntry& entry = CAPTION_TABLE[run.caption_index];
  if (run.ship_z != entry.z) return;
  platform::trace_event("caption", "index=%d z=%d", run.caption_index, run.ship_z);
  run.caption_index = static_cast<int16_t>(run.caption_index + 1);
  // The run stands still for the whole caption: no frame, no movement.
  show_caption(entry.text);
  for (int unit = 0; unit < CAPTION_HOLD_UNITS; ++unit) {
    wait_ticks(1);
    if (key_down(KEY_ANY)) break;
  }
  show_caption(BLANK_CAPTION);
}

void show_caption(const char* text) {
  platform::text_shown(text);
  for (int16_t k = 0; k < CAPTION_LENGTH / 2; k = static_cast<int16_t>(k + 1)) {
    int16_t left = static_cast<int16_t>(8 * 2 * k);
    int16_t right = static_cast<int16_t>(left + 8);
    wait_ticks(1);
    draw_glyph(right, 0, 12, 1);
    draw_glyph(left, 0, 12, 1);
    draw_char(right, 0, static_cast<uint8_t>(text[2 * k + 1]), 0);
    draw_char(left, 0, static_cast<uint8_t>(text[2 * k]), 0);
  }
}
