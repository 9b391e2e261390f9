#include "platform/sdl/alsa_quiet.h"

#include <dlfcn.h>

namespace platform {
namespace {

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The sound library SDL's ALSA driver loads reports every failed probe on
// standard error itself, eight lines on a machine without a sound card,
// before SDL can say anything. Its error handler is set to one that says
// nothing, in the same library SDL will use; the game's own notice (with
// SDL's reason) stays. The library stays loaded, so the handler holds.
void quiet_alsa_probe() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  using SetErrorHandler = int (*)(decltype(&say_nothing));
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&say_nothing);
}

}  // namespace platform
