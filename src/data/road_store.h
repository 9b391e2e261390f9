// The built-in road data: the road store, the flashing-slab lists and the
// demo track that belongs to the demo road.
#pragma once

#include <array>
#include <cstdint>

#include "data/flash_list.h"
#include "data/road_format.h"

// 33,426 bytes: two rows read by nothing, the title window from byte 12, the
// demo road at 1026 and roads 1..26 after it (road_offset()).
extern const std::array<uint8_t, ROAD_STORE_SIZE> SEG_ROADS;
// The roads' names, 0 the demo road's; the road menu shows them.
extern const char* const ROAD_NAMES[ROAD_COUNT + 1];

// One record per road number 0..26 (0 = demo road), as data/flash_list.h
// lays it out; read it with decode_flash_record().
extern const std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> FLASH_LISTS;

// One command per z unit of the demo road, indexed by ship_z - 4: 749 used
// entries and 29 bytes of 2 after them.
constexpr int DEMO_TRACK_SIZE = 778;
extern const std::array<int8_t, DEMO_TRACK_SIZE> DEMO_TRACK;
