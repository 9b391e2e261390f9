// The game shell's shared state and its top-level operations: start-up, the
// credits, the attract sequence, the road menu and tours, and quitting.
#pragma once

#include <cstdint>

#include "input/keyboard.h"

constexpr int16_t NO_ROW = 100;
// One road from the start position 4 to the end row at 752.
constexpr int16_t ROAD_SCORE = 748;

// The one-line scroller on pixel row 192.
struct TextScroller {
  int16_t scroll_first;   // index of the character drawn at scroll_offset
  int16_t scroll_offset;  // 0, -3, ..., -21

  bool operator==(const TextScroller&) const = default;
};
// Forty cells of blanks put the text's first character just beyond the right
// edge.
constexpr int16_t SCROLL_START_INDEX = -40;

// The shell's state between screens.

struct ShellState {
  int16_t attract_done;     // 1 once Space (or a completed demo) ends the attract mode
  int16_t tour_score;       // the best result of the tour so far
  int16_t tour_start_road;  // the road the tour began on
  int16_t last_road;        // the road of the last attempt
  int16_t tour_row;         // the tour's row in the hall of fame, or NO_ROW
  int16_t menu_shown_road;  // the road number the menu shows
  int16_t recorded_score;   // the result and road last written into the table
  int16_t recorded_road;
  // Where a tour stands, so that a closed window or a signal still records
  // it: in a tour, a run's result not yet counted, the finale reached, the
  // name being typed.
  int16_t in_tour;
  int16_t attempt_open;
  int16_t finale_reached;
  int16_t naming;
  // The name last entered in this program, given to a tour recorded at quit.
  char last_name[26];
  // The title flight: its pass and position, and the help line under it.
  int16_t title_pass;
  int16_t title_z;
  TextScroller help_scroller{SCROLL_START_INDEX, 0};
  // The pack road name the menu shows, in character cells, to blank it.
  int16_t menu_name_first_cell;
  int16_t menu_name_cells;

  bool operator==(const ShellState&) const = default;
};
extern ShellState shell;

// Puts every record of the game back to its program-start state: the run
// and its step's answer, the shell, the dashboard, the drawing colour, the
// renderer and stars, the timer service and music, the key table and
// devices, the hall of fame and its file, and the run's frame hook.
void reset_program_state();

// Program entry after the platform is set up; runs until the program ends
// through platform::exit_program.
[[noreturn]] void program_entry();
// Stops sound, clears the screen, gives the handlers back, exits with 0.
[[noreturn]] void quit_game();

bool ega_present();
// Hooks the keyboard and the tick, sets graphics and prepares the road
// shapes, then speeds the tick up; remove_handlers undoes it at quit.
void install_handlers();
void remove_handlers();
// Erases the 8x8 cell at (x, y) to black on both pages; nothing at a negative x.
void blank_cell(int16_t x, int16_t y);
// Redraws the scroller line once and moves the text 3 pixels to the left.
void scroll_text_step(TextScroller& scroller, const char* text, int16_t last_index, int scheme);

void show_credits();

// The title flights and the demo, until Space or a completed demo.
void run_attract();
void run_demo();
// The demo run's frame hook; shows a caption when the demo stands on the
// next caption's position.
void demo_caption_step();
// Writes a 40-character text into the top line, two characters a unit.
void show_caption(const char* text);

// The road menu over the hall-of-fame screen; leaves only through quit_game.
void run_road_menu();
// The selected road at the end of the menu's prompt; with a road pack in
// play, the road's name under the prompt too.
void draw_menu_road();
void play_tour();
// Called as a tour starts, before anything of it happens (nullptr: nothing);
// a snapshot taken here plays the tour again (shell/snapshot.h).
extern void (*tour_start_hook)();
// On the way out (a closed window, a signal): the tour under way, or its
// name entry, is recorded as Esc would have ended it, without asking.
void keep_tour_on_quit();
void show_result_message();
void show_finale();
