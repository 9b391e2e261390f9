// The drawing primitives of the shell, the captions and the dashboard. Each
// draws on display pages 0 and 1, so a page flip never hides it.
#include "gfx/draw.h"

#include "data/font.h"
#include "data/pictures.h"
#include "gfx/line_steps.h"
#include "gfx/video.h"
#include "platform/platform.h"

// Turns glyphs, lines, pixels and pictures into writes to video memory, repeated at the same
// offset on both display pages. Lines and pixels take their colour from draw_state, so set_color
// comes first, while glyphs take a colour for each of their eight rows from TEXT_SCHEMES. Pictures
// go in as raw bytes, plane by plane, under other register settings, which show_picture puts back
// before it returns. The staging page keeps a background from which restore_cell wipes out a drawn
// cell.
DrawState draw_state;

namespace {

void colour_write_both(uint16_t offset, uint8_t mask, uint8_t colour) {
  colour_write(static_cast<uint16_t>(PAGE_0 + offset), mask, colour);
  colour_write(static_cast<uint16_t>(PAGE_1 + offset), mask, colour);
}

// The byte column is x / 8 and the leftmost pixel is the top bit: x 118 gives column 14 and mask
// 0x02. Both coordinates must be on the screen, as an x past the right edge lands on the next
// line.
void plot_both(int16_t x, int16_t y) {
  colour_write_both(static_cast<uint16_t>(y * BYTES_PER_LINE + (x >> 3)), static_cast<uint8_t>(0x80 >> (x & 7)),
                    draw_state.colour);
}

// Raw CPU bytes into one plane of a page (Enable Set/Reset 00h, Bit Mask FFh).
void write_plane_bytes(int k, uint16_t to, const uint8_t* bytes, int count) {
  vga.map_mask = static_cast<uint8_t>(1 << k);
  for (int i = 0; i < count; ++i) {
    vga_read(static_cast<uint16_t>(to + i));
    vga_write(static_cast<uint16_t>(to + i), bytes[i]);
  }
}

void write_picture(const PlanarPicture& picture, uint16_t to) {
  // The planes are stored one after another, so plane k starts k * bytes into the data.
  const int bytes = picture.lines * BYTES_PER_LINE;
  for (int k = 0; k < PLANES; ++k) write_plane_bytes(k, to, picture.planes + k * bytes, bytes);
}

}  // namespace

// The numbers follow the order of FONT: 'C' is 15, 'c' is 41 and '7' is 72. A space has no glyph
// and gives -1, which draw_char skips while draw_text still moves on 8 pixels.
int glyph_of_char(uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') return 13 + (ch - 'A');
  if (ch >= 'a' && ch <= 'z') return 39 + (ch - 'a');
  if (ch >= '0' && ch <= '9') return 65 + (ch - '0');
  switch (ch) {
    case '.': return 75;
    case ',': return 76;
    case '!': return 77;
    case '*': return 78;
    case '&': return 79;
    case 0x18: return 80;
    case 0x19: return 81;
    case '%': return 82;
    case '\'': return 83;
    case '?': return 84;
    case '-': return 85;
    case '#': return 86;
    default: return -1;
  }
}

void set_color(int colour) { draw_state.colour = static_cast<uint8_t>(colour & 15); }

void draw_glyph(int16_t x, int16_t y, int glyph, int scheme) {
  // The byte column is taken unsigned, so any negative x lands far beyond
  // column 39 and the glyph is dropped whole, as at the right edge.
  const unsigned column = static_cast<uint16_t>(x) >> 3;
  const int shift = x & 7;
  for (int r = 0; r < 8; ++r) {
    const uint8_t bits = FONT[glyph][r];
    const uint8_t colour = TEXT_SCHEMES[scheme][r];
    const uint16_t line = static_cast<uint16_t>((y + r) * BYTES_PER_LINE);
    if (column < 40)
      colour_write_both(static_cast<uint16_t>(line + column), static_cast<uint8_t>(bits >> shift), colour);
    // A glyph off the byte grid spills into the next column: at x 13 the shift is 5, so a full row
    // 0xFF splits into 0x07 and 0xF8. In column 39 the spill is dropped, or it would show at the
    // left of the next line.
    if (column < 39 && shift != 0)
      colour_write_both(static_cast<uint16_t>(line + column + 1), static_cast<uint8_t>(bits << (8 - shift)), colour);
  }
  platform::video_changed();
}

void draw_char(int16_t x, int16_t y, uint8_t ch, int scheme) {
  if (x < 0) return;
  const int glyph = glyph_of_char(ch);
  if (glyph >= 0) draw_glyph(x, y, glyph, scheme);
}

void draw_text(int16_t x, int16_t y, const char* text, int scheme) {
  platform::text_shown(text);
  for (; *text; ++text, x = static_cast<int16_t>(x + 8)) draw_char(x, y, static_cast<uint8_t>(*text), scheme);
}

// Restores the whole byte column that holds x, so x 13 brings back pixels 8 to 15. A glyph drawn
// there also reaches into the next column, which needs a call of its own.
void restore_cell(int16_t x, int16_t y) {
  for (int line = y; line < y + 8; ++line) {
    const uint16_t offset = static_cast<uint16_t>(line * BYTES_PER_LINE + (x >> 3));
    latched_copy(static_cast<uint16_t>(PAGE_0 + offset), static_cast<uint16_t>(STAGING_PAGE + offset), 1);
    latched_copy(static_cast<uint16_t>(PAGE_1 + offset), static_cast<uint16_t>(STAGING_PAGE + offset), 1);
  }
  platform::video_changed();
}

void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  walk_line(x1, y1, x2, y2, [](int x, int y) {
    plot_both(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return true;
  });
  platform::video_changed();
}

void plot_pixel(int16_t x, int16_t y) {
  plot_both(x, y);
  platform::video_changed();
}

void show_picture(int id, int with_backdrop) {
  vga.enable_set_reset = 0x00;
  vga.bit_mask = 0xFF;
  const PlanarPicture& picture = PICTURES[id];
  constexpr uint16_t PANEL = 139 * BYTES_PER_LINE;
  if (id <= PIC_PLAY) {
    write_picture(picture, static_cast<uint16_t>(PAGE_0 + PANEL));
    write_picture(picture, static_cast<uint16_t>(PAGE_1 + PANEL));
  } else {
    write_picture(picture, STAGING_PAGE);
    // The title picture's bottom strip is kept black for the scroller.
    if (id == PIC_TITLE) colour_fill(STAGING_PAGE + 190 * BYTES_PER_LINE, 400, 0);
    // Copying waits until the strip is black on the staging page, so both display pages and later
    // restores agree.
    latched_copy(PAGE_1, STAGING_PAGE, PAGE_BYTES);
    latched_copy(PAGE_0, STAGING_PAGE, PAGE_BYTES);
  }
  if (id <= PIC_PLAY && with_backdrop) {
    write_picture(BACKDROP, STAGING_PAGE);
    const int bytes = BACKDROP.lines * BYTES_PER_LINE;
    latched_copy(PAGE_1, STAGING_PAGE, bytes);
    latched_copy(PAGE_0, STAGING_PAGE, bytes);
  }
  // Colour writes rely on these values; the plane writes above leave the map mask on a single
  // plane and set/reset switched off.
  vga.map_mask = 0x0F;
  vga.enable_set_reset = 0x0F;
  platform::video_changed();
}

void draw_road_number(int16_t x, int16_t y, int colour, int16_t road_no) {
  set_color(0);
  draw_glyph(x, y, 12, 1);
  draw_glyph(static_cast<int16_t>(x + 8), y, 12, 1);
  set_color(colour);
  // The remainder gives the units and the quotient the tens, so road 7 shows as 07.
  draw_char(static_cast<int16_t>(x + 8), y, static_cast<uint8_t>('0' + road_no % 10), 0);
  draw_char(x, y, static_cast<uint8_t>('0' + road_no / 10), 0);
}
