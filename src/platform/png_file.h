// PNG pictures as files: the shown page for shots and screenshots, the
// tools' previews and the icons, written whole or not at all (a full disk
// leaves no cut-off picture, and a picture that was there stays as it was).
#pragma once

#include <cstdint>

namespace platform {

// pixels: width*height colour numbers; palette: `colours` entries 0x00RRGGBB.
// With `error`: the reason it failed (an error number or a FILE_ code).
bool write_indexed_png(const char* path, const uint8_t* pixels, int width, int height, const uint32_t* palette,
                       int colours, int* error = nullptr);
// pixels: width*height 0xAARRGGBB (tools and previews).
bool write_rgb_png(const char* path, const uint32_t* pixels, int width, int height);
// pixels: width*height 0xAARRGGBB with their alpha (the icons).
bool write_rgba_png(const char* path, const uint32_t* pixels, int width, int height);
// Reads back a PNG written by write_indexed_png (stored deflate blocks only);
// false for anything else. Used by the golden-image comparisons.
bool read_indexed_png(const char* path, uint8_t* pixels, int width, int height);

}  // namespace platform
