// The line a watched replay shows over the picture ("REPLAY X8"): drawn into
// the back end's copy of the shown page (the window's, the page's), never
// into the game's video memory, so shots and traces stay as the game made them.
#pragma once

#include <cstdint>

namespace platform {

// Draws `text` (upper-case letters, digits, space, '/', ':', '.', '-', '+')
// in a small box in the bottom right corner of a 320x200 picture of
// 0xAARRGGBB pixels, in yellow as the game's own texts unless told; `row` 1
// stands just above the line of row 0.
constexpr uint32_t WATCH_LINE_INK = 0xffffff55;
void draw_watch_line(uint32_t* pixels, const char* text, uint32_t ink = WATCH_LINE_INK, int row = 0);

}  // namespace platform
