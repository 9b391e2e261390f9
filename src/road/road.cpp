/*
 * Copies one road at a time from the store in play into a working buffer, which lookups read and
 * the flashing step rewrites. The store itself is only read, so loading a road again undoes the
 * flashing. use_roads keeps bare pointers: a pack's data must outlive their use.
 */
#include "road/road.h"

#include <cstring>

#include "data/road_store.h"
#include "road/world.h"

uint8_t road_buffer[ROAD_CELLS];

RoadsInPlay roads_in_play;

void use_roads(const uint8_t* store, const uint8_t* flash_lists, int road_count) {
  roads_in_play.store = store;
  roads_in_play.flash_lists = flash_lists;
  roads_in_play.count = road_count;
}

int playable_roads() { return roads_in_play.count; }

const uint8_t* flash_record(int n) { return roads_in_play.flash_lists + FLASH_RECORD_SIZE * n; }

void load_road(int store_offset) { std::memcpy(road_buffer, roads_in_play.store + store_offset, ROAD_CELLS); }

uint8_t road_cell(int index) { return road_buffer[index]; }

void set_road_cell(int index, int value) { road_buffer[index] = static_cast<uint8_t>(value & 0xff); }

uint8_t cell_at(int16_t px, int16_t z) {
  if (px < ROAD_LEFT_X || px > ROAD_RIGHT_X) return 0;
  // (z - 1) / 4 rounded down; z 1..4 is row 0, z 0 lies before the road.
  int zm1 = z - 1;
  // Needed before the division, which rounds towards zero: z 0 would give -1 / 4 = 0 and pass for
  // row 0.
  if (zm1 < 0) return 0;
  int row = zm1 / 4;
  if (row >= ROAD_ROWS) return 0;
  // For example, px 92 and z 5 give column 1 of row 1, cell 7.
  int column = (px - ROAD_LEFT_X) / COLUMN_WIDTH;
  return road_buffer[row * ROAD_COLUMNS + column];
}

int16_t toggle_flashing_slabs(int16_t& timer, int16_t& phase, int16_t dying, int record, int16_t ship_z) {
  int16_t t = timer;
  timer = static_cast<int16_t>(t + 1);
  // Calls that find 0 to 5 only count; the seventh, finding 6, switches the slabs.
  if (t <= 5) return 0;
  timer = 0;
  phase = dying == 1 ? int16_t{1} : static_cast<int16_t>((phase + 1) % 2);
  const FlashList list = decode_flash_record(flash_record(record));
  int16_t in_view = 0;
  for (int i = 0; i < list.count; ++i) {
    const int16_t index = list.entries[i].cell;
    set_road_cell(index, phase == 0 ? list.entries[i].on_value : 0);
    // The view shows ten rows ahead of the ship and the row it is on.
    int zc = (index / ROAD_COLUMNS) * Z_PER_ROW;
    // With ship_z 40, rows starting at 36 to 76 count.
    if ((ship_z <= zc && zc < ship_z + 10 * Z_PER_ROW) || zc == ship_z - Z_PER_ROW) in_view = 1;
  }
  return in_view;
}
