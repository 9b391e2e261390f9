// The interactive back end the program was linked with: the SDL window, the
// page in a browser, or none in a build that only has the headless harness.
#pragma once

#include "platform/backend.h"
#include "platform/config.h"

namespace platform {

// nullptr (with a message on standard error and the exit code in
// *exit_code: 1 when there is no display, 2 for other failures) when it
// cannot start or the build has none.
Backend* make_window_backend(const Options& options, int* exit_code);

}  // namespace platform
