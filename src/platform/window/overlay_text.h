// Text the back ends lay over their copy of the shown page (the pause
// notice, the options screen), in the game's own font on a dark veil:
// never in the game's video memory, so shots and traces stay as the game
// made them.
#pragma once

#include <cstdint>

namespace platform {

using GlyphFn = bool (*)(uint8_t ch, uint8_t rows[8]);

constexpr int OVERLAY_W = 320, OVERLAY_H = 200;
constexpr uint32_t OVERLAY_WHITE = 0xffffffffu;
constexpr uint32_t OVERLAY_YELLOW = 0xffffff55u;
constexpr uint32_t OVERLAY_GREY = 0xffaaaaaau;

// The rectangle darkened to a quarter, or filled with `fill` (not 0).
void overlay_veil(uint32_t* pixels, int x, int y, int w, int h, uint32_t fill = 0);
// `text` in 8x8 cells from (x, y), clipped to the picture.
void overlay_text(uint32_t* pixels, int x, int y, const char* text, uint32_t ink, GlyphFn glyph);

// While a run is paused: "Paused - press a key" on a veil across the
// middle of the view, under the game's own "Pausing".
constexpr const char* PAUSE_NOTICE = "Paused - press a key";
void draw_pause_notice(uint32_t* pixels, GlyphFn glyph);

}  // namespace platform
