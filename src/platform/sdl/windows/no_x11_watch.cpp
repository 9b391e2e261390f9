// Windows has no X server to lose: the window's end comes as SDL_QUIT.
#include "platform/sdl/x11_watch.h"

namespace platform {

bool watch_x_server(SDL_Window*, void (*)()) { return false; }

}  // namespace platform
