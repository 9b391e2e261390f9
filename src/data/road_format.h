// The shape of a road and of the road store: sizes, cell encoding and where
// each road lies in the store. Plain constants that every layer may use.
//
// A cell byte's low nibble is the floor colour (0 = gap); 15 is a block;
// 16 + f is a tunnel over floor f. Cell index = row * 6 + column.
#pragma once

#include <cstdint>

constexpr int ROAD_ROWS = 200;
constexpr int ROAD_COLUMNS = 6;
constexpr int ROAD_CELLS = ROAD_ROWS * ROAD_COLUMNS;  // 1200
constexpr int ROAD_COUNT = 26;

// Byte offsets of the road store.
constexpr int TITLE_ROAD_OFFSET = 12;
constexpr int DEMO_ROAD_OFFSET = 1026;
constexpr int ROAD_STORE_SIZE = 33426;
constexpr int road_offset(int n) { return DEMO_ROAD_OFFSET + ROAD_CELLS * n; }  // n 0 = demo, 1..26

constexpr uint8_t CELL_GAP = 0;
constexpr uint8_t CELL_BLOCK = 15;
constexpr uint8_t CELL_TUNNEL = 16;  // + floor colour
