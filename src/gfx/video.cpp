// The adapter's memory, its BIOS services and the picture the monitor shows.
#include "gfx/video.h"

#include <array>

#include "platform/platform.h"

VideoAdapter vga;

namespace {

// The eight pixels of a plane byte as nibbles, leftmost pixel lowest: bit k
// of each pixel's colour once the four planes are shifted into place.
constexpr std::array<uint32_t, 256> make_spread() {
  std::array<uint32_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    uint32_t v = 0;
    for (int i = 0; i < 8; ++i)
      if (b & (0x80 >> i)) v |= 1u << (4 * i);
    t[b] = v;
  }
  return t;
}
constexpr std::array<uint32_t, 256> SPREAD = make_spread();

inline uint32_t pixel_nibbles(uint32_t w) {
  return SPREAD[w & 0xFF] | SPREAD[(w >> 8) & 0xFF] << 1 | SPREAD[(w >> 16) & 0xFF] << 2 | SPREAD[w >> 24] << 3;
}

}  // namespace

// On the 200-line monitor bits 0, 1, 2 of a palette value are blue, green and
// red at two thirds and bit 4 adds a third to all three; colour 6 (red and
// green without intensity) shows as brown, with green at a third.
uint32_t palette_value_rgb(uint8_t value) {
  const uint32_t i = (value & 0x10) ? 0x55 : 0x00;
  const uint32_t r = ((value & 4) ? 0xAA : 0) + i;
  uint32_t g = ((value & 2) ? 0xAA : 0) + i;
  const uint32_t b = ((value & 1) ? 0xAA : 0) + i;
  if ((value & 0x17) == 0x06) g = 0x55;
  return r << 16 | g << 8 | b;
}

void bios_set_mode_0d() {
  std::memset(vga.mem, 0, sizeof vga.mem);
  for (int n = 0; n < 16; ++n) vga.palette[n] = static_cast<uint8_t>(n < 8 ? n : 0x10 + (n - 8));
  vga.map_mask = 0x0F;
  vga.set_reset = 0;
  vga.enable_set_reset = 0;
  vga.read_map = 0;
  vga.bit_mask = 0xFF;
  vga.display_page = 0;
  platform::video_changed();
}

void bios_set_palette_register(int reg, uint8_t value) {
  vga.palette[reg & 15] = value;
  platform::video_changed();
}

void bios_show_page(int page) {
  vga.display_page = static_cast<uint8_t>(page & 1);
  platform::video_changed();
}

void shown_page_indexed(uint8_t* out) {
  const uint32_t* page = &vga.mem[page_base(vga.display_page)];
  for (int i = 0; i < PAGE_BYTES; ++i, out += 8) {
    const uint32_t c = pixel_nibbles(page[i]);
    for (int j = 0; j < 8; ++j) out[j] = static_cast<uint8_t>((c >> (4 * j)) & 15);
  }
}

// Two pixels at a time: a table from a pair of colour numbers to two RGBA
// words, so each plane word costs four lookups.
void shown_page_rgba(uint32_t* out) {
  uint32_t rgba[16];
  for (int n = 0; n < 16; ++n) rgba[n] = 0xFF000000u | palette_value_rgb(vga.palette[n]);
  uint64_t pair[256];
  for (int p = 0; p < 256; ++p) pair[p] = uint64_t{rgba[p & 15]} | uint64_t{rgba[p >> 4]} << 32;
  const uint32_t* page = &vga.mem[page_base(vga.display_page)];
  for (int i = 0; i < PAGE_BYTES; ++i, out += 8) {
    const uint32_t c = pixel_nibbles(page[i]);
    const uint64_t two[4] = {pair[c & 0xFF], pair[(c >> 8) & 0xFF], pair[(c >> 16) & 0xFF], pair[c >> 24]};
    std::memcpy(out, two, sizeof two);
  }
}
