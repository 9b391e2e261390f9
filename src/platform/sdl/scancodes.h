// SDL key positions to PC keyboard scan codes (set 1): the make code, and
// whether the key sends an E0 prefix (grey cursor and paging keys).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

struct PcScanCode {
  uint8_t code;  // 0: the key has no PC scan code
  bool extended;
};

PcScanCode pc_scan_code(SDL_Scancode sc);

}  // namespace platform
