// The built-in roads as text: each road file holds one RoadText whose grid is
// written in the legend of data/road_grid.h. Rows missing at the end of a
// grid are empty.
#pragma once

#include "data/road_grid.h"

struct RoadText {
  const char* name;  // the road's name; the game never shows it
  const char* grid;
};

// Reads a built-in grid of at most `rows` rows. A malformed grid fails to
// compile wherever the result is needed as a constant.
constexpr RoadGrid built_in_grid(const char* text, int rows) {
  std::string_view grid(text);
  if (!grid.empty() && grid.front() == '\n') grid.remove_prefix(1);
  RoadGrid road;
  const GridFault f = read_road_grid(grid, rows, false, road);
  if (f.what) throw f.what;
  return road;
}
