// The display adapter of our own: four planes of video memory holding the two
// display pages and the staging page, the registers the game writes (Map
// Mask, Set/Reset, Enable Set/Reset, Bit Mask, Read Map Select), the plane
// latches, the shown page and the 16 palette registers.
//
// Everything above draws through the adapter's write behaviours: colour
// writes through Set/Reset and Bit Mask, latched copies, plane writes.
#pragma once

#include <cstdint>
#include <cstring>

constexpr int PLANES = 4;
constexpr int PLANE_BYTES = 0x8000;  // the 128 KB adapter: 32 KB per plane
// The CPU sees a 64 KB window of each plane, so any 16-bit offset is a place
// in memory (beyond the adapter's 32 KB it is simply unused).
constexpr int WINDOW_BYTES = 0x10000;
constexpr int BYTES_PER_LINE = 40;
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int PAGE_BYTES = 8000;  // per plane

constexpr uint16_t PAGE_0 = 0x0000;
constexpr uint16_t PAGE_1 = 0x2000;
constexpr uint16_t STAGING_PAGE = 0x4000;
constexpr uint16_t page_base(int display_page) { return display_page ? PAGE_1 : PAGE_0; }

// The four planes are kept interleaved: byte k of mem[offset] is the byte of
// plane k at that offset, so one 32-bit word holds eight pixels in full.
struct VideoAdapter {
  uint32_t mem[WINDOW_BYTES];
  uint8_t latch[PLANES];
  uint8_t map_mask;          // sequencer 2
  uint8_t set_reset;         // graphics controller 0
  uint8_t enable_set_reset;  // graphics controller 1
  uint8_t read_map;          // graphics controller 4
  uint8_t bit_mask;          // graphics controller 8
  uint8_t display_page;      // 0 or 1
  uint8_t palette[16];       // palette registers
};
extern VideoAdapter vga;

inline uint8_t plane_byte(int k, uint16_t offset) { return static_cast<uint8_t>(vga.mem[offset] >> (8 * k)); }
inline void set_plane_byte(int k, uint16_t offset, uint8_t value) {
  vga.mem[offset] = (vga.mem[offset] & ~(0xFFu << (8 * k))) | (uint32_t{value} << (8 * k));
}
// A colour as the four plane bytes of eight pixels of that colour.
constexpr uint32_t colour_word(uint8_t colour) {
  return ((colour & 1) ? 0x000000FFu : 0) | ((colour & 2) ? 0x0000FF00u : 0) | ((colour & 4) ? 0x00FF0000u : 0) |
         ((colour & 8) ? 0xFF000000u : 0);
}
constexpr uint32_t mask_word(uint8_t mask) { return mask * 0x01010101u; }

// The general write mode 0 path (Data Rotate 00h): a CPU read loads the
// latches and returns the plane chosen by Read Map Select; a CPU write puts,
// in every plane enabled by Map Mask, the Set/Reset bit (where Enable
// Set/Reset has the plane) or the CPU byte where Bit Mask is 1, and the
// latched bits where it is 0.
inline uint8_t vga_read(uint16_t offset) {
  for (int k = 0; k < PLANES; ++k) vga.latch[k] = plane_byte(k, offset);
  return vga.latch[vga.read_map & 3];
}
inline void vga_write(uint16_t offset, uint8_t value) {
  for (int k = 0; k < PLANES; ++k) {
    if (!(vga.map_mask & (1 << k))) continue;
    uint8_t data = value;
    if (vga.enable_set_reset & (1 << k)) data = (vga.set_reset & (1 << k)) ? 0xFF : 0x00;
    set_plane_byte(k, offset, static_cast<uint8_t>((data & vga.bit_mask) | (vga.latch[k] & ~vga.bit_mask)));
  }
}

// The two behaviours the drawing code uses all the time, each the exact
// result of the register path above with the adapter in its drawing set-up
// (Map Mask 0Fh, Enable Set/Reset 0Fh): a colour write through `mask` (read,
// then write), and a latched copy of `count` bytes in all planes.
inline void colour_write_word(uint16_t offset, uint8_t mask, uint32_t colour) {
  const uint32_t m = mask_word(mask);
  vga.mem[offset] = (vga.mem[offset] & ~m) | (colour & m);
}
inline void colour_write(uint16_t offset, uint8_t mask, uint8_t colour) {
  colour_write_word(offset, mask, colour_word(colour));
}
inline void colour_fill_word(uint16_t offset, int count, uint32_t colour) {
  uint32_t* p = &vga.mem[offset];
  for (int i = 0; i < count; ++i) p[i] = colour;
}
inline void colour_fill(uint16_t offset, int count, uint8_t colour) {
  colour_fill_word(offset, count, colour_word(colour));
}
inline void latched_copy(uint16_t to, uint16_t from, int count) {
  std::memmove(&vga.mem[to], &vga.mem[from], sizeof(uint32_t) * count);
}
inline uint8_t pixel_colour(uint16_t page, int x, int y) {
  const uint32_t w = vga.mem[static_cast<uint16_t>(page + y * BYTES_PER_LINE + (x >> 3))] >> (7 - (x & 7));
  return static_cast<uint8_t>((w & 1) | ((w >> 7) & 2) | ((w >> 14) & 4) | ((w >> 21) & 8));
}

// BIOS services of the adapter.
void bios_set_mode_0d();                                 // clears memory, default palette, page 0
void bios_set_palette_register(int reg, uint8_t value);  // AX=1000h
void bios_show_page(int page);                           // AH=05h

// A palette register value as RGB under the 200-line mode's colour rules.
uint32_t palette_value_rgb(uint8_t value);
// The shown page as colour numbers and as 0xAARRGGBB pixels (320x200).
void shown_page_indexed(uint8_t* out);
void shown_page_rgba(uint32_t* out);
