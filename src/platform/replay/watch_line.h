// The line a watched replay shows over the picture ("REPLAY X8"): drawn into
// the back end's copy of the shown page (the window's, the page's), never
// into the game's video memory, so shots and traces stay as the game made them.
#pragma once

#include <cstdint>

namespace platform {

// Draws `text` (upper-case letters, digits, space, '/', ':', '.', '-') in a
// small box in the bottom right corner of a 320x200 picture of 0xAARRGGBB pixels.
void draw_watch_line(uint32_t* pixels, const char* text);

}  // namespace platform
