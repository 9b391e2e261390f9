// A small PNG coder for the shown page: 8-bit indexed colour, one palette
// entry per colour number, so a pixel's index is the game's colour number.
// The files themselves are written and read by platform/png_file.h.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// pixels: width*height colour numbers; palette: `colours` entries 0x00RRGGBB.
// Each coder replaces *file with the PNG file's bytes; false when the pixels
// could not be packed.
bool indexed_png(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colours,
                 std::vector<uint8_t>* file);
// pixels: width*height 0xAARRGGBB (tools and previews).
bool rgb_png(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* file);
// pixels: width*height 0xAARRGGBB with their alpha (the icons).
bool rgba_png(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* file);
// Reads back the pixels of a PNG file that indexed_png made (stored deflate
// blocks only); false for anything else.
bool decode_indexed_png(const std::vector<uint8_t>& file, uint8_t* pixels, int width, int height);

}  // namespace platform
