// imgdiff GOLDEN.png ACTUAL.png [DIFF.png]: compares two 320x200 indexed
// screenshots pixel by pixel, prints how many and which pixels differ (with
// the colour numbers on both sides) and writes a picture of the difference:
// equal pixels dimmed, differing ones in bright red.
// Exit code 0 when equal, 1 when they differ, 2 when a file cannot be read.
#include <cstdio>
#include <cstdlib>

#include "platform/png_file.h"

namespace {

constexpr int WIDTH = 320, HEIGHT = 200, LISTED = 40;

// The game's colours, for the dimmed background of the diff picture.
constexpr uint32_t GAME_RGB[16] = {0x000000, 0x55FF55, 0xFF55FF, 0x5555FF, 0xAA00AA, 0xAA5500, 0xAA0000, 0xFF5555,
                                   0xFFFFFF, 0x0000AA, 0xFFFF55, 0x00AA00, 0x55FFFF, 0xAAAAAA, 0x00AAAA, 0x555555};

uint32_t dimmed(uint8_t colour) {
  const uint32_t rgb = GAME_RGB[colour & 15];
  return 0xFF000000u | ((rgb >> 2) & 0x3F3F3F);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: imgdiff GOLDEN.png ACTUAL.png [DIFF.png]\n");
    return 2;
  }
  static uint8_t golden[WIDTH * HEIGHT], actual[WIDTH * HEIGHT];
  static uint32_t diff[WIDTH * HEIGHT];
  if (!platform::read_indexed_png(argv[1], golden, WIDTH, HEIGHT)) {
    std::fprintf(stderr, "imgdiff: cannot read %s\n", argv[1]);
    return 2;
  }
  if (!platform::read_indexed_png(argv[2], actual, WIDTH, HEIGHT)) {
    std::fprintf(stderr, "imgdiff: cannot read %s\n", argv[2]);
    return 2;
  }
  int count = 0, x0 = WIDTH, y0 = HEIGHT, x1 = -1, y1 = -1;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      const int i = y * WIDTH + x;
      if (golden[i] == actual[i]) {
        diff[i] = dimmed(golden[i]);
        continue;
      }
      diff[i] = 0xFFFF0000u;
      if (count < LISTED) std::printf("pixel (%d, %d): golden %d, actual %d\n", x, y, golden[i], actual[i]);
      ++count;
      if (x < x0) x0 = x;
      if (y < y0) y0 = y;
      if (x > x1) x1 = x;
      if (y > y1) y1 = y;
    }
  if (count == 0) {
    std::printf("identical\n");
  } else {
    if (count > LISTED) std::printf("... and %d more\n", count - LISTED);
    std::printf("%d pixels differ, within x %d..%d, y %d..%d\n", count, x0, x1, y0, y1);
  }
  if (argc > 3 && !platform::write_rgb_png(argv[3], diff, WIDTH, HEIGHT)) {
    std::fprintf(stderr, "imgdiff: cannot write %s\n", argv[3]);
    return 2;
  }
  return count ? 1 : 0;
}
