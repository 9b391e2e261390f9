// The headless back end: no window, no audio device, a virtual clock that
// advances one tick per idle(). Key bytes come from a keys script, shots and
// the audio recording are written in virtual time.
#pragma once

#include "platform/backend.h"
#include "platform/options.h"

namespace platform {

// Creates the headless back end for these options; false (with a message on
// standard error) when the keys script cannot be read.
Backend* make_headless_backend(const Options& options);

}  // namespace platform
