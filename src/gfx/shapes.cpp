// Building the road shape table at start-up. The camera never projects at
// run time: every face a cell can show, at every depth the camera can take,
// is scan-converted here once into horizontal spans of the left half of the
// road area (the right half is its mirror image).
//
// The geometry: the column boundaries k (u = 50k road units from the centre
// line) on each plane are straight lines through a point half a line below
// the top of the road area, so boundary k on line y lies at pixel
// 160 - k * slope * (y - 0.5), slope 0.947 on the road surface, 1.32 on a
// block top and 0.82 on the underside of a slab. A face's lines come from
// EDGE_LINES, its pixels from the boundaries on those lines.
//
// Every pixel is decided in whole numbers: slopes and shares are counted in
// thousandths and hundredths, a position is a fraction of two integers, and
// a pixel is that fraction's floor or its nearest integer. The table is then
// the same bytes from every compiler and processor.
#include "gfx/shapes.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

constexpr int8_t B = EDGE_BELOW;
constexpr int8_t N = EDGE_NONE;
// clang-format off
const EdgeLine EDGE_LINES[DEPTH_EDGES] = {
  //  Yf  Yt   Yb    W
    {  2,  1,   N,   2 },  // 0
    {  2,  1,   N,   2 },  // 1
    {  2,  1,   N,   2 },  // 2
    {  2,  1,   N,   2 },  // 3
    {  3,  2,   4,   3 },  // 4
    {  3,  2,   4,   3 },  // 5
    {  4,  3,   5,   4 },  // 6
    {  4,  3,   5,   4 },  // 7
    {  5,  3,   6,   5 },  // 8
    {  5,  3,   6,   5 },  // 9
    {  6,  4,   7,   6 },  // 10
    {  7,  5,   8,   7 },  // 11
    {  7,  5,   8,   7 },  // 12
    {  8,  6,   9,   8 },  // 13
    {  8,  6,   9,   8 },  // 14
    { 10,  7,  11,   9 },  // 15
    { 10,  7,  11,   9 },  // 16
    { 11,  8,  13,  10 },  // 17
    { 12,  8,  14,  11 },  // 18
    { 13,  9,  15,  12 },  // 19
    { 14, 10,  16,  13 },  // 20
    { 15, 11,  17,  14 },  // 21
    { 16, 12,  19,  15 },  // 22
    { 17, 12,  20,  16 },  // 23
    { 19, 14,  22,  18 },  // 24
    { 20, 14,  23,  19 },  // 25
    { 22, 16,  26,  21 },  // 26
    { 24, 17,  28,  23 },  // 27
    { 26, 19,  30,  25 },  // 28
    { 28, 20,  32,  27 },  // 29
    { 31, 22,  36,  29 },  // 30
    { 34, 25,  39,  32 },  // 31
    { 37, 27,  42,  35 },  // 32
    { 40, 29,  46,  38 },  // 33
    { 44, 32,  50,  42 },  // 34
    { 49, 35,  56,  46 },  // 35
    { 54, 39,  62,  51 },  // 36
    { 59, 43,  68,  56 },  // 37
    { 65, 47,  75,  62 },  // 38
    { 72, 52,  81,  68 },  // 39 (underside: 81 or more)
    {  B, 59,   B,  77 },  // 40
    {  B, 65,   B,  84 },  // 41
    {  B, 72,   B,  94 },  // 42
    {  B, 80,   B, 104 },  // 43
    {  B,  B,   B,   N },  // 44
    {  B,  B,   B,   N },  // 45
    {  B,  B,   B,   N },  // 46
    {  B,  B,   B,   N },  // 47
};

// Width of a tunnel's opening as a share of its front face in hundredths,
// by height share t = 0.0, 0.1 .. 0.9 above the road; the opening's top line
// has 15.
constexpr int OPENING_SHARE[10] = {87, 86, 82, 78, 72, 67, 60, 52, 42, 25};
constexpr int OPENING_TOP_SHARE = 15;
constexpr int OPENING_SHARE_UNIT = 100;
// The dark inner wall seen through the opening, as a share of the face in
// thousandths, by t = 0.2 .. 0.8 and 0.9 on; outer column first. The outer
// column's wall fills the whole opening from t = 0.9 on (marked -1).
constexpr int CRESCENT_SHARE[2][8] = {
    {60, 110, 150, 220, 260, 320, 340,  -1},
    {20,  40,  70,  90, 120, 130, 130, 105},
};
constexpr int CRESCENT_SHARE_UNIT = 1000;
// clang-format on

const uint8_t* ROAD_SHAPES[ROAD_SHAPE_ENTRIES];
int road_shape_bytes = 0;

namespace {

constexpr int LAST_LINE = 80;
constexpr int LAST_PIXEL = 159;
constexpr int SHAPE_DATA_CAPACITY = 64 * 1024;
uint8_t shape_data[SHAPE_DATA_CAPACITY];

// The slopes in thousandths.
constexpr int SURFACE_SLOPE = 947, TOP_SLOPE = 1320, UNDERSIDE_SLOPE = 820;
constexpr int SLOPE_UNIT = 1000;

// n / d rounded down, and to the nearest integer with halves away from zero
// (d > 0).
int64_t floor_div(int64_t n, int64_t d) { return n / d - (n % d != 0 && n < 0 ? 1 : 0); }
int64_t round_div(int64_t n, int64_t d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((d - 2 * n) / (2 * d)); }
int to_pixel(int64_t p) { return static_cast<int>(p); }

// 160 - k * slope * (y - 1/2) = (2 * 160 * unit - k * slope * (2y - 1)) / (2 * unit)
int boundary(int slope, int k, int y) {
  return to_pixel(floor_div(320 * SLOPE_UNIT - int64_t{k} * slope * (2 * y - 1), 2 * SLOPE_UNIT));
}
int surface(int k, int y) { return boundary(SURFACE_SLOPE, k, y); }
int top_boundary(int k, int y) { return boundary(TOP_SLOPE, k, y); }
int underside(int k, int y) { return boundary(UNDERSIDE_SLOPE, k, y); }

// Surface line of an edge, extended below the road area from its column width
// where a face still needs to know how far down its foot lies (w / slope +
// 1/2), counted in units of 1 / FOOT_UNIT line.
constexpr int64_t FOOT_UNIT = 2 * SURFACE_SLOPE;
int64_t surface_line(int e) {
  const EdgeLine& edge = EDGE_LINES[e];
  if (edge.yf != EDGE_BELOW) return edge.yf * FOOT_UNIT;
  if (edge.w != EDGE_NONE) return 2 * SLOPE_UNIT * edge.w + SURFACE_SLOPE;
  return 1000 * FOOT_UNIT;
}
// Pixel of boundary k at the near end of a slab or block edge e: where that
// vertical corner stands. NO_PIXEL when the corner lies below the road area.
constexpr int NO_PIXEL = -10000;
int surface_corner(int k, int e) {
  const EdgeLine& edge = EDGE_LINES[e];
  if (edge.yf != EDGE_BELOW) return surface(k, edge.yf);
  if (edge.w != EDGE_NONE) return 160 - k * edge.w;
  return NO_PIXEL;
}
int top_corner(int k, int e) {
  const EdgeLine& edge = EDGE_LINES[e];
  return edge.yt != EDGE_BELOW ? top_boundary(k, edge.yt) : NO_PIXEL;
}

// One run of spans under construction: one span per line from its top line
// down, without gaps.
struct Run {
  uint8_t colour = 0;
  int first_line = 0;
  int lines = 0;
  int a[LAST_LINE + 1], b[LAST_LINE + 1];
};

// Scan-converts lines y0..y1 of a face (pixels span(y) -> [a, b]) into a run,
// clipped to the road area and the left half; the first line without a pixel
// after the run has begun ends it.
template <typename Span>
void scan(Run& run, uint8_t colour, int y0, int y1, Span span) {
  run.colour = colour;
  run.lines = 0;
  for (int y = y0 < 0 ? 0 : y0; y <= y1 && y <= LAST_LINE; ++y) {
    int a, b;
    span(y, a, b);
    if (a < 0) a = 0;
    if (b > LAST_PIXEL) b = LAST_PIXEL;
    if (a > b) {
      if (run.lines) break;
      continue;
    }
    if (!run.lines) run.first_line = y;
    run.a[run.lines] = a;
    run.b[run.lines] = b;
    ++run.lines;
  }
}

uint8_t left_mask(int from_bit) { return static_cast<uint8_t>(0xFF >> from_bit); }

// Writes a shape of up to two runs (empty runs are left out) at `at`.
int write_shape(int at, const Run* runs[], int count) {
  int last = -1, size = 0;
  for (int i = 0; i < count; ++i)
    if (runs[i]->lines) {
      last = i;
      size += 4 + 4 * runs[i]->lines;
    }
  if (last < 0) size = 1;
  // The bound is checked before anything is written, in every build.
  if (at + size > SHAPE_DATA_CAPACITY) {
    std::fputs("voidway: the road shapes outgrew their table\n", stderr);
    std::abort();
  }
  if (last < 0) {
    shape_data[at++] = SHAPE_END;
    return at;
  }
  for (int i = 0; i <= last; ++i) {
    const Run& run = *runs[i];
    if (!run.lines) continue;
    const int reference = 40 * run.first_line + 20;
    shape_data[at++] = run.colour;
    shape_data[at++] = static_cast<uint8_t>(reference & 0xFF);
    shape_data[at++] = static_cast<uint8_t>(reference >> 8);
    shape_data[at++] = static_cast<uint8_t>(19 - (run.a[0] >> 3));
    for (int j = 0; j < run.lines; ++j) {
      const int a = run.a[j], b = run.b[j];
      const int fb = a >> 3, lb = b >> 3;
      uint8_t m0, m1, n;
      if (fb == lb) {
        m0 = static_cast<uint8_t>(left_mask(a & 7) & ~left_mask((b & 7) + 1));
        n = 0;
        m1 = 0;
      } else {
        m0 = left_mask(a & 7);
        n = static_cast<uint8_t>(lb - fb - 1);
        m1 = static_cast<uint8_t>(~left_mask((b & 7) + 1));
      }
      uint8_t step;
      if (j + 1 < run.lines) {
        const int d = fb - (run.a[j + 1] >> 3);  // bytes further left on the next line
        assert(d >= -20 && d <= 19);
        step = static_cast<uint8_t>(d >= 0 ? d : 40 + d);
      } else {
        step = i == last ? SHAPE_END : RUN_END;
      }
      shape_data[at++] = m0;
      shape_data[at++] = n;
      shape_data[at++] = m1;
      shape_data[at++] = step;
    }
  }
  return at;
}

int write_one(int at, const Run& run) {
  const Run* runs[1] = {&run};
  return write_shape(at, runs, 1);
}
int write_two(int at, const Run& first, const Run& second) {
  const Run* runs[2] = {&first, &second};
  return write_shape(at, runs, 2);
}

// A share or a height share as the fraction num / den (den > 0).
struct Share {
  int64_t num, den;
};

// A table's share at height share t, read on the straight line between its
// points, which lie a tenth apart from point `first` (at t = first / 10) on.
Share share_between(const int* table, int unit, int first, Share t) {
  const int64_t tenths = 10 * t.num - first * t.den;  // (t - first / 10) * 10 * den
  const int64_t i = tenths / t.den;
  const int64_t f = tenths - i * t.den;  // beyond point i, over den
  const int a = table[i], b = table[i + 1];
  return {a * t.den + (b - a) * f, unit * t.den};
}

Share opening_share(Share t) {
  if (t.num <= 0) return {OPENING_SHARE[0], OPENING_SHARE_UNIT};
  if (10 * t.num >= 9 * t.den) return {OPENING_SHARE[9], OPENING_SHARE_UNIT};
  return share_between(OPENING_SHARE, OPENING_SHARE_UNIT, 0, t);
}

// The opening of a front face on line y: pixels [left, right), or empty.
struct Opening {
  int top_line, foot;    // the face's top line, and the line below its last
  int outer, inner;      // face pixels [outer, inner)
  int centre2;           // outer + inner: twice the face's centre
  int64_t surface_foot;  // the road surface line at the face, for the height share (FOOT_UNIT)
  // The height share of line y above the road surface: (foot - y) / (foot -
  // top line).
  Share height(int y) const {
    const int64_t num = surface_foot - y * FOOT_UNIT, den = surface_foot - top_line * FOOT_UNIT;
    return den < 0 ? Share{-num, -den} : Share{num, den};
  }
  bool on(int y, int& left, int& right) const {
    if (y <= top_line || y >= foot) return false;
    const Share share = y == top_line + 1 ? Share{OPENING_TOP_SHARE, OPENING_SHARE_UNIT} : opening_share(height(y));
    // centre -+ share * width / 2
    const int64_t half2 = share.num * (inner - outer);
    left = to_pixel(round_div(centre2 * share.den - half2, 2 * share.den));
    right = to_pixel(round_div(centre2 * share.den + half2, 2 * share.den));
    return right > left;
  }
};

// The colours the faces are stored with (floor tops are stored as 0 and
// drawn in the cell's own floor colour; side faces take the pass colour).
constexpr uint8_t SLAB_FRONT_COLOUR = 13;
constexpr uint8_t BLOCK_TOP_COLOUR = 13;
constexpr uint8_t ARCH_WALL_COLOUR = 15;
constexpr uint8_t BLOCK_FRONT_COLOUR = 12;
constexpr uint8_t OPENING_FILL_COLOUR = 12;

// Where one cell lies: its far and near depth edges, and its outer and inner
// boundaries (k counts the columns from the middle of the road).
struct CellPlace {
  int near_edge;  // index of the near depth edge
  int outer, inner;
  const EdgeLine& far;
  const EdgeLine& near;
  bool inner_faces;  // the centre line is seen edge-on: no inner faces there
};

// Floor list: floor top; slab front and slab inner side.
int build_floor_list(int at, const CellPlace& c) {
  Run top, front, side;
  scan(top, 0, c.far.yf, c.near.yf - 1,
       [&](int y, int& a, int& b) { a = surface(c.outer, y), b = surface(c.inner, y) - 1; });
  at = write_one(at, top);
  const int slab_out = surface_corner(c.outer, c.near_edge), slab_in = surface_corner(c.inner, c.near_edge);
  scan(front, SLAB_FRONT_COLOUR, c.near.yf, c.near.yb - 1, [&](int, int& a, int& b) { a = slab_out, b = slab_in - 1; });
  if (c.inner_faces) {
    const int far_x = surface(c.inner, c.far.yf);
    scan(side, SIDE_COLOUR, c.far.yf + 1, c.near.yb - 1, [&](int y, int& a, int& b) {
      a = std::max(surface(c.inner, y), slab_in);
      b = std::min(underside(c.inner, y), far_x) - 1;
    });
  }
  return write_two(at, front, side);
}

// The front face's opening, shared by the arch wall, the front and the fill.
Opening front_opening(const CellPlace& c) {
  Opening opening{};
  opening.top_line = c.near.yt;
  opening.foot = c.near.yf == EDGE_BELOW ? LAST_LINE + 1 : c.near.yf;
  opening.surface_foot = surface_line(c.near_edge);
  opening.outer = top_corner(c.outer, c.near_edge);
  opening.inner = top_corner(c.inner, c.near_edge);
  opening.centre2 = opening.outer + opening.inner;
  return opening;
}

// The arch's inner wall on line y: a crescent whose width, a share of the
// face, follows the height in the opening. Empty: a > b.
void arch_wall_span(const Opening& opening, const int* share, int y, int& a, int& b) {
  int left, right;
  a = 1, b = 0;
  if (!opening.on(y, left, right)) return;
  // The wall reads the height share in ten-thousandths, rounded down.
  const Share exact = opening.height(y);
  const Share t{floor_div(10000 * exact.num, exact.den), 10000};
  if (10 * t.num < 2 * t.den) return;
  Share s;
  if (10 * t.num >= 9 * t.den) {
    s = {share[7], CRESCENT_SHARE_UNIT};
  } else if (10 * t.num >= 8 * t.den) {
    s = {share[6], CRESCENT_SHARE_UNIT};
  } else {
    s = share_between(share, CRESCENT_SHARE_UNIT, 2, t);
  }
  const int width = s.num < 0 ? right - left : to_pixel(round_div(s.num * (opening.inner - opening.outer), s.den));
  a = left;
  b = std::min(left + width, right) - 1;
}

// Upper list: arch inner wall; block top; block inner side.
int build_upper_list(int at, const CellPlace& c, int k, const Opening& opening, bool has_front) {
  Run wall, top, side;
  if (c.inner_faces && has_front) {
    const int* share = CRESCENT_SHARE[k];
    scan(wall, ARCH_WALL_COLOUR, c.near.yt + 1, opening.foot - 1,
         [&](int y, int& a, int& b) { arch_wall_span(opening, share, y, a, b); });
  }
  at = write_one(at, wall);
  scan(top, BLOCK_TOP_COLOUR, c.far.yt, c.near.yt - 1,
       [&](int y, int& a, int& b) { a = top_boundary(c.outer, y), b = top_boundary(c.inner, y) - 1; });
  at = write_one(at, top);
  if (c.inner_faces) {
    const int far_x = top_boundary(c.inner, c.far.yt);
    const int near_x = top_corner(c.inner, c.near_edge);
    scan(side, SIDE_COLOUR, c.far.yt + 1, c.near.yf == EDGE_BELOW ? LAST_LINE : c.near.yf - 1,
         [&](int y, int& a, int& b) {
           a = std::max(top_boundary(c.inner, y), near_x);
           b = std::min(surface(c.inner, y), far_x) - 1;
         });
  }
  return write_one(at, side);
}

// Front list: the block front around its opening (left part with the left
// half of the lintel, right part with the right half); the opening fill.
int build_front_list(int at, const CellPlace& c, const Opening& opening, bool has_front) {
  Run left_part, right_part, fill;
  if (has_front) {
    const int middle = to_pixel(round_div(opening.centre2, 2));
    scan(left_part, BLOCK_FRONT_COLOUR, c.near.yt, opening.foot - 1, [&](int y, int& a, int& b) {
      int left, right;
      a = opening.outer;
      b = (opening.on(y, left, right) ? left : middle) - 1;
    });
    scan(right_part, BLOCK_FRONT_COLOUR, c.near.yt, opening.foot - 1, [&](int y, int& a, int& b) {
      int left, right;
      a = opening.on(y, left, right) ? right : middle;
      b = opening.inner - 1;
    });
  }
  at = write_two(at, left_part, right_part);
  if (has_front) {
    scan(fill, OPENING_FILL_COLOUR, c.near.yt + 1, opening.foot - 1, [&](int y, int& a, int& b) {
      int left, right;
      a = 1, b = 0;
      if (opening.on(y, left, right)) a = left, b = right - 1;
    });
  }
  return write_one(at, fill);
}

// The three lists of the cell in column k (from the middle) of row slot
// `slot` in camera phase `phase`.
int build_cell(int at, int phase, int slot, int k) {
  const int far_edge = 4 * slot + phase;
  const int near_edge = far_edge + 4;
  const CellPlace c{near_edge, 3 - k, 2 - k, EDGE_LINES[far_edge], EDGE_LINES[near_edge], k != 2};
  ROAD_SHAPES[shape_entry(phase, slot, k, FLOOR_LIST)] = &shape_data[at];
  at = build_floor_list(at, c);
  const Opening opening = front_opening(c);
  const bool has_front = c.near.yt != EDGE_BELOW;
  ROAD_SHAPES[shape_entry(phase, slot, k, UPPER_LIST)] = &shape_data[at];
  at = build_upper_list(at, c, k, opening, has_front);
  ROAD_SHAPES[shape_entry(phase, slot, k, FRONT_LIST)] = &shape_data[at];
  return build_front_list(at, c, opening, has_front);
}

}  // namespace

void prepare_road_shapes() {
  int at = 0;
  for (int phase = 0; phase < PHASES; ++phase)
    for (int slot = 0; slot < ROW_SLOTS; ++slot)
      for (int k = 0; k < COLUMNS_IN_PASS; ++k) at = build_cell(at, phase, slot, k);
  road_shape_bytes = at;
}
