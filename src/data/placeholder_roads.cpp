// PLACEHOLDER road store until the road content lands: every road is a plain
// strip of light green slabs with a gap row at rows 40 and 120, so that every
// path of the game runs. No flashing lists; the demo track only speeds up.
#include <array>

#include "data/road_store.h"

namespace {

constexpr std::array<uint8_t, ROAD_STORE_SIZE> build_store() {
  std::array<uint8_t, ROAD_STORE_SIZE> s{};
  for (int i = 0; i < 12; ++i) s[i] = 2;
  for (int n = 0; n <= ROAD_COUNT; ++n) {
    for (int row = 0; row < 188; ++row) {
      for (int c = 0; c < ROAD_COLUMNS; ++c) {
        uint8_t v = (row == 40 || row == 120) ? 0 : (c == 0 || c == 5) ? 11 : 1;
        s[road_offset(n) + row * ROAD_COLUMNS + c] = v;
      }
    }
  }
  for (int i = TITLE_ROAD_OFFSET; i < DEMO_ROAD_OFFSET; ++i) s[i] = (i / 6) % 3 == 0 ? 10 : 0;
  return s;
}

constexpr std::array<int8_t, DEMO_TRACK_SIZE> build_track() {
  std::array<int8_t, DEMO_TRACK_SIZE> t{};
  for (auto& v : t) v = 2;
  return t;
}

}  // namespace

const std::array<uint8_t, ROAD_STORE_SIZE> SEG_ROADS = build_store();
const std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> FLASH_LISTS = {};
const std::array<int8_t, DEMO_TRACK_SIZE> DEMO_TRACK = build_track();
