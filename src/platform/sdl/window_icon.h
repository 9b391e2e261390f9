// The window's icon, painted at build time from the game's own art by
// tools/make_icons.cpp (which also writes the desktop's icon files).
#pragma once

#include <cstdint>

namespace platform {

constexpr int WINDOW_ICON_SIZE = 64;
// WINDOW_ICON_SIZE squared pixels, 0xAARRGGBB, row by row.
extern const uint32_t WINDOW_ICON_RGBA[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE];

}  // namespace platform
