// Windows has no ALSA: SDL's own drivers there say nothing on their own.
#include "platform/sdl/alsa_quiet.h"

namespace platform {

void quiet_alsa_probe() {}

}  // namespace platform
