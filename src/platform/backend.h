// What a back end (window or headless) supplies to the seam. Only the
// platform layer sees this interface; the game sees platform.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/replay/replay.h"

namespace platform {

// The lock file beside the file (file.cpp).
int local_file_lock(const char* name, int* lock);
void local_file_unlock(int lock);

class Backend {
 public:
  virtual ~Backend() = default;
  // Block until the next tick or input event, or run one tick of virtual time.
  virtual void idle() = 0;
  // The speaker state changed (divisor or gate); called on the game's thread,
  // from the tick handler or the main flow.
  virtual void speaker_changed(uint16_t divisor, bool gate) = 0;
  virtual void video_changed() {}
  virtual void text_mode_changed(bool /*text*/) {}
  virtual void console_keyboard_changed(bool /*console*/) {}
  virtual int joystick_axis(int /*axis*/) { return -1; }
  virtual int joystick_buttons() { return 0; }
  // Without a mouse of its own a back end has one at rest: it stays where it
  // was last put and no button is pressed.
  virtual void mouse_reset() {}
  virtual void mouse_get(int* x, int* y, int* buttons) {
    *x = resting_mouse_x_;
    *y = resting_mouse_y_;
    *buttons = 0;
  }
  virtual void mouse_set(int x, int y) {
    resting_mouse_x_ = x;
    resting_mouse_y_ = y;
  }
  virtual void mouse_select(bool /*selected*/) {}
  virtual void scene_changed(Scene /*scene*/) {}
  virtual void text_shown(const char* /*text*/) {}
  virtual void device_chosen(Device /*device*/) {}
  virtual void tune_playing(bool /*playing*/) {}
  // The ghost of the player's best run: whether the player wants it now, and
  // what to lay over the picture (platform.h).
  virtual bool ghost_wanted() { return false; }
  virtual void ghost_changed(const GhostOverlay& /*overlay*/) {}
  virtual bool adapter_missing() { return false; }
  // The player's result could not be saved: `text` tells them so.
  virtual void result_unsaved(const char* /*text*/) {}
  // A tour has ended: the replay of the session so far, to keep or not.
  virtual void keep_replay(const std::string& /*text*/, const ReplaySummary& /*summary*/) {}
  // The lock around a save of the file at `name` (file_lock): the system's
  // own unless the back end has another.
  virtual int file_lock(const char* name, int* lock) { return local_file_lock(name, lock); }
  virtual void file_unlock(int lock) { local_file_unlock(lock); }
  // Last words once the game has ended (run_program): flush recordings,
  // close devices.
  virtual void shutdown(int /*code*/) {}

 private:
  int resting_mouse_x_ = 0;
  int resting_mouse_y_ = 0;
};

// The back end in use; set once by the program entry before anything else.
void set_backend(Backend* backend);

// ---- services of the seam for the back ends -------------------------------
// Runs the installed tick handler once and counts the tick.
void run_tick();
// Feeds one scan-code byte to the game (game keyboard) or to the console
// translation (console keyboard).
void deliver_key(uint8_t scan_code);
// Queues a console character (window back end: text input events).
void push_console_char(uint8_t ch);
// The US-layout key that types `ch` (the inverse of the console
// translation): false when no key of that layout gives it.
bool us_key_for_char(uint8_t ch, uint8_t* scan_code, bool* shift);
// True while the console keyboard is handed to the system.
bool console_keyboard();
// Set by a closed window or SIGINT/SIGTERM; idle() turns it into a quit.
void request_quit();
// True once a quit was asked for (a closed window, a signal).
bool quit_requested();
// Called by the back ends' idle(): runs the quit handler once if requested.
void poll_quit();
// A harness output (a trace, a recording, a shot) could not be written: tells
// it in one line on standard error (only the first such failure) and makes
// the program's exit code 2.
void output_failed(const char* option, const char* path, int error);
// Hands the replay of a finished tour to the back end.
void backend_keep_replay(const std::string& text, const ReplaySummary& summary);
// Runs `entry` on `backend` instead of the back end in use, until it
// returns or ends: exit_program, restart_program and end_aside end it (and
// not the program), then the back end in use is put back. Something else
// played beside the game (a ghost's tour) runs so, unseen and unheard.
void run_aside(Backend* backend, void (*entry)());
[[noreturn]] void end_aside();
// True once exit_program has begun.
bool program_exiting();
// The display source registered by the game (may be empty before start-up).
const DisplaySource& display_source();
// Current speaker state as last set by the game.
uint16_t speaker_divisor();
bool speaker_gate();

}  // namespace platform
