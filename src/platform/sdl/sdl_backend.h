// The window back end on SDL2.
#pragma once

#include "platform/backend.h"
#include "platform/options.h"

namespace platform {

// nullptr (with a message on standard error and the exit code in
// *exit_code: 1 when there is no display, 2 for other failures) when the
// window cannot be opened.
Backend* make_sdl_backend(const Options& options, int* exit_code);

}  // namespace platform
