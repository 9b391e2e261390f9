// Kept apart from the rest of the window back end: the window-system header
// brings in the X library's declarations and macros.
#include "platform/sdl/x11_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>

namespace platform {
namespace {

void (*g_lost)() = nullptr;

// Called by the X library in place of ending the process. Returning leaves the
// connection marked broken, so that later calls on it return at once.
void on_connection_broken(Display*, void*) {
  if (g_lost != nullptr) g_lost();
}

// The library's own handler ends the process itself; this one only tells.
int on_io_error(Display*) {
  static bool told = false;
  if (!told) std::fputs("voidway: the connection to the X server is lost; quitting\n", stderr);
  told = true;
  return 0;
}

}  // namespace

bool watch_x_server(SDL_Window* window, void (*lost)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  // Looked up in the X library SDL already uses, rather than linked: older
  // libraries without it simply keep their own ending.
  using ExitHandler = void (*)(Display*, void*);
  using SetExitHandler = void (*)(Display*, ExitHandler, void*);
  using IoHandler = int (*)(Display*);
  using SetIoHandler = IoHandler (*)(IoHandler);
  auto set_exit_handler = reinterpret_cast<SetExitHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
  auto set_io_handler = reinterpret_cast<SetIoHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
  if (set_exit_handler == nullptr || set_io_handler == nullptr) return false;
  g_lost = lost;
  set_io_handler(on_io_error);
  set_exit_handler(info.info.x11.display, on_connection_broken, nullptr);
  return true;
#else
  (void)window;
  (void)lost;
  return false;
#endif
}

}  // namespace platform
