// The game shell's shared state and its top-level operations: start-up, the
// credits, the attract sequence, the road menu and tours, and quitting.
#pragma once

#include <cstdint>

constexpr int16_t NO_ROW = 100;

extern int16_t attract_done;
extern int16_t tour_score;
extern int16_t tour_start_road;
extern int16_t last_road;
extern int16_t tour_row;
extern int16_t menu_shown_road;
extern int16_t recorded_score;
extern int16_t recorded_road;

// The one-line scroller on pixel row 192.
struct TextScroller {
  int16_t scroll_first;   // index of the character drawn at scroll_offset
  int16_t scroll_offset;  // 0, -3, ..., -21
};

// Program entry after the platform is set up; never returns.
[[noreturn]] void program_entry();
// Stops sound, clears the screen, gives the handlers back, exits with 0.
[[noreturn]] void quit_game();

bool ega_present();
void blank_cell(int16_t x, int16_t y);
void scroll_text_step(TextScroller& scroller, const char* text, int16_t last_index, int scheme);

void show_credits();
void run_attract();
void run_demo();
void demo_caption_step();
void run_road_menu();
void draw_road_number(int16_t x, int16_t y, int colour);
void load_hall_of_fame();
void show_hall_of_fame();
