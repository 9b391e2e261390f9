// The seam's own namespace.
#pragma once

namespace platform {

void idle();

}  // namespace platform
