// Notice of a lost X server for the window back end.
#pragma once

#include <SDL.h>

namespace platform {

// When the window lives on an X server, arranges that a broken connection
// calls `lost` (on the thread that found it) and returns to the caller,
// instead of the X library ending the process. False when the window is not
// on X or the library cannot be asked.
bool watch_x_server(SDL_Window* window, void (*lost)());

}  // namespace platform
