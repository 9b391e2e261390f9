// Helpers for in-process tests: the game's handlers on the headless back
// end's virtual clock, so waits and pacing run in virtual time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "app/options.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/shell.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace test_support {

// The one fake machine of the tests and benchmarks: a virtual clock whose
// idle() delivers the key bytes due, calls `before_tick` (when set) and runs
// one tick; a joystick and a mouse that read what the test puts in them. The
// game's mouse_set is remembered (set_x, set_y) and, with set_moves_mouse,
// moves the mouse there as a driver would.
struct FakeMachine : platform::Backend {
  int axis[2] = {-1, -1};
  int buttons = 0;
  int mouse_x = 160, mouse_y = 100, mouse_buttons = 0;
  int set_x = -1, set_y = -1;
  bool set_moves_mouse = false;
  std::vector<std::pair<uint32_t, uint8_t>> keys;  // (tick, scan-code byte)
  size_t next_key = 0;
  std::function<void(uint32_t)> before_tick;

  void idle() override {
    while (next_key < keys.size() && keys[next_key].first <= platform::tick_count())
      platform::deliver_key(keys[next_key++].second);
    if (before_tick) before_tick(platform::tick_count());
    platform::run_tick();
  }
  void speaker_changed(uint16_t, bool) override {}
  int joystick_axis(int a) override { return axis[a]; }
  int joystick_buttons() override { return buttons; }
  void mouse_get(int* x, int* y, int* b) override {
    *x = mouse_x;
    *y = mouse_y;
    *b = mouse_buttons;
  }
  void mouse_set(int x, int y) override {
    set_x = x;
    set_y = y;
    if (set_moves_mouse) mouse_x = x, mouse_y = y;
  }
  void reset() { *this = FakeMachine{}; }
  // The key bytes of a keys script, read as the harness reads one.
  bool load_keys(const char* path) {
    std::vector<platform::KeyEvent> events;
    if (!platform::read_keys_script(path, &events)) return false;
    for (const platform::KeyEvent& e : events) keys.emplace_back(e.tick, e.byte);
    return true;
  }
};

// Every cell of the road buffer the same.
inline void fill_road(uint8_t cell) { std::memset(road_buffer, cell, sizeof road_buffer); }

// Installs a headless back end (once per process) and the game's tick and key
// handlers, with the whole program state reset.
inline void use_virtual_clock() {
  static platform::Backend* backend = [] {
    static platform::Options options;
    return platform::make_headless_backend(options);
  }();
  platform::set_backend(backend);
  reset_program_state();
  platform::install_tick_handler(timer_handler);
  platform::install_key_handler(keyboard_handler);
}

// Feeds scan-code bytes to the keyboard handler as the keyboard would.
inline void press(uint8_t code) { platform::deliver_key(code); }
inline void release(uint8_t code) { platform::deliver_key(static_cast<uint8_t>(code | 0x80)); }

}  // namespace test_support
