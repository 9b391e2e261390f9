// The road model: the working road buffer loaded from the road store, the
// bounded cell lookup and the flashing slabs. The cell encoding and the
// store's layout are in data/road_format.h.
#pragma once

#include <cstdint>

#include "data/road_format.h"
#include "data/road_store.h"

extern uint8_t road_buffer[ROAD_CELLS];

// The roads the program plays: the built-in ones, or a pack's (use_roads).
// Chosen before the program starts and kept for its whole life, so
// reset_program_state leaves it.
struct RoadsInPlay {
  const uint8_t* store = SEG_ROADS.data();
  const uint8_t* flash_lists = FLASH_LISTS.data();
  int count = ROAD_COUNT;
};
extern RoadsInPlay roads_in_play;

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

// The per-frame flashing step of the run loop, for the road whose flashing
// list is `record` (0 = demo road). `timer` and `phase` are the run's
// flashing counters; while the ship is lost (`dying` 1) the slabs stay off.
// Returns 1 when a switched cell lies in view of ship_z, else 0.
int16_t toggle_flashing_slabs(int16_t& timer, int16_t& phase, int16_t dying, int record, int16_t ship_z);
