// The headless back end: no window, no audio device, a virtual clock that
// advances one tick per idle(). Key bytes come from a keys script, shots and
// the audio recording are written in virtual time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/config.h"

namespace platform {

struct KeyEvent {
  uint32_t tick;
  uint8_t byte;
};

// One line of a keys script: true when it is blank, a '#' comment, or
// "TICK BYTE [BYTE ...]" with TICK at least *last_tick (which then becomes
// TICK); its bytes are appended to `events`. Digits only: no signs, spaces
// or prefixes inside a number.
bool parse_keys_line(const char* line, uint32_t* last_tick, std::vector<KeyEvent>* events);

// Reads a whole keys script of such lines into `events`: false, with one
// line on standard error, when it cannot be read, is a folder, holds a zero
// byte, or has a line of any other form.
bool read_keys_script(const char* path, std::vector<KeyEvent>* events);

// Creates the headless back end for these options; false (with a message on
// standard error) when the keys script cannot be read.
Backend* make_headless_backend(const Options& options);

}  // namespace platform
