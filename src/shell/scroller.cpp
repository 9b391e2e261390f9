// The bottom-line text scroller of the credits and title screens, and the
// cell eraser that text drawing uses.
#include "gfx/draw.h"
#include "shell/shell.h"

namespace {
constexpr int16_t SCROLL_LINE_Y = 192;
constexpr int16_t SCREEN_WIDTH = 320;
constexpr int16_t STEP_PIXELS = 3;
// After 8 steps of 3 pixels the text has moved three characters.
constexpr int16_t CELL_SHIFT_LIMIT = -24;
constexpr int16_t CHARACTERS_PER_SHIFT = 3;
}  // namespace

void blank_cell(int16_t x, int16_t y) {
  set_color(0);
  if (x < 0) return;
  draw_glyph(x, y, 12, 1);
}

void scroll_text_step(TextScroller& scroller, const char* text, int16_t last_index, int scheme) {
  int16_t i = scroller.scroll_first;
  for (int16_t x = scroller.scroll_offset; x < SCREEN_WIDTH; x = static_cast<int16_t>(x + 8)) {
    blank_cell(x, SCROLL_LINE_Y);
    // The leftmost cell is blanked after every character, so the line
    // always starts with 8 black pixels and characters vanish at pixel 8.
    draw_glyph(0, SCROLL_LINE_Y, 12, 1);
    if (i >= 0 && i <= last_index) draw_char(x, SCROLL_LINE_Y, static_cast<uint8_t>(text[i]), scheme);
    i = static_cast<int16_t>(i + 1);
  }
  scroller.scroll_offset = static_cast<int16_t>(scroller.scroll_offset - STEP_PIXELS);
  if (scroller.scroll_offset <= CELL_SHIFT_LIMIT) {
    scroller.scroll_offset = 0;
    scroller.scroll_first = static_cast<int16_t>(scroller.scroll_first + CHARACTERS_PER_SHIFT);
    if (scroller.scroll_first > last_index) scroller.scroll_first = SCROLL_START_INDEX;
  }
}
