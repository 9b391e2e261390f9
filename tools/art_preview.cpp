// Writes PNG previews of the built-in art, rendered straight from the data:
// a contact sheet of the font, every sprite frame magnified, the explosion
// over every slab colour, each picture and the backdrop, and the play panel with the needles drawn at every level.
//   art_preview OUTDIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/font.h"
#include "data/pictures.h"
#include "data/sprites.h"
#include "gfx/dial_tips.h"
#include "gfx/line_steps.h"
#include "platform/png_file.h"

namespace {

constexpr uint32_t RGB[16] = {0x000000, 0x55ff55, 0xff55ff, 0x5555ff, 0xaa00aa, 0xaa5500, 0xaa0000, 0xff5555,
                              0xffffff, 0x0000aa, 0xffff55, 0x00aa00, 0x55ffff, 0xaaaaaa, 0x00aaaa, 0x555555};
// The title text colours, one per glyph row: white edge over light cyan and light blue.
constexpr uint8_t SCHEME_0[8] = {8, 12, 12, 3, 3, 3, 3, 3};

struct Image {
  int w, h;
  std::vector<uint8_t> px;
  Image(int w_, int h_, uint8_t fill = 0) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), fill) {}
  void set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
  uint8_t at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

bool save(const std::string& path, const Image& img, int scale) {
  std::vector<uint32_t> rgb(static_cast<size_t>(img.w * scale * img.h * scale));
  for (int y = 0; y < img.h * scale; ++y)
    for (int x = 0; x < img.w * scale; ++x)
      rgb[static_cast<size_t>(y * img.w * scale + x)] = 0xff000000u | RGB[img.at(x / scale, y / scale) & 15];
  bool ok = platform::write_rgb_png(path.c_str(), rgb.data(), img.w * scale, img.h * scale);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

void blit_picture(Image& img, const PlanarPicture& pic, int top) {
  const int plane_bytes = 40 * pic.lines;
  for (int y = 0; y < pic.lines; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t c = 0;
      for (int k = 0; k < 4; ++k)
        if (pic.planes[k * plane_bytes + 40 * y + x / 8] & (0x80 >> (x % 8))) c |= static_cast<uint8_t>(1 << k);
      img.set(x, top + y, c);
    }
}

void glyph(Image& img, int x, int y, int g, const uint8_t* scheme) {
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < 8; ++i)
      if (FONT[g][r] & (0x80 >> i)) img.set(x + i, y + r, scheme[r]);
}

void text(Image& img, int x, int y, const char* s, const uint8_t* scheme) {
  for (; *s; ++s, x += 8) {
    int g = -1;
    char c = *s;
    if (c >= 'A' && c <= 'Z')
      g = 13 + (c - 'A');
    else if (c >= 'a' && c <= 'z')
      g = 39 + (c - 'a');
    else if (c >= '0' && c <= '9')
      g = 65 + (c - '0');
    else if (c == '.')
      g = 75;
    else if (c == ',')
      g = 76;
    else if (c == '!')
      g = 77;
    else if (c == '*')
      g = 78;
    else if (c == '&')
      g = 79;
    else if (c == 0x18)
      g = 80;
    else if (c == 0x19)
      g = 81;
    else if (c == '%')
      g = 82;
    else if (c == '\'')
      g = 83;
    else if (c == '?')
      g = 84;
    else if (c == '-')
      g = 85;
    else if (c == '#')
      g = 86;
    if (g >= 0) glyph(img, x, y, g, scheme);
  }
}

void line(Image& img, int x1, int y1, int x2, int y2, uint8_t c) {
  walk_line(x1, y1, x2, y2, [&](int x, int y) {
    img.set(x, y, c);
    return true;
  });
}

void font_sheet(const std::string& dir) {
  Image img(16 * 12 + 4, 6 * 12 + 4 + 40, 15);
  const uint8_t white[8] = {8, 8, 8, 8, 8, 8, 8, 8};
  for (int g = 0; g < FONT_GLYPHS; ++g) {
    int cx = 4 + (g % 16) * 12, cy = 4 + (g / 16) * 12;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) img.set(cx + x, cy + y, 0);
    glyph(img, cx, cy, g, white);
  }
  for (int y = 76; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.set(x, y, 0);
  text(img, 2, 80, "Voidway? Quick jumps!", SCHEME_0);
  text(img, 2, 92, "0123456789 *&'-#.,", SCHEME_0);
  text(img, 2, 104, "gjpqy Queue fly", SCHEME_0);
  save(dir + "/font.png", img, 4);
}

void sprite_sheet(const std::string& dir) {
  // 12 frames a row: the explosion stages, then one view per row.
  const int cols = 14, cw = 28, ch = 11;
  Image img(cols * cw + 2, 8 * ch + 2, 15);
  for (int f = 0; f < SPRITE_FRAME_COUNT; ++f) {
    int slot = f < 14 ? f : 14 + (f - 14) / 12 * 14 + (f - 14) % 12;
    int cx = 2 + (slot % cols) * cw, cy = 2 + (slot / cols) * ch;
    for (int c = 0; c < SPRITE_WIDTH; ++c)
      for (int r = 0; r < SPRITE_HEIGHT; ++r) {
        uint8_t v = SPRITE_FRAMES[1 + f * SPRITE_FRAME_BYTES + c * SPRITE_HEIGHT + r];
        img.set(cx + c, cy + r, v ? v : 0);
      }
  }
  save(dir + "/sprites.png", img, 5);

  // A closer look at chosen frames: the breakup and blast, then the views
  // 0, 3, 6 level, view 3 rising and falling, and view 3 with the engine off.
  constexpr int PICKED[16] = {0,  1,       3,       5,           7,           9,           11,          13,
                              14, 14 + 36, 14 + 72, 14 + 36 + 4, 14 + 36 + 8, 14 + 36 + 3, 14 + 36 + 1, 14 + 36 + 2};
  Image big(4 * cw + 2, 4 * ch + 2, 15);
  for (int k = 0; k < 16; ++k) {
    int f = PICKED[k], cx = 2 + (k % 4) * cw, cy = 2 + (k / 4) * ch;
    for (int c = 0; c < SPRITE_WIDTH; ++c)
      for (int r = 0; r < SPRITE_HEIGHT; ++r)
        big.set(cx + c, cy + r, SPRITE_FRAMES[1 + f * SPRITE_FRAME_BYTES + c * SPRITE_HEIGHT + r]);
  }
  save(dir + "/sprites_detail.png", big, 12);

  // The explosion over every ground it can happen on: one row per
  // background (black space, the eleven slab colours, a block's light grey
  // top and light cyan front), one column per frame 0..13.
  constexpr uint8_t GROUNDS[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12};
  Image blast(14 * cw + 2, 14 * ch + 2, 15);
  for (int g = 0; g < 14; ++g)
    for (int f = 0; f < 14; ++f) {
      const int cx = 1 + f * cw, cy = 1 + g * ch;
      for (int c = -1; c <= SPRITE_WIDTH; ++c)
        for (int r = -1; r <= SPRITE_HEIGHT; ++r) {
          uint8_t v = 0;
          if (c >= 0 && c < SPRITE_WIDTH && r >= 0 && r < SPRITE_HEIGHT)
            v = SPRITE_FRAMES[1 + f * SPRITE_FRAME_BYTES + c * SPRITE_HEIGHT + r];
          blast.set(cx + c + 1, cy + r + 1, v ? v : GROUNDS[g]);
        }
    }
  save(dir + "/explosion.png", blast, 4);
}

void pictures(const std::string& dir) {
  const char* names[5] = {"hall", "play", "title", "credits", "finale"};
  for (int id = 0; id < 5; ++id) {
    Image img(320, PICTURES[id].lines);
    blit_picture(img, PICTURES[id], 0);
    save(dir + "/pic_" + names[id] + ".png", img, 3);
  }
  Image bd(320, BACKDROP.lines);
  blit_picture(bd, BACKDROP, 0);
  save(dir + "/backdrop.png", bd, 3);

  // The run screen as the dashboard would show it: backdrop, panel, needles.
  Image run(320, 200);
  blit_picture(run, BACKDROP, 0);
  blit_picture(run, PICTURES[1], 139);
  line(run, 118, 172, DIAL_TIP_X[17], DIAL_TIP_Y[17], 10);
  line(run, 188, 172, DIAL_TIP_X[8] + 70, DIAL_TIP_Y[8], 10);
  line(run, 153, 160, FUEL_TIP_X[5], FUEL_TIP_Y[5], 10);
  for (int i = 0; i < 13; ++i) {
    bool lit = i < 9;
    line(run, 216, 190 - 3 * i, 220, 190 - 3 * i, lit ? 6 : 15);
    line(run, 216, 189 - 3 * i, 219, 189 - 3 * i, lit ? 7 : 13);
    run.set(220, 189 - 3 * i, lit ? 6 : 15);
  }
  const uint8_t yellow[8] = {10, 10, 10, 10, 10, 10, 10, 10};
  int d = 12345;
  for (int i = 0; i < 5; ++i, d /= 10) glyph(run, 160 - 4 * i, 188, 1 + d % 10, yellow);
  save(dir + "/run_screen.png", run, 3);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "/tmp/art";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  font_sheet(dir);
  sprite_sheet(dir);
  pictures(dir);
  return 0;
}
