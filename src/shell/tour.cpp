// A tour: roads one after another from the one chosen in the menu, a lost
// road tried again, until the player gives up, stops playing, or has flown
// all 26 roads. Its score is the distance covered.
#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/stars.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "road/road.h"
#include "road/world.h"
#include "shell/ghost.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

// After a run the picture, and a lost run's message, stay this long before the
// next attempt.
constexpr int RUN_PAUSE_UNITS = 50;
constexpr int FINALE_FIRST_UNITS = 50;
constexpr int FINALE_MORE_UNITS = 200;
constexpr int16_t MESSAGE_Y = 55;

struct ResultMessage {
  int16_t x_a;
  const char* text_a;
  int16_t x_b;
  const char* text_b;
};

// By cause of loss, in the order they are tested.
enum Cause { LANDED_ON_TOP, OUT_OF_FUEL, OUT_OF_OXYGEN, BURNT, FELL_INTO_GAP, HIT_BLOCK, SANK, NO_CAUSE };
// clang-format off
constexpr ResultMessage RESULT_MESSAGES[NO_CAUSE] = {
    // x   variant A                              x    variant B
    {32,  "Trying to catch low-flying UFOs?",  0,   "Don't climb anything you can't get down"},
    {119, "Out of fuel",                       130, "Fuelout"},
    {107, "Out of oxygen",                     28,  "You have forgotten your oxygen..."},
    {99,  "You never learn!",                  8,   "Remember-light red slabs are burning!"},
    {48,  "You'd better stay on the road",     56,  "Searching for rabbitholes?"},
    {48,  "..but the stone was stronger!",     48,  "Still playing a battering-ram?"},
    {76,  "Into the next galaxy?",             18,  "Still trying to ride under the road?"},
};
// clang-format on

Cause cause_of_loss() {
  if (run.landed_on_top != 0) return LANDED_ON_TOP;
  if (run.out_of_fuel != 0) return OUT_OF_FUEL;
  if (run.out_of_oxygen != 0) return OUT_OF_OXYGEN;
  if (run.burnt != 0) return BURNT;
  if (run.crash_frame != 0 && run.ship_y < SURFACE_Y) return FELL_INTO_GAP;
  if (run.crash_frame != 0) return HIT_BLOCK;
  if (run.dying != 0) return SANK;
  return NO_CAUSE;
}

// The tour's result as a replay claims it: the score, the road it ended on,
// its row and the row's name as typed (trailing spaces dropped; a character
// a text of the trace cannot hold, such as '"', stands as '?').
void trace_tour_end(int16_t result) {
  char name[HALL_NAME_LENGTH + 1] = "";
  if (shell.tour_row >= 0 && shell.tour_row < HALL_ROWS) {
    const HallEntry& row = hall.rows[shell.tour_row];
    int length = 0;
    for (int i = 0; i < HALL_NAME_LENGTH && row.name[i] != '\0'; ++i) {
      char ch = row.name[i];
      name[i] = ch < ' ' || ch > '~' || ch == '"' ? '?' : ch;
      if (ch != ' ') length = i + 1;
    }
    name[length] = '\0';
  }
  platform::trace_event("tour_end", "score=%d road=%d row=%d name=\"%s\"", result, run.road_no, shell.tour_row, name);
}

int16_t attempt_result() { return tour_distance(run, run.reached_z); }

}  // namespace

void (*tour_start_hook)() = nullptr;

void play_tour() {
  if (tour_start_hook != nullptr) tour_start_hook();
  if (run.road_no != shell.last_road) {
    shell.tour_start_road = run.road_no;
    shell.last_road = run.road_no;
    shell.tour_score = 0;
    run.distance_base = 0;
    shell.tour_row = NO_ROW;
  }
  restore_backdrop(0);
  shell.in_tour = 1;
  shell.finale_reached = 0;
  int16_t outcome;
  for (;;) {
    ghost_before_road(run);
    play_tune(0);
    show_picture(PIC_PLAY, 0);
    hud.speed_drawn = 3;
    // Lines 0..9 keep the progress bars' frame; the rest loses the last
    // run's picture and message.
    restore_backdrop(10);
    load_numbered_road(run.road_no);
    shell.attempt_open = 1;
    outcome = run_road();
    if (outcome == RUN_COMPLETED) {
      run.road_no = static_cast<int16_t>(run.road_no + 1);
      if (run.road_no > playable_roads()) run.road_no = 1;
    } else {
      show_result_message();
    }
    speaker_off();
    if (outcome != RUN_ABANDONED && run.player_active != 0) {
      wait_ticks(RUN_PAUSE_UNITS);
    } else {
      // Esc must be up again before the menu looks at it, or the game quits.
      while (key_down(KEY_ESC)) platform::idle();
    }
    if (attempt_result() > shell.tour_score) shell.tour_score = attempt_result();
    shell.attempt_open = 0;
    if (run.road_no != shell.last_road) run.distance_base = static_cast<int16_t>(run.distance_base + ROAD_SCORE);
    shell.last_road = run.road_no;
    if (run.road_no == shell.tour_start_road && outcome == RUN_COMPLETED) {
      shell.finale_reached = 1;
      show_finale();
      // An Esc that cut the finale short must be up before the name is asked
      // for: the key table stands still while the name is typed, and an Esc
      // it still holds would quit the menu.
      while (key_down(KEY_ESC)) platform::idle();
      break;
    }
    if (outcome == RUN_ABANDONED || run.player_active == 0) break;
  }
  play_tune(2);
  // From here the tour is recorded; a quit during its name entry keeps the
  // name typed so far.
  shell.in_tour = 0;
  // Every road has been flown: the menu offers every road from now on, though
  // road_no is back at the road the tour began on; a pack has its own number.
  if (run.road_no == shell.tour_start_road && outcome == RUN_COMPLETED)
    raise_max_road(static_cast<int16_t>(playable_roads()));
  const int16_t result = shell.tour_score;  // record_score clears it for a new row
  record_score(true);
  trace_tour_end(result);
  if (run.road_no == shell.tour_start_road && outcome == RUN_COMPLETED) {
    // All 26 roads flown: the next start of this road counts afresh, on the
    // same row of the table.
    run.distance_base = 0;
    shell.tour_score = 0;
  }
  show_hall_of_fame();
  draw_menu_road();
}

void keep_tour_on_quit() {
  if (shell.naming != 0) {
    shell.naming = 0;
    save_hall();
    trace_tour_end(shell.recorded_score);
    return;
  }
  if (shell.in_tour == 0) return;
  shell.in_tour = 0;
  // As if Esc had ended the run under way: its result counts, and nothing
  // waits.
  if (shell.attempt_open != 0 && attempt_result() > shell.tour_score) shell.tour_score = attempt_result();
  shell.attempt_open = 0;
  if (shell.finale_reached != 0) raise_max_road(static_cast<int16_t>(playable_roads()));
  const int16_t result = shell.tour_score;
  record_score(false);
  trace_tour_end(result);
}

void show_result_message() {
  Cause cause = cause_of_loss();
  if (cause == NO_CAUSE) return;
  const ResultMessage& message = RESULT_MESSAGES[cause];
  // The flame animation as the run left it picks one of the two.
  bool variant_a = (run.anim_counter & 1) != 0;
  const char* text = variant_a ? message.text_a : message.text_b;
  draw_text(variant_a ? message.x_a : message.x_b, MESSAGE_Y, text, 0);
  platform::trace_event("message", "text=\"%s\"", text);
}

void show_finale() {
  restore_backdrop(0);
  show_picture(PIC_FINALE, 1);
  play_tune(2);
  wait_ticks(FINALE_FIRST_UNITS);
  for (int unit = 0; unit < FINALE_MORE_UNITS; ++unit) {
    if (key_down(KEY_ANY)) break;
    wait_ticks(1);
  }
  play_tune(0);
}
