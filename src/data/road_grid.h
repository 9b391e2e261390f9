// Roads written as text, and the one reader of that text: the built-in roads
// are read with it at compile time, road packs at run time.
//
// A grid is one line per road row, from row 0 (the start) down, one
// character per cell from column 0 (the left edge) to column 5. Anything
// after the six cells, past a space, is a note for the reader (row numbers,
// section names).
//
// Legend
//   .  gap                      Y  yellow slab (plain)     G  green slab (plain)
//   F  light green: refuels     O  light blue: oxygen      W  white: all tanks
//   P  pink: slows down         B  blue: speeds up         V  violet: no turning
//   N  brown: jump power up     D  dark red: jump power    R  light red: burns
//   #  block                    ^  tunnel with no floor
//   a lower-case slab letter is a tunnel over that floor (y, g, f, o, ...)
//
// Flashing slabs, on and off every seventh frame, at most 12 in a road:
//   *  yellow      %  green       +  light green   @  white       =  blue
//   :  light blue  ~  pink        $  violet        &  brown       !  dark red
//   ?  light red
#pragma once

#include <cstdint>
#include <string_view>

#include "data/flash_list.h"
#include "data/road_format.h"

// What a legend character stands for: a cell value (-1 when the character is
// not in the legend) and whether the cell flashes.
struct LegendCell {
  int value;
  bool flashing;
};

// The slab letters and their flashing marks, by floor colour 1..11.
inline constexpr char SLAB_LETTERS[] = ".FPOVNDRWBYG";
inline constexpr char FLASH_MARKS[] = ".+~:$&!?@=*%";
constexpr int SLAB_COLOURS = 11;

// The legend as a table by character code, made once, so that reading a
// grid at compile time costs one look-up a cell.
struct LegendTable {
  LegendCell cells[128];
};

constexpr LegendTable make_legend_table() {
  LegendTable t{};
  for (LegendCell& c : t.cells) c = {-1, false};
  t.cells[static_cast<int>('#')] = {CELL_BLOCK, false};
  t.cells[static_cast<int>('^')] = {CELL_TUNNEL, false};
  t.cells[static_cast<int>('.')] = {CELL_GAP, false};
  for (int f = 1; f <= SLAB_COLOURS; ++f) {
    t.cells[static_cast<int>(SLAB_LETTERS[f])] = {f, false};
    t.cells[static_cast<int>(FLASH_MARKS[f])] = {f, true};
    t.cells[SLAB_LETTERS[f] - 'A' + 'a'] = {CELL_TUNNEL + f, false};
  }
  return t;
}

inline constexpr LegendTable LEGEND_TABLE = make_legend_table();

constexpr LegendCell road_legend(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 128 ? LEGEND_TABLE.cells[code] : LegendCell{-1, false};
}

// The legend character of a cell value, or 0 when the legend has none.
constexpr char legend_char(int value, bool flashing) {
  if (flashing) return value >= 1 && value <= SLAB_COLOURS ? FLASH_MARKS[value] : '\0';
  if (value == CELL_GAP) return '.';
  if (value == CELL_BLOCK) return '#';
  if (value == CELL_TUNNEL) return '^';
  if (value >= 1 && value <= SLAB_COLOURS) return SLAB_LETTERS[value];
  if (value > CELL_TUNNEL && value <= CELL_TUNNEL + SLAB_COLOURS)
    return static_cast<char>(SLAB_LETTERS[value - CELL_TUNNEL] - 'A' + 'a');
  return '\0';
}

// A road read from its grid: the cells as the road store holds them (a
// flashing slab shows its colour) and its flashing list in cell order.
struct RoadGrid {
  uint8_t cells[ROAD_CELLS] = {};
  FlashList flash;
};

// A fault in a grid: line and column counted from 1, what = nullptr when
// there is none.
struct GridFault {
  int line = 0;
  int column = 0;
  const char* what = nullptr;
};

// Reads one row line into row `row` (0..ROAD_ROWS-1) of `grid`. The fault's
// line is left to the caller.
constexpr GridFault read_grid_row(std::string_view line, int row, RoadGrid& grid) {
  for (int c = 0; c < ROAD_COLUMNS; ++c) {
    if (static_cast<size_t>(c) >= line.size()) return {0, c + 1, "a road row has six cells"};
    const LegendCell cell = road_legend(line[static_cast<size_t>(c)]);
    if (cell.value < 0) return {0, c + 1, "unknown road cell character"};
    const int index = row * ROAD_COLUMNS + c;
    grid.cells[index] = static_cast<uint8_t>(cell.value);
    if (cell.flashing) {
      if (grid.flash.count == FLASH_MAX_ENTRIES) return {0, c + 1, "more than 12 flashing slabs in one road"};
      grid.flash.entries[grid.flash.count++] = {static_cast<int16_t>(index), static_cast<int16_t>(cell.value)};
    }
  }
  if (line.size() > static_cast<size_t>(ROAD_COLUMNS) && line[ROAD_COLUMNS] != ' ')
    return {0, ROAD_COLUMNS + 1, "a road row has six cells; a note after them begins with a space"};
  return {};
}

// Reads a whole grid of `rows` rows at most, one per '\n'-ended line. Rows
// missing at the end are empty unless `all_rows` asks for every one.
constexpr GridFault read_road_grid(std::string_view text, int rows, bool all_rows, RoadGrid& grid) {
  int row = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (row == rows) return {row + 1, 1, "a road has too many rows"};
    GridFault f = read_grid_row(text.substr(at, end - at), row, grid);
    if (f.what) {
      f.line = row + 1;
      return f;
    }
    ++row;
    at = end + 1;
  }
  if (all_rows && row < rows) return {row + 1, 1, "a road has too few rows"};
  return {};
}
