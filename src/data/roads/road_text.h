// Roads written as text: one line per road row, from row 0 (the start) down,
// one character per cell from column 0 (left edge) to column 5. Anything after
// the six cells, past a space, is a note for the reader (row numbers, section
// names). Rows missing at the end are empty.
//
// Legend
//   .  gap                      Y  yellow slab (plain)     G  green slab (plain)
//   F  light green: refuels     O  light blue: oxygen      W  white: all tanks
//   P  pink: slows down         B  blue: speeds up         V  violet: no turning
//   N  brown: jump power up     D  dark red: jump power    R  light red: burns
//   #  block                    ^  tunnel with no floor
//   a lower-case slab letter is a tunnel over that floor (y, g, f, o, ...)
#pragma once

#include <array>
#include <cstdint>

#include "data/road_format.h"

struct RoadText {
  const char* name;  // the road's name; the game never shows it
  const char* grid;
};

constexpr int road_legend(char c) {
  switch (c) {
    case '.': return 0;
    case 'F': return 1;
    case 'P': return 2;
    case 'O': return 3;
    case 'V': return 4;
    case 'N': return 5;
    case 'D': return 6;
    case 'R': return 7;
    case 'W': return 8;
    case 'B': return 9;
    case 'Y': return 10;
    case 'G': return 11;
    case '#': return 15;
    case '^': return 16;
    default:
      if (c >= 'a' && c <= 'z') {
        const int f = road_legend(static_cast<char>(c - 'a' + 'A'));
        if (f > 0 && f < 15) return CELL_TUNNEL + f;
      }
      return -1;
  }
}

// Parses a grid into `rows` rows of cells. A malformed grid fails to compile
// wherever the result is needed as a constant.
template <int Rows>
constexpr std::array<uint8_t, Rows * ROAD_COLUMNS> parse_road_grid(const char* grid) {
  std::array<uint8_t, Rows * ROAD_COLUMNS> cells{};
  const char* p = grid;
  if (*p == '\n') ++p;
  int row = 0;
  while (*p != '\0') {
    if (row >= Rows) throw "road grid has too many rows";
    for (int c = 0; c < ROAD_COLUMNS; ++c) {
      const int v = road_legend(p[c]);
      if (v < 0) throw "unknown road cell character";
      cells[row * ROAD_COLUMNS + c] = static_cast<uint8_t>(v);
    }
    p += ROAD_COLUMNS;
    if (*p != '\n' && *p != ' ' && *p != '\0') throw "road row is not six cells";
    while (*p != '\n' && *p != '\0') ++p;
    if (*p == '\n') ++p;
    ++row;
  }
  return cells;
}
