/*
 * Paints a row of roads into one pixel buffer in memory and hands it to the PNG writer at the end.
 * Each road gets a column of its own: its flash list is first turned into a flag per cell, then
 * the cells are drawn row by row with the marks in the gutter to their left. All drawing goes
 * through Sheet::set(), which does the clipping.
 */
#include "tools/roads/road_sheet.h"

#include <cstdint>

#include "data/font.h"
#include "gfx/draw.h"
#include "gfx/screen.h"
#include "gfx/video.h"
#include "platform/png_file.h"

namespace {

constexpr int CELL_W = 6, CELL_H = 3;
constexpr int ROAD_W = CELL_W * ROAD_COLUMNS;
constexpr int GUTTER = 14, TOP = 14, BOTTOM = 6;
constexpr int TICK = 4;  // the row ticks stand in the gutter left of a road
constexpr uint32_t BACKDROP = 0xff20202c, TICK_10 = 0xff50505c, TICK_50 = 0xff9090a0;
// Both rows follow from z as (z - 1) / 4, the solver's own rule: 399 / 4 gives 99 and 751 / 4
// gives 187.
constexpr int CHECKPOINT_ROW = 99;  // z 400
constexpr int END_ROW = 187;        // z 752

uint32_t colour(int n) { return 0xff000000u | palette_value_rgb(PALETTE_REGS[n & 15]); }

struct Sheet {
  int w, h;
  std::vector<uint32_t> px;
  // Pixels outside the sheet are dropped, so callers need not clip a label that runs over its
  // edge.
  void set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
  void fill(int x, int y, int fw, int fh, uint32_t c) {
    for (int j = 0; j < fh; ++j)
      for (int i = 0; i < fw; ++i) set(x + i, y + j, c);
  }
  // A character without a glyph still advances 8 pixels, which keeps the centring by label length
  // right.
  void text(int x, int y, const std::string& s, uint32_t c) {
    for (char ch : s) {
      const int g = glyph_of_char(static_cast<uint8_t>(ch));
      if (g >= 0 && g < FONT_GLYPHS)
        for (int r = 0; r < 8; ++r)
          for (int i = 0; i < 8; ++i)
            if (FONT[g][r] & (0x80 >> i)) set(x + i, y + r, c);
      x += 8;
    }
  }
};

void draw_cell(Sheet& s, int x, int y, int value, bool flashing) {
  const uint32_t black = colour(0), light_grey = colour(13), dark_grey = colour(15);
  if (value == CELL_BLOCK) {
    s.fill(x, y, CELL_W, CELL_H, dark_grey);
    s.fill(x + 1, y, CELL_W - 2, 1, light_grey);  // the block's top edge
    return;
  }
  // The low four bits are the floor colour; 0 means no floor and is drawn black.
  const int floor = value & 15;
  s.fill(x, y, CELL_W, CELL_H, floor ? colour(floor) : black);
  if (value >= CELL_TUNNEL) {
    s.fill(x, y, 1, CELL_H, light_grey);  // the tunnel's walls
    s.fill(x + CELL_W - 1, y, 1, CELL_H, light_grey);
  }
  // Odd pixel rows start one pixel further right, which makes the checkers. Blocks have returned
  // above, so they never show them.
  if (flashing)
    for (int j = 0; j < CELL_H; ++j)
      for (int i = (j & 1); i < CELL_W; i += 2) s.set(x + i, y + j, black);
}

}  // namespace

bool write_road_sheet(const std::string& path, const std::vector<SheetRoad>& roads) {
  const int count = static_cast<int>(roads.size());
  Sheet s{GUTTER + count * (ROAD_W + GUTTER), TOP + ROAD_ROWS * CELL_H + BOTTOM, {}};
  s.px.assign(static_cast<size_t>(s.w * s.h), BACKDROP);
  for (int n = 0; n < count; ++n) {
    const SheetRoad& road = roads[static_cast<size_t>(n)];
    const int left = GUTTER + n * (ROAD_W + GUTTER);
    s.text(left + (ROAD_W - 8 * static_cast<int>(road.label.size())) / 2, 3, road.label, colour(8));
    bool flashing[ROAD_CELLS] = {};
    for (int i = 0; i < road.flash.count; ++i)
      if (road.flash.entries[i].cell >= 0 && road.flash.entries[i].cell < ROAD_CELLS)
        flashing[road.flash.entries[i].cell] = true;
    for (int row = 0; row < ROAD_ROWS; ++row) {
      // Image y grows downwards, so the rows are flipped: the last road row lands at TOP.
      const int y = TOP + (ROAD_ROWS - 1 - row) * CELL_H;
      for (int c = 0; c < ROAD_COLUMNS; ++c)
        draw_cell(s, left + c * CELL_W, y, road.cells[row * ROAD_COLUMNS + c], flashing[row * ROAD_COLUMNS + c]);
      const int mid = y + CELL_H / 2;
      // These marks start two pixels further left than the plain ticks, and all end short of the
      // road's edge.
      if (row == CHECKPOINT_ROW)
        s.fill(left - TICK - 2, mid, TICK + 1, 1, colour(12));
      else if (row == END_ROW)
        s.fill(left - TICK - 2, mid, TICK + 1, 1, colour(10));
      else if (row % 10 == 0)
        s.fill(left - TICK, mid, row % 50 == 0 ? TICK - 1 : TICK - 2, 1, row % 50 == 0 ? TICK_50 : TICK_10);
    }
  }
  return platform::write_rgb_png(path.c_str(), s.px.data(), s.w, s.h);
}
