#include "platform/window/vision_palette.h"

#include "platform/backend.h"

namespace platform {
namespace {

// Colours 12..15 are no slab's and stay the game's. The others keep their
// names' look as far as they can: the slabs differ by a colour difference
// of at least 15 (CIEDE2000) under the matching simulation of that colour
// vision, and the dashboard's lit jump bars stay apart from the unlit ones.
// clang-format off
constexpr uint32_t PALETTES[PALETTE_COUNT][16] = {
    {},
    // deuteranopia
    {0x000000, 0x39fca2, 0xff55ff, 0x5555ff, 0xaa0083, 0xae5700, 0x870000, 0xd16673,
     0xffffff, 0x0000aa, 0xffff4b, 0x3bc618, 0x55ffff, 0xaaaaaa, 0x00aaaa, 0x555555},
    // protanopia
    {0x000000, 0x62da94, 0xff8bff, 0x5655fd, 0xa94f83, 0xab5503, 0x900100, 0xff6062,
     0xffffff, 0x0000aa, 0xffff55, 0x00aa00, 0x55ffff, 0xaaaaaa, 0x00aaaa, 0x555555},
    // tritanopia
    {0x000000, 0x54ff55, 0xff55ff, 0x5555ff, 0xaa00aa, 0x9c744b, 0xaa0000, 0xff4f51,
     0xe8fbff, 0x0000aa, 0xffff55, 0x00aa00, 0x55ffff, 0xaaaaaa, 0x00aaaa, 0x555555},
};
// clang-format on
constexpr const char* NAMES[PALETTE_COUNT] = {"game", "deuteranopia", "protanopia", "tritanopia"};

}  // namespace

const uint32_t* vision_palette(int palette) {
  return palette > PALETTE_GAME && palette < PALETTE_COUNT ? PALETTES[palette] : nullptr;
}

const char* vision_palette_name(int palette) {
  return palette >= 0 && palette < PALETTE_COUNT ? NAMES[palette] : NAMES[PALETTE_GAME];
}

void shown_picture(int palette, uint32_t* out, uint8_t* indexed) {
  const DisplaySource& source = display_source();
  const uint32_t* colours = vision_palette(palette);
  if (colours == nullptr || source.read_indexed == nullptr) {
    source.read_rgba(out);
    return;
  }
  source.read_indexed(indexed);
  for (int i = 0; i < 320 * 200; ++i) out[i] = 0xff000000u | colours[indexed[i] & 15];
}

}  // namespace platform
