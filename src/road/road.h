// The road model: the read-only road store, the working road buffer, the
// bounded cell lookup and the flashing slabs.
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

extern uint8_t road_buffer[ROAD_CELLS];

// The roads in play: the built-in store and flashing lists unless a road
// pack's are set before the game starts. A pack of fewer roads makes a
// shorter tour.
void use_roads(const uint8_t* store, const uint8_t* flash_lists, int road_count);
int playable_roads();  // 1..ROAD_COUNT
// The flashing-list record of road n (0 = the demo road) of the roads in play.
const uint8_t* flash_record(int n);

// Copies the 1200 bytes at `store_offset` of the road store into the buffer.
void load_road(int store_offset);
inline void load_title_road() { load_road(TITLE_ROAD_OFFSET); }
inline void load_numbered_road(int n) { load_road(road_offset(n)); }

uint8_t road_cell(int index);
void set_road_cell(int index, int value);
// The cell under lateral point px in the row of position z; 0 when px is
// outside 42..341 or the row outside 0..199.
uint8_t cell_at(int16_t px, int16_t z);

// The per-frame flashing step of the run loop.
void toggle_flashing_slabs();
