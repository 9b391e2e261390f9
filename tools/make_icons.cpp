// Paints the program's icon from the game's own art: the ship, seen from
// behind as in flight, over a road of slabs running into a starry sky. One
// 32x32 drawing in the game's colours is resampled by area to each size, so
// the small sizes stay sharp and the large ones show whole pixels.
//   make_icons OUTDIR WINDOW_ICON.cpp
// writes OUTDIR/voidway-N.png for the usual sizes, the same images as one
// Windows icon file OUTDIR/voidway.ico, and the window's icon as a C++
// source.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/sprites.h"
#include "gfx/screen.h"
#include "gfx/video.h"
#include "platform/png_file.h"
#include "platform/sdl/window_icon.h"

namespace {

constexpr int BASE = 32;
constexpr int SIZES[] = {16, 24, 32, 48, 64, 128, 256};
constexpr uint8_t CLEAR = 0xff;
// The ship level and straight ahead.
constexpr int SHIP_FRAME = 14 + 36;

// The stars of the sky: x, y, colour (white, light grey).
// clang-format off
constexpr uint8_t STARS[][3] = {
    {6, 4, 8}, {13, 7, 13}, {22, 3, 8}, {27, 9, 13}, {4, 11, 13}, {18, 11, 8}, {10, 2, 13}, {25, 14, 13},
};
// The slab colours of the road, one per band of rows from the horizon down.
constexpr uint8_t ROAD_BANDS[] = {15, 13, 14, 13, 15, 13, 9, 13, 15};
// clang-format on

struct Base {
  uint8_t px[BASE][BASE];
};

Base paint() {
  Base b;
  for (int y = 0; y < BASE; ++y)
    for (int x = 0; x < BASE; ++x) {
      // A black tile with rounded corners (radius 4).
      int cx = x < 4 ? 4 - x : x > BASE - 5 ? x - (BASE - 5) : 0;
      int cy = y < 4 ? 4 - y : y > BASE - 5 ? y - (BASE - 5) : 0;
      b.px[y][x] = cx * cx + cy * cy > 16 ? CLEAR : 0;
    }
  for (const auto& s : STARS) b.px[s[1]][s[0]] = s[2];
  // The road: from the horizon at row 15 it widens to the tile's edges.
  for (int y = 15; y < BASE - 1; ++y) {
    int half = 2 + (y - 15) * 13 / 15;
    uint8_t colour = ROAD_BANDS[(y - 15) * 9 / 16];
    for (int x = 16 - half; x < 16 + half; ++x)
      if (b.px[y][x] != CLEAR) b.px[y][x] = colour;
  }
  const int left = (BASE - SPRITE_WIDTH) / 2, top = 19;
  for (int c = 0; c < SPRITE_WIDTH; ++c)
    for (int r = 0; r < SPRITE_HEIGHT; ++r) {
      uint8_t v = SPRITE_FRAMES[1 + SHIP_FRAME * SPRITE_FRAME_BYTES + c * SPRITE_HEIGHT + r];
      if (v != 0) b.px[top + r][left + c] = v;
    }
  return b;
}

// Area resampling from BASE to `size`, with premultiplied alpha.
std::vector<uint32_t> resample(const Base& b, int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0};
      // The target pixel covers [x*BASE/size, (x+1)*BASE/size) of the base.
      double x0 = double(x) * BASE / size, x1 = double(x + 1) * BASE / size;
      double y0 = double(y) * BASE / size, y1 = double(y + 1) * BASE / size;
      for (int by = int(y0); by < BASE && by < y1; ++by)
        for (int bx = int(x0); bx < BASE && bx < x1; ++bx) {
          double w = (std::min<double>(bx + 1, x1) - std::max<double>(bx, x0)) *
                     (std::min<double>(by + 1, y1) - std::max<double>(by, y0));
          uint8_t c = b.px[by][bx];
          if (c == CLEAR) continue;
          uint32_t rgb = palette_value_rgb(PALETTE_REGS[c]);
          sum[0] += w * ((rgb >> 16) & 0xff);
          sum[1] += w * ((rgb >> 8) & 0xff);
          sum[2] += w * (rgb & 0xff);
          sum[3] += w;
        }
      double area = (x1 - x0) * (y1 - y0);
      double alpha = sum[3] / area;
      uint32_t p = 0;
      if (sum[3] > 0) {
        auto channel = [&](double v) { return static_cast<uint32_t>(v / sum[3] + 0.5) & 0xff; };
        p = static_cast<uint32_t>(alpha * 255 + 0.5) << 24 | channel(sum[0]) << 16 | channel(sum[1]) << 8 |
            channel(sum[2]);
      }
      out[static_cast<size_t>(y * size + x)] = p;
    }
  return out;
}

// An icon file holding the PNG images as they stand (Windows reads PNG
// entries): a header, one directory entry per image, then the images.
bool write_ico(const std::string& path, const std::vector<std::vector<uint8_t>>& pngs) {
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  u16(0);  // reserved
  u16(1);  // an icon
  u16(static_cast<uint32_t>(pngs.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    uint32_t side = static_cast<uint32_t>(SIZES[i]) & 0xff;  // 256 is written as 0
    out.push_back(static_cast<uint8_t>(side));
    out.push_back(static_cast<uint8_t>(side));
    out.push_back(0);  // colours: not a palette image
    out.push_back(0);
    u16(1);   // planes
    u16(32);  // bits per pixel
    u32(static_cast<uint32_t>(pngs[i].size()));
    u32(offset);
    offset += static_cast<uint32_t>(pngs[i].size());
  }
  for (const auto& png : pngs) out.insert(out.end(), png.begin(), png.end());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  uint8_t chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR WINDOW_ICON.cpp\n");
    return 2;
  }
  Base b = paint();
  std::vector<std::vector<uint8_t>> pngs;
  for (int size : SIZES) {
    std::vector<uint32_t> px = resample(b, size);
    std::string path = std::string(argv[1]) + "/voidway-" + std::to_string(size) + ".png";
    if (!platform::write_rgba_png(path.c_str(), px.data(), size, size)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
    pngs.push_back(read_file(path));
  }
  const std::string ico = std::string(argv[1]) + "/voidway.ico";
  if (!write_ico(ico, pngs)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", ico.c_str());
    return 1;
  }
  std::FILE* f = std::fopen(argv[2], "w");
  if (f == nullptr) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
    return 1;
  }
  std::vector<uint32_t> px = resample(b, platform::WINDOW_ICON_SIZE);
  std::fprintf(f, "// Painted by make_icons; do not edit.\n#include \"platform/sdl/window_icon.h\"\n\n");
  std::fprintf(f, "namespace platform {\n\nconst uint32_t WINDOW_ICON_RGBA[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE] = {\n");
  for (size_t i = 0; i < px.size(); ++i) std::fprintf(f, "0x%08x,%s", px[i], i % 8 == 7 ? "\n" : "");
  std::fprintf(f, "};\n\n}  // namespace platform\n");
  return std::fclose(f) == 0 ? 0 : 1;
}
