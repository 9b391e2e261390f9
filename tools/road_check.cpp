// Road checker: prints each road's cell census and checks the rules the
// store keeps (playable roads end by row 187 and are empty from row 188, only
// the game's cell values occur, flashing slabs show their on-value when the
// road is loaded, the demo road keeps its side columns to row 199). Exit code
// 1 on any fault.
#include <cstdio>

#include "data/road_store.h"

namespace {

int faults = 0;

void fault(const char* what, int road, int detail) {
  std::printf("  FAULT road %d: %s (%d)\n", road, what, detail);
  ++faults;
}

uint8_t cell(int road, int i) { return SEG_ROADS[road_offset(road) + i]; }

}  // namespace

int main() {
  std::printf("road  gaps slabs blocks tunnels flashing  last row\n");
  for (int n = 0; n <= ROAD_COUNT; ++n) {
    int gaps = 0, slabs = 0, blocks = 0, tunnels = 0, last = -1;
    for (int i = 0; i < ROAD_CELLS; ++i) {
      const int v = cell(n, i);
      if (!(v <= 11 || (v >= 15 && v <= 27))) fault("cell value outside the game's set", n, i);
      gaps += v == 0;
      slabs += v >= 1 && v <= 11;
      blocks += v == 15;
      tunnels += v >= 16;
      if (v != 0) last = i / ROAD_COLUMNS;
    }
    const FlashList flash = decode_flash_record(&FLASH_LISTS[n * FLASH_RECORD_SIZE]);
    const int count = flash.count;
    for (int e = 0; e < count; ++e) {
      const int index = flash.entries[e].cell;
      if (index < 0 || index >= ROAD_CELLS || cell(n, index) != flash.entries[e].on_value)
        fault("flashing slab differs from its cell", n, index);
    }
    if (n > 0 && last > 187) fault("road goes on past row 187", n, last);
    if (n > 0 && last < 187) fault("road ends before z 752", n, last);
    if (n == 0)
      for (int row = 188; row < ROAD_ROWS; ++row)
        if (cell(0, row * 6) != 7 || cell(0, row * 6 + 5) != 8) fault("demo side columns end early", 0, row);
    std::printf("%4d %5d %5d %6d %7d %8d %9d\n", n, gaps, slabs, blocks, tunnels, count, last);
  }
  int title = 0;
  for (int i = TITLE_ROAD_OFFSET; i < DEMO_ROAD_OFFSET; ++i) title += SEG_ROADS[i] != 0;
  std::printf("title road: %d slabs in its own 169 rows\n", title);
  if (title == 0) fault("the title road has no picture", -1, 0);
  std::printf(faults ? "%d faults\n" : "all roads keep the rules\n", faults);
  return faults ? 1 : 0;
}
