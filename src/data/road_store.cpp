// Assembles the road store and the flashing-slab lists from the road texts.
// Everything is built at compile time, so a malformed road stops the build.
#include "data/road_store.h"

#include <array>

#include "data/roads/demo_road.h"
#include "data/roads/road_01.h"
#include "data/roads/road_02.h"
#include "data/roads/road_03.h"
#include "data/roads/road_04.h"
#include "data/roads/road_05.h"
#include "data/roads/road_06.h"
#include "data/roads/road_07.h"
#include "data/roads/road_08.h"
#include "data/roads/road_09.h"
#include "data/roads/road_10.h"
#include "data/roads/road_11.h"
#include "data/roads/road_12.h"
#include "data/roads/road_13.h"
#include "data/roads/road_14.h"
#include "data/roads/road_15.h"
#include "data/roads/road_16.h"
#include "data/roads/road_17.h"
#include "data/roads/road_18.h"
#include "data/roads/road_19.h"
#include "data/roads/road_20.h"
#include "data/roads/road_21.h"
#include "data/roads/road_22.h"
#include "data/roads/road_23.h"
#include "data/roads/road_24.h"
#include "data/roads/road_25.h"
#include "data/roads/road_26.h"
#include "data/roads/road_text.h"
#include "data/roads/title_road.h"

namespace {

// Road 0 is the demo road, then the playable roads in order.
constexpr const RoadText* ROAD_TEXTS[ROAD_COUNT + 1] = {
    &DEMO_ROAD, &ROAD_01, &ROAD_02, &ROAD_03, &ROAD_04, &ROAD_05, &ROAD_06, &ROAD_07, &ROAD_08,
    &ROAD_09,   &ROAD_10, &ROAD_11, &ROAD_12, &ROAD_13, &ROAD_14, &ROAD_15, &ROAD_16, &ROAD_17,
    &ROAD_18,   &ROAD_19, &ROAD_20, &ROAD_21, &ROAD_22, &ROAD_23, &ROAD_24, &ROAD_25, &ROAD_26,
};

struct FlashEntry {
  int16_t cell;
  int16_t on_value;
};
struct FlashList {
  int road;
  int count;
  FlashEntry entries[FLASH_MAX_ENTRIES];
};

// Slabs that flash on and off, by road; each on-value is the road's own cell.
constexpr FlashList FLASHING[] = {
    {0, 3, {{1000, 8}, {1004, 8}, {1018, 8}}},
    {2, 7, {{627, 1}, {638, 1}, {651, 1}, {662, 1}, {675, 1}, {686, 1}, {699, 1}}},
    {3, 1, {{434, 9}}},
    {17, 4, {{314, 10}, {315, 10}, {320, 10}, {321, 10}}},
    {18,
     12,
     {{936, 10},
      {937, 10},
      {940, 10},
      {941, 10},
      {944, 10},
      {945, 10},
      {952, 10},
      {953, 10},
      {956, 10},
      {957, 10},
      {948, 10},
      {949, 10}}},
    {24, 2, {{561, 11}, {567, 11}}},
    {26, 6, {{355, 10}, {357, 10}, {359, 10}, {373, 10}, {375, 10}, {377, 10}}},
};

constexpr std::array<uint8_t, ROAD_STORE_SIZE> build_store() {
  std::array<uint8_t, ROAD_STORE_SIZE> store{};
  // Two rows of pink that nothing reads, ahead of the title window.
  for (int i = 0; i < TITLE_ROAD_OFFSET; ++i) store[i] = 2;
  const auto title = parse_road_grid<TITLE_OWN_ROWS>(TITLE_ROAD.grid);
  for (int i = 0; i < TITLE_OWN_ROWS * ROAD_COLUMNS; ++i) store[TITLE_ROAD_OFFSET + i] = title[i];
  for (int n = 0; n <= ROAD_COUNT; ++n) {
    const auto cells = parse_road_grid<ROAD_ROWS>(ROAD_TEXTS[n]->grid);
    for (int i = 0; i < ROAD_CELLS; ++i) store[road_offset(n) + i] = cells[i];
  }
  return store;
}

constexpr std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> build_flash_lists() {
  std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> lists{};
  for (const FlashList& l : FLASHING) {
    const int base = l.road * FLASH_RECORD_SIZE;
    lists[base] = static_cast<uint8_t>(l.count);
    for (int i = 0; i < l.count; ++i) {
      const int at = base + 2 + 4 * i;
      lists[at] = static_cast<uint8_t>(l.entries[i].cell & 0xff);
      lists[at + 1] = static_cast<uint8_t>((l.entries[i].cell >> 8) & 0xff);
      lists[at + 2] = static_cast<uint8_t>(l.entries[i].on_value & 0xff);
      lists[at + 3] = static_cast<uint8_t>((l.entries[i].on_value >> 8) & 0xff);
    }
  }
  return lists;
}

constexpr std::array<uint8_t, ROAD_STORE_SIZE> STORE = build_store();
constexpr std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> LISTS = build_flash_lists();

// A flashing slab must show its on-value when the road is freshly loaded.
constexpr bool flash_values_match() {
  for (const FlashList& l : FLASHING)
    for (int i = 0; i < l.count; ++i)
      if (STORE[road_offset(l.road) + l.entries[i].cell] != l.entries[i].on_value) return false;
  return true;
}
static_assert(flash_values_match(), "a flashing slab's on-value differs from its road's cell");

}  // namespace

const std::array<uint8_t, ROAD_STORE_SIZE> SEG_ROADS = STORE;
const std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> FLASH_LISTS = LISTS;
