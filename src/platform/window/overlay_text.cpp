/*
 * Paints rectangles and 8x8 text straight into a 320x200 array of 32-bit pixels, clipping both to
 * its edges. Glyph shapes come from the caller's GlyphFn first and from a small table here when
 * that has none. Painting is immediate and in call order, so a veil must come before the text on
 * it, as in the pause notice.
 */
#include "platform/window/overlay_text.h"

#include <cstring>

namespace platform {

void overlay_veil(uint32_t* pixels, int x, int y, int w, int h, uint32_t fill) {
  for (int py = y < 0 ? 0 : y; py < y + h && py < OVERLAY_H; ++py)
    for (int px = x < 0 ? 0 : x; px < x + w && px < OVERLAY_W; ++px) {
      uint32_t& p = pixels[py * OVERLAY_W + px];
      // The shift quarters all channels at once, and the mask removes the bits that slid in from
      // the channel above: 0xff80c0ff becomes 0xff20303f. Alpha is set back to opaque.
      p = fill != 0 ? fill : 0xff000000u | ((p >> 2) & 0x3f3f3fu);
    }
}

namespace {

// Signs the game's font has no glyph for, which paths, times and the
// screens' markers need, drawn in its weight.
struct ExtraGlyph {
  char ch;
  uint8_t rows[8];
};
constexpr ExtraGlyph EXTRA_GLYPHS[] = {
    {':', {0x00, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x00}},  {'/', {0x06, 0x0e, 0x1c, 0x38, 0x70, 0xe0, 0xc0, 0x00}},
    {'\\', {0xc0, 0xe0, 0x70, 0x38, 0x1c, 0x0e, 0x06, 0x00}}, {'(', {0x0c, 0x18, 0x30, 0x30, 0x30, 0x18, 0x0c, 0x00}},
    {')', {0x30, 0x18, 0x0c, 0x0c, 0x0c, 0x18, 0x30, 0x00}},  {'"', {0x66, 0x66, 0x44, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xfe}},  {'>', {0x60, 0x30, 0x18, 0x0c, 0x18, 0x30, 0x60, 0x00}},
    {'<', {0x06, 0x0c, 0x18, 0x30, 0x18, 0x0c, 0x06, 0x00}},  {'=', {0x00, 0x7e, 0x7e, 0x00, 0x7e, 0x7e, 0x00, 0x00}},
    {'+', {0x00, 0x18, 0x18, 0x7e, 0x7e, 0x18, 0x18, 0x00}},  {'[', {0x3c, 0x30, 0x30, 0x30, 0x30, 0x30, 0x3c, 0x00}},
    {']', {0x3c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x3c, 0x00}},  {'~', {0x00, 0x00, 0x76, 0xfe, 0xdc, 0x00, 0x00, 0x00}},
};

bool extra_glyph(uint8_t ch, uint8_t rows[8]) {
  for (const ExtraGlyph& g : EXTRA_GLYPHS)
    if (static_cast<uint8_t>(g.ch) == ch) {
      std::memcpy(rows, g.rows, 8);
      return true;
    }
  return false;
}

}  // namespace

void overlay_text(uint32_t* pixels, int x, int y, const char* text, uint32_t ink, GlyphFn glyph) {
  if (glyph == nullptr) return;
  for (int i = 0; text[i] != '\0'; ++i) {
    uint8_t rows[8] = {};
    // A character neither source knows is skipped but still takes up its cell, because x is worked
    // out from `i`; the rest of the line stays aligned.
    if (!glyph(static_cast<uint8_t>(text[i]), rows) && !extra_glyph(static_cast<uint8_t>(text[i]), rows)) continue;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const int px = x + 8 * i + c, py = y + r;
        // Bit 7 is the leftmost pixel of a row.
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
  // The 20 characters are 160 wide and start at x 80, so the veil runs from 74 to 246 with five
  // rows above and below the text.
  overlay_veil(pixels, x - 6, Y - 5, w + 12, 18);
  overlay_text(pixels, x, Y, PAUSE_NOTICE, OVERLAY_WHITE, glyph);
}

}  // namespace platform
