// PLACEHOLDER shell screens until the shell lands: the credits and the menu
// wait for Esc, so the program starts, idles and quits in order.
#include "input/keyboard.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "sound/timer.h"

void show_credits() {
  for (int step = 0; !key_down(KEY_ANY) && step < 700; ++step) wait_ticks(1);
}
void run_attract() {
  while (!key_down(KEY_SPACE)) {
    if (key_down(KEY_ESC)) quit_game();
    wait_ticks(1);
  }
  attract_done = 1;
}
void run_demo() {}
void demo_caption_step() {}
void run_road_menu() {
  for (;;) {
    wait_ticks(1);
    if (key_down(KEY_ESC)) quit_game();
  }
}
void draw_road_number(int16_t, int16_t, int) {}
void load_hall_of_fame() {}
void show_hall_of_fame() {}
void blank_cell(int16_t, int16_t) {}
void scroll_text_step(TextScroller&, const char*, int16_t, int) {}
