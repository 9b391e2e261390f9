#include <cstring>
#include <type_traits>

#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer_state.h"
#include "gfx/screen.h"
#include "gfx/shapes.h"
#include "gfx/stars.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_effects.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

ShellState shell;

namespace {

// Each record's program-start value, built by the compiler into read-only
// data; a reset copies it byte for byte over the record. Assigning a braced
// temporary (`record = {}`) instead leaves the optimiser a stack object to
// fill and copy, and GCC 12 at -O3 drops some of those fills when several
// such assignments share one function: the record then takes stack bytes.
template <typename Record>
constexpr Record RECORD_DEFAULT{};

template <typename Record>
void reset_record(Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::memcpy(static_cast<void*>(&record), &RECORD_DEFAULT<Record>, sizeof record);
}

}  // namespace

void reset_program_state() {
  reset_record(run);
  reset_record(shell);
  reset_record(hud);
  reset_record(renderer);
  reset_record(timer_service);
  reset_record(music);
  reset_record(key_table);
  sound_on = true;
  reset_record(input_devices);
  reset_record(star_field);
  reset_record(hall);
  reset_record(hall_file);
  reset_record(draw_state);
  run_frame_hook = nullptr;
}

bool ega_present() { return !platform::adapter_missing(); }

void install_handlers() {
  hook_keyboard();
  platform::install_tick_handler(timer_handler);
  set_video_mode_and_palette();
  prepare_road_shapes();
  // The tick runs at 145.65 Hz from here on (count 2000h of the timer).
}

void remove_handlers() {
  unhook_keyboard();
  platform::install_tick_handler(nullptr);
  platform::speaker_set_gate(false);
}

[[noreturn]] void program_entry() {
  if (!ega_present()) {
    static const char MESSAGE[] = "\n\aThis game requires EGA/VGA graphics card with at least 128K memory\n\n";
    platform::console_write(MESSAGE, std::strlen(MESSAGE));
    platform::exit_program(1, "no adapter");
  }
  // The tour is recorded first, because quit_game does not return.
  platform::set_quit_handler([] {
    keep_tour_on_quit();
    quit_game();
  });
  install_handlers();
  // Nothing is staged yet: this blanks the upper 139 lines of both pages.
  restore_backdrop(0);
  show_credits();
  wait_ticks(6);
  play_tune(1);
  load_hall_of_fame();
  shell.tour_score = 0;
  shell.attract_done = 0;
  run_attract();
  run.road_no = 1;
  run.demo_mode = 0;
  shell.tour_row = NO_ROW;
  show_hall_of_fame();
  play_tune(2);
  run_road_menu();
  quit_game();  // the menu leaves only through quit_game
}

// The two-unit wait comes before remove_handlers, while the tick handler is still installed.
[[noreturn]] void quit_game() {
  play_tune(0);
  speaker_off();
  set_graphics_mode();  // clears the screen
  wait_ticks(2);
  remove_handlers();
  set_text_mode();
  platform::console_flush();
  platform::exit_program(0, "quit");
}
