// The world's units, and the numbers of it that the road and the simulation
// share.
//
// ship_z counts quarter rows of the road, ship_x lateral units, ship_y height
// units. A speed is counted in 1/Z_FRACTION of a z unit per frame, a vertical
// velocity in 1/8 height unit per frame.
#pragma once

#include <cstdint>

#include "data/road_format.h"

constexpr int16_t ROAD_LEFT_X = 42;    // the road's left edge, in lateral units
constexpr int16_t COLUMN_WIDTH = 50;   // lateral units per column
constexpr int16_t ROAD_RIGHT_X = 341;  // the last lateral unit on the road
static_assert(ROAD_RIGHT_X == ROAD_LEFT_X + ROAD_COLUMNS * COLUMN_WIDTH - 1);

constexpr int16_t Z_PER_ROW = 4;  // z units (quarter rows) per road row

constexpr int16_t SURFACE_Y = 9;     // the height of the road surface
constexpr int16_t BLOCK_TOP_Y = 25;  // the height of a block's or a tunnel's top
// A slab is solid from here up to the surface: a falling ship below it is gone.
constexpr int16_t SLAB_BOTTOM_Y = -10;

constexpr int16_t GRAVITY = 32;      // vertical velocity lost per frame in the air
constexpr int16_t Z_FRACTION = 255;  // ship_z_frac units per z unit

// A cell with floor: neither a gap nor a tunnel without floor (cells are
// 0..31: a floor colour, a block, or a tunnel over a floor).
constexpr bool has_floor(int cell) { return cell % 16 != 0; }
// A block or a tunnel: a roof over the surface, so no jump from under it.
constexpr bool has_roof(int cell) { return cell >= CELL_BLOCK; }
