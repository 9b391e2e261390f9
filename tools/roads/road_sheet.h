// A contact sheet of roads: every road drawn top-down side by side, row 0 at
// the bottom as the ship sees it ahead, each cell in its floor colour, blocks
// raised, tunnels walled and flashing slabs checkered, with a tick every ten
// rows, the checkpoint and the end of the road marked, and the road's label
// above it.
#pragma once

#include <string>
#include <vector>

#include "data/flash_list.h"
#include "data/road_format.h"

struct SheetRoad {
  std::string label;     // a few characters: the road's number
  const uint8_t* cells;  // ROAD_CELLS bytes as the road store holds them
  FlashList flash;
};

// Writes the sheet as an RGB PNG; false when the file cannot be written.
bool write_road_sheet(const std::string& path, const std::vector<SheetRoad>& roads);
