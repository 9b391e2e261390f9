// Assembles the road store and the flashing-slab lists from the road texts.
// Everything is built at compile time, so a malformed road stops the build.
#include "data/road_store.h"

#include <array>
#include <utility>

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

// Each road read on its own, so that no one constant asks the compiler for
// too much work at once.
template <size_t N>
constexpr RoadGrid GRID = built_in_grid(ROAD_TEXTS[N]->grid, ROAD_ROWS);

template <size_t... N>
constexpr std::array<const RoadGrid*, sizeof...(N)> grids_of(std::index_sequence<N...>) {
  return {&GRID<N>...};
}
constexpr std::array<const RoadGrid*, ROAD_COUNT + 1> GRIDS = grids_of(std::make_index_sequence<ROAD_COUNT + 1>{});

constexpr RoadGrid TITLE_GRID = built_in_grid(TITLE_ROAD.grid, TITLE_OWN_ROWS);
static_assert(TITLE_GRID.flash.count == 0, "the title road has no flashing slabs");

constexpr std::array<uint8_t, ROAD_STORE_SIZE> build_store() {
  std::array<uint8_t, ROAD_STORE_SIZE> store{};
  // Two rows of pink that nothing reads, ahead of the title window.
  for (int i = 0; i < TITLE_ROAD_OFFSET; ++i) store[i] = 2;
  for (int i = 0; i < TITLE_OWN_ROWS * ROAD_COLUMNS; ++i) store[TITLE_ROAD_OFFSET + i] = TITLE_GRID.cells[i];
  for (int n = 0; n <= ROAD_COUNT; ++n)
    for (int i = 0; i < ROAD_CELLS; ++i) store[road_offset(n) + i] = GRIDS[n]->cells[i];
  return store;
}

// Each road's flashing slabs, in cell order, as marked in its grid.
constexpr std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> build_flash_lists() {
  std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> lists{};
  for (int n = 0; n <= ROAD_COUNT; ++n) encode_flash_record(GRIDS[n]->flash, lists.data() + FLASH_RECORD_SIZE * n);
  return lists;
}

constexpr std::array<uint8_t, ROAD_STORE_SIZE> STORE = build_store();
constexpr std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> LISTS = build_flash_lists();

}  // namespace

const std::array<uint8_t, ROAD_STORE_SIZE> SEG_ROADS = STORE;
const char* const ROAD_NAMES[ROAD_COUNT + 1] = {
    DEMO_ROAD.name, ROAD_01.name, ROAD_02.name, ROAD_03.name, ROAD_04.name, ROAD_05.name, ROAD_06.name,
    ROAD_07.name,   ROAD_08.name, ROAD_09.name, ROAD_10.name, ROAD_11.name, ROAD_12.name, ROAD_13.name,
    ROAD_14.name,   ROAD_15.name, ROAD_16.name, ROAD_17.name, ROAD_18.name, ROAD_19.name, ROAD_20.name,
    ROAD_21.name,   ROAD_22.name, ROAD_23.name, ROAD_24.name, ROAD_25.name, ROAD_26.name,
};
const std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> FLASH_LISTS = LISTS;
