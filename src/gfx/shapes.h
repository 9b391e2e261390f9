// The prepared road shapes: for every camera phase, row slot and column the
// span lists of every face a cell can show, built once at start-up, and the
// span engine that draws them (mirrored for the right half of the road,
// upside down for the title screen).
#pragma once

#include <array>
#include <cstdint>

constexpr int PHASES = 4;
constexpr int ROW_SLOTS = 11;
constexpr int COLUMNS_IN_PASS = 3;
constexpr int SHAPE_LIST_KINDS = 3;
constexpr int ROAD_SHAPE_ENTRIES = PHASES * ROW_SLOTS * COLUMNS_IN_PASS * SHAPE_LIST_KINDS;  // 396

enum ShapeListKind : int { FLOOR_LIST = 0, UPPER_LIST = 1, FRONT_LIST = 2 };
enum Pass : int { LEFT_PASS = 0, RIGHT_PASS = 1 };

constexpr int shape_entry(int phase, int slot, int column, int list) {
  return 99 * phase + 9 * slot + 3 * column + list;
}

// Shape format: colour byte (0..15, 16 = side colour, FEh filler, FFh end of
// shape), reference 40*L+20 (little-endian), start b (first byte 19-b), then
// per line mask0, full bytes n, mask1, step (0..19 left, 20..39 right by
// 40-step, FEh another run follows, FFh end of shape).
constexpr uint8_t SIDE_COLOUR = 16;
constexpr uint8_t SHAPE_END = 0xFF;
constexpr uint8_t RUN_END = 0xFE;

extern const uint8_t* ROAD_SHAPES[ROAD_SHAPE_ENTRIES];
extern int road_shape_bytes;  // bytes of shape data in use

constexpr std::array<uint8_t, 256> make_bit_reverse() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) {
    int r = 0;
    for (int b = 0; b < 8; ++b)
      if (i & (1 << b)) r |= 0x80 >> b;
    t[i] = static_cast<uint8_t>(r);
  }
  return t;
}
constexpr std::array<uint8_t, 256> BIT_REVERSE = make_bit_reverse();

// Road-area lines of each depth edge on the road surface, the block top and
// the slab underside, and the column width on the surface. EDGE_BELOW marks
// an edge that lies below line 80; EDGE_NONE a value no face needs.
struct EdgeLine {
  int8_t yf, yt, yb, w;
};
constexpr int8_t EDGE_BELOW = 99;
constexpr int8_t EDGE_NONE = -1;
constexpr int DEPTH_EDGES = 48;
extern const EdgeLine EDGE_LINES[DEPTH_EDGES];

void prepare_road_shapes();

// Where shapes land: the road area's first byte on the hidden page.
void set_shape_target(uint16_t road_area_base);
// Draws the shape at pos and returns the position of the next one. A floor
// colour of 0..15 replaces the stored colour (floor tops are stored as 0).
const uint8_t* draw_shape(const uint8_t* pos, int pass, bool title, int floor_colour = -1);
const uint8_t* skip_shape(const uint8_t* pos);

// The engine specialised once per pass and title flag.
using ShapeDrawer = const uint8_t* (*)(const uint8_t* pos, int floor_colour);
ShapeDrawer shape_drawer(int pass, bool title);
