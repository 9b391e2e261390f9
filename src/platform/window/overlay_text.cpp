#include "platform/window/overlay_text.h"

#include <cstring>

namespace platform {

void overlay_veil(uint32_t* pixels, int x, int y, int w, int h, uint32_t fill) {
  for (int py = y < 0 ? 0 : y; py < y + h && py < OVERLAY_H; ++py)
    for (int px = x < 0 ? 0 : x; px < x + w && px < OVERLAY_W; ++px) {
      uint32_t& p = pixels[py * OVERLAY_W + px];
      p = fill != 0 ? fill : 0xff000000u | ((p >> 2) & 0x3f3f3fu);
    }
}

void overlay_text(uint32_t* pixels, int x, int y, const char* text, uint32_t ink, GlyphFn glyph) {
  if (glyph == nullptr) return;
  for (int i = 0; text[i] != '\0'; ++i) {
    uint8_t rows[8] = {};
    if (!glyph(static_cast<uint8_t>(text[i]), rows)) continue;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const int px = x + 8 * i + c, py = y + r;
        if ((rows[r] & (0x80 >> c)) != 0 && px >= 0 && px < OVERLAY_W && py >= 0 && py < OVERLAY_H)
          pixels[py * OVERLAY_W + px] = ink;
      }
  }
}

void draw_pause_notice(uint32_t* pixels, GlyphFn glyph) {
  // Below "Pausing" (line 65), which stays as the game drew it.
  constexpr int Y = 84;
  const int w = 8 * static_cast<int>(std::strlen(PAUSE_NOTICE));
  const int x = (OVERLAY_W - w) / 2;
  overlay_veil(pixels, x - 6, Y - 5, w + 12, 18);
  overlay_text(pixels, x, Y, PAUSE_NOTICE, OVERLAY_WHITE, glyph);
}

}  // namespace platform
