// A build with the headless harness only (no SDL, or the harness under Node).
#include <cstdio>

#include "platform/window.h"

namespace platform {

Backend* make_window_backend(const Options&, int* exit_code) {
  *exit_code = 2;
  std::fputs("voidway: built without a window back end; use --headless\n", stderr);
  return nullptr;
}

}  // namespace platform
