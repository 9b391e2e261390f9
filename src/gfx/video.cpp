// The adapter's memory, its BIOS services and the picture the monitor shows.
#include "gfx/video.h"

#include <array>

#include "platform/platform.h"

VideoAdapter vga;

namespace {

// Bit k of the colour of each of the 8 pixels of a byte, one pixel per byte of
// a 64-bit word (leftmost pixel in the lowest byte), for plane byte b.
constexpr std::array<uint64_t, 256> make_spread() {
  std::array<uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
      if (b & (0x80 >> i)) v |= uint64_t{1} << (8 * i);
    t[b] = v;
  }
  return t;
}
constexpr std::array<uint64_t, 256> SPREAD = make_spread();

template <typename Pixel, typename Convert>
void convert_shown_page(Pixel* out, Convert convert) {
  const uint16_t base = page_base(vga.display_page);
  const uint8_t* p0 = &vga.plane[0][base];
  const uint8_t* p1 = &vga.plane[1][base];
  const uint8_t* p2 = &vga.plane[2][base];
  const uint8_t* p3 = &vga.plane[3][base];
  for (int i = 0; i < PAGE_BYTES; ++i) {
    const uint64_t colours = SPREAD[p0[i]] | SPREAD[p1[i]] << 1 | SPREAD[p2[i]] << 2 | SPREAD[p3[i]] << 3;
    for (int j = 0; j < 8; ++j) out[j] = convert(static_cast<uint8_t>(colours >> (8 * j)));
    out += 8;
  }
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
  std::memset(vga.plane, 0, sizeof vga.plane);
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
  convert_shown_page(out, [](uint8_t c) { return c; });
}

void shown_page_rgba(uint32_t* out) {
  uint32_t rgba[16];
  for (int n = 0; n < 16; ++n) rgba[n] = 0xFF000000u | palette_value_rgb(vga.palette[n]);
  convert_shown_page(out, [&rgba](uint8_t c) { return rgba[c]; });
}
