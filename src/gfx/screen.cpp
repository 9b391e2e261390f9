// The graphics mode and the game's colours; the mode changes of the quit path.
#include "gfx/screen.h"

#include "data/font.h"
#include "gfx/draw.h"
#include "gfx/video.h"
#include "platform/platform.h"

namespace {
// Sets up mode 0Dh with the game's sixteen colours and hands the platform the callbacks through
// which it reads pages, colours and glyphs.
uint32_t palette_rgb(int n) { return palette_value_rgb(vga.palette[n & 15]); }
bool glyph_rows(uint8_t ch, uint8_t rows[8]) {
  int glyph = glyph_of_char(ch);
  // A code without a glyph leaves rows untouched.
  if (glyph < 0) return false;
  for (int r = 0; r < 8; ++r) rows[r] = FONT[glyph][r];
  return true;
}
}  // namespace

void set_video_mode_and_palette() {
  platform::set_display_source(platform::DisplaySource{shown_page_indexed, shown_page_rgba, palette_rgb, glyph_rows});
  bios_set_mode_0d();
  vga.enable_set_reset = 0x0F;
  vga.set_reset = 10;
  // A BIOS mode set loads default colours, so the game's own go in after it.
  for (int reg = 0; reg < 16; ++reg) bios_set_palette_register(reg, PALETTE_REGS[reg]);
}

void set_graphics_mode() { bios_set_mode_0d(); }

void set_text_mode() { platform::set_text_mode(true); }
