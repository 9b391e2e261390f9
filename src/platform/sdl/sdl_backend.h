// The window back end on SDL2.
#pragma once

#include "platform/backend.h"
#include "platform/options.h"

namespace platform {

// nullptr (with a message on standard error) when SDL cannot start.
Backend* make_sdl_backend(const Options& options);

}  // namespace platform
