// Draws the built-in roads 1..26 and the demo road (D) as one contact sheet.
//   road_preview OUT.png
#include <cstdio>

#include "data/road_store.h"
#include "tools/roads/road_sheet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: road_preview OUT.png\n");
    return 2;
  }
  std::vector<SheetRoad> roads;
  for (int n = 0; n <= ROAD_COUNT; ++n)
    roads.push_back({n == 0 ? "D" : std::to_string(n), SEG_ROADS.data() + road_offset(n),
                     decode_flash_record(FLASH_LISTS.data() + FLASH_RECORD_SIZE * n)});
  if (!write_road_sheet(argv[1], roads)) {
    std::fprintf(stderr, "road_preview: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
