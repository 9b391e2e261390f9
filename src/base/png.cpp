/*
 * Builds PNG files in memory and reads the indexed kind back. The public encoders lay pixels out
 * as rows, each led by a filter byte, and pass them to encode_png, which packs them and frames the
 * parts with chunk. decode_indexed_png goes the other way: it gathers the packed data, unpacks it
 * and strips the filter bytes. All of it assumes 8 bits per channel or index and filter 0.
 */
#include "base/png.h"

#include <cstring>
#include <vector>

#include "base/deflate.h"

namespace platform {
namespace {

// PNG numbers are stored high byte first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

uint32_t get32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length, and the length counts the data alone.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uint32_t crc = crc32_of(out.data() + start, out.size() - start);
  put32(out, crc);
}

bool encode_png(int width, int height, uint8_t colour_type, const std::vector<uint8_t>& palette,
                const std::vector<uint8_t>& raw, std::vector<uint8_t>* file) {
  std::vector<uint8_t>& out = *file;
  out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  // Bit depth, colour type, then zeros for the standard compression and filter methods and for no
  // interlacing.
  ihdr.push_back(8);
  ihdr.push_back(colour_type);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  chunk(out, "IHDR", ihdr);
  // The palette has to come before the pixel data. True-colour images pass an empty one and get no
  // such chunk.
  if (!palette.empty()) chunk(out, "PLTE", palette);
  std::vector<uint8_t> packed;
  // On failure *file already holds the signature and the first chunks, so its contents are of use
  // only after true.
  if (!zlib_pack(raw.data(), raw.size(), &packed)) return false;
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return true;
}

}  // namespace

bool indexed_png(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colours,
                 std::vector<uint8_t>* file) {
  std::vector<uint8_t> pal;
  for (int i = 0; i < colours; ++i) {
    // The top byte is dropped: 0x00FF8000 becomes FF, 80, 00.
    pal.push_back(static_cast<uint8_t>(palette[i] >> 16));
    pal.push_back(static_cast<uint8_t>(palette[i] >> 8));
    pal.push_back(static_cast<uint8_t>(palette[i]));
  }
  std::vector<uint8_t> raw;
  // One extra byte per row for the filter: 4 by 3 pixels take 15 bytes.
  raw.reserve(static_cast<size_t>((width + 1) * height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels + y * width, pixels + (y + 1) * width);
  }
  return encode_png(width, height, 3, pal, raw, file);
}

namespace {

// Packs 0xAARRGGBB pixels as rows of R, G, B (and A when `alpha`), each row
// after its filter byte 0: PNG colour type 2, or 6 with alpha.
bool true_colour_png(const uint32_t* pixels, int width, int height, bool alpha, std::vector<uint8_t>* file) {
  const int channels = alpha ? 4 : 3;
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>((width * channels + 1) * height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[y * width + x];
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
      if (alpha) raw.push_back(static_cast<uint8_t>(p >> 24));
    }
  }
  return encode_png(width, height, alpha ? 6 : 2, {}, raw, file);
}

}  // namespace

bool rgb_png(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* file) {
  return true_colour_png(pixels, width, height, false, file);
}

bool rgba_png(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* file) {
  return true_colour_png(pixels, width, height, true, file);
}

// The caller states the size and `pixels` must have room for width * height bytes; a file of
// another size is refused. The result is colour numbers, as the palette is not read.
bool decode_indexed_png(const std::vector<uint8_t>& file, uint8_t* pixels, int width, int height) {
  if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return false;
  std::vector<uint8_t> idat;
  size_t pos = 8;
  bool header_ok = false;
  // Twelve bytes are a chunk's length, type and CRC, the least it can take up. Chunks of other
  // types are stepped over.
  while (pos + 12 <= file.size()) {
    uint32_t len = get32(&file[pos]);
    if (pos + 12 + len > file.size()) return false;
    const uint8_t* type = &file[pos + 4];
    const uint8_t* data = &file[pos + 8];
    if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13) {
      header_ok = get32(data) == uint32_t(width) && get32(data + 4) == uint32_t(height) && data[8] == 8 &&
                  data[9] == 3 && data[12] == 0;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // unpacking.
      idat.insert(idat.end(), data, data + len);
    }
    pos += 12 + len;
  }
  if (!header_ok) return false;
  // The size set here is what zlib_unpack requires the stream to yield exactly.
  std::vector<uint8_t> raw(static_cast<size_t>((width + 1) * height));
  if (!zlib_unpack(idat.data(), idat.size(), &raw)) return false;
  for (int y = 0; y < height; ++y) {
    if (raw[static_cast<size_t>(y * (width + 1))] != 0) return false;  // we only write filter 0
    // Rows are copied as they pass, so a false for a later row leaves the earlier ones in
    // `pixels`.
    std::memcpy(pixels + y * width, &raw[static_cast<size_t>(y * (width + 1) + 1)], static_cast<size_t>(width));
  }
  return true;
}

}  // namespace platform
