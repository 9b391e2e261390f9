// The page back end: the game in a browser tab, drawn into a canvas, heard
// through Web Audio, played with the keyboard, a gamepad or the mouse.
#pragma once

#include "platform/backend.h"
#include "platform/options.h"

namespace platform {

Backend* make_web_backend(const Options& options);

}  // namespace platform
