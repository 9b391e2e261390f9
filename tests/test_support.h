// Helpers for in-process tests: the game's handlers on the headless back
// end's virtual clock, so waits and pacing run in virtual time.
#pragma once

#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace test_support {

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
