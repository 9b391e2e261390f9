// Paints the five stored pictures and the star backdrop with simple shapes,
// ordered dithering and the game's own font, and writes them as a C++ source
// of planar tables. Run by the build; the output is deterministic: its
// numbers are Reals (real.h), whose rounding is computed in whole numbers,
// so every build machine paints the same bytes.
//   paint_pictures OUT.cpp
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/art/real.h"
#include "data/font.h"

namespace {

using art::Real;
using art::operator""_r;
using art::hypot;
using art::pi;

// The palette by colour number.
constexpr uint8_t BLACK = 0;
constexpr uint8_t LGREEN = 1;
constexpr uint8_t PINK = 2;
constexpr uint8_t LBLUE = 3;
constexpr uint8_t VIOLET = 4;
constexpr uint8_t BROWN = 5;
constexpr uint8_t DRED = 6;
constexpr uint8_t LRED = 7;
constexpr uint8_t WHITE = 8;
constexpr uint8_t BLUE = 9;
constexpr uint8_t YELLOW = 10;
constexpr uint8_t GREEN = 11;
constexpr uint8_t LCYAN = 12;
constexpr uint8_t LGREY = 13;
constexpr uint8_t CYAN = 14;
constexpr uint8_t DGREY = 15;

constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A fixed pseudo-random sequence, so every build paints the same stars.
struct Dice {
  uint32_t s;
  uint32_t next() {
    s = s * 1103515245u + 12345u;
    return (s >> 16) & 0x7fff;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

struct Canvas {
  int h;
  std::vector<uint8_t> px;
  explicit Canvas(int lines) : h(lines), px(static_cast<size_t>(320 * lines), BLACK) {}
  void set(int x, int y, uint8_t c) {
    if (x >= 0 && x < 320 && y >= 0 && y < h) px[static_cast<size_t>(y * 320 + x)] = c;
  }
  uint8_t at(int x, int y) const {
    return (x >= 0 && x < 320 && y >= 0 && y < h) ? px[static_cast<size_t>(y * 320 + x)] : 0;
  }
  void rect(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, c);
  }
  // Level 0..16 of colour b over colour a, by the ordered dither.
  void dither(int x, int y, uint8_t a, uint8_t b, int level) { set(x, y, level > BAYER[y & 3][x & 3] ? b : a); }
  void dither_rect(int x0, int y0, int x1, int y1, uint8_t a, uint8_t b, int level) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) dither(x, y, a, b, level);
  }
  void hline(int x0, int x1, int y, uint8_t c) { rect(x0, y, x1, y, c); }
  void vline(int x, int y0, int y1, uint8_t c) { rect(x, y0, x, y1, c); }
  void ellipse(Real cx, Real cy, Real rx, Real ry, uint8_t c) {
    for (int y = truncate(cy - ry - 1); y <= cy + ry + 1; ++y)
      for (int x = truncate(cx - rx - 1); x <= cx + rx + 1; ++x) {
        Real dx = (x - cx) / rx, dy = (y - cy) / ry;
        if (dx * dx + dy * dy <= 1.0_r) set(x, y, c);
      }
  }
  void disc(Real cx, Real cy, Real r, uint8_t c) { ellipse(cx, cy, r, r, c); }
  void ring(Real cx, Real cy, Real r0, Real r1, uint8_t c) {
    for (int y = truncate(cy - r1 - 1); y <= cy + r1 + 1; ++y)
      for (int x = truncate(cx - r1 - 1); x <= cx + r1 + 1; ++x) {
        Real d = hypot(x - cx, y - cy);
        if (d >= r0 && d <= r1) set(x, y, c);
      }
  }
  void line(int x1, int y1, int x2, int y2, uint8_t c) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, e = dx - dy;
    for (;;) {
      set(x1, y1, c);
      if (x1 == x2 && y1 == y2) break;
      int e2 = 2 * e;
      if (e2 > -dy) e -= dy, x1 += sx;
      if (e2 < dx) e += dx, y1 += sy;
    }
  }
  void polygon(const std::vector<std::pair<Real, Real>>& pts, uint8_t c) {
    Real top = 1000000000, bottom = -1000000000;
    for (auto& p : pts) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
    for (int y = truncate(top); y <= bottom; ++y) {
      std::vector<Real> xs;
      for (size_t i = 0; i < pts.size(); ++i) {
        auto a = pts[i], b = pts[(i + 1) % pts.size()];
        Real yc = y + 0.5_r;
        if ((a.second <= yc && b.second > yc) || (b.second <= yc && a.second > yc))
          xs.push_back(a.first + (yc - a.second) * (b.first - a.first) / (b.second - a.second));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = round(xs[i]); x < round(xs[i + 1]); ++x) set(x, y, c);
    }
  }
  // Text in the game's font, one colour per glyph row.
  void text(int x, int y, const char* s, const uint8_t* rows) {
    for (; *s; ++s, x += 8) {
      char ch = *s;
      int g = ch >= 'A' && ch <= 'Z'   ? 13 + ch - 'A'
              : ch >= 'a' && ch <= 'z' ? 39 + ch - 'a'
              : ch >= '0' && ch <= '9' ? 65 + ch - '0'
              : ch == '.'              ? 75
              : ch == ','              ? 76
              : ch == '!'              ? 77
              : ch == '\''             ? 83
              : ch == '-'              ? 85
                                       : -1;
      if (g < 0) continue;
      for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i)
          if (FONT[g][r] & (0x80 >> i)) set(x + i, y + r, rows[r]);
    }
  }
};

// A sky of still stars: mostly dim, a few bright ones with a cross of light.
// With blue off (the play backdrop, where blue is the moving stars' colour)
// the blue share goes to dark grey.
void starfield(Canvas& c, int y0, int y1, int count, uint32_t seed, bool blue = true) {
  Dice d{seed};
  for (int i = 0; i < count; ++i) {
    int x = d.below(320), y = y0 + d.below(y1 - y0 + 1), kind = d.below(100);
    if (c.at(x, y) != BLACK) continue;
    if (kind < 55)
      c.set(x, y, DGREY);
    else if (kind < 80)
      c.set(x, y, blue ? BLUE : DGREY);
    else if (kind < 94)
      c.set(x, y, LGREY);
    else {
      c.set(x, y, WHITE);
      if (kind >= 98) {
        c.set(x - 1, y, LGREY), c.set(x + 1, y, LGREY), c.set(x, y - 1, LGREY), c.set(x, y + 1, LGREY);
      }
    }
  }
}

// A lit sphere: light from the upper left, dithered from lit to dark colour
// through a middle one, with a black night side.
void planet(Canvas& c, Real cx, Real cy, Real r, uint8_t lit, uint8_t mid, uint8_t dark, int ymax) {
  for (int y = truncate(cy - r); y <= cy + r && y <= ymax; ++y)
    for (int x = truncate(cx - r); x <= cx + r; ++x) {
      Real dx = (x - cx) / r, dy = (y - cy) / r;
      if (dx * dx + dy * dy > 1.0_r) continue;
      Real light = 0.55_r - 0.6_r * dx - 0.45_r * dy + 0.25_r * sqrt(std::max(0.0_r, 1 - dx * dx - dy * dy));
      int level = truncate(light * 32);
      if (level > 16)
        c.dither(x, y, mid, lit, level - 16);
      else if (level > 0)
        c.dither(x, y, dark, mid, level);
      else
        c.dither(x, y, BLACK, dark, 16 + level * 2);
    }
}

// The ship as a big painting: blue hull, light cyan canopy, pink pods with a
// glowing cross; (cx, cy) is the middle of the hull's rear face, s the scale.
void big_ship(Canvas& c, Real cx, Real cy, Real s, bool glow) {
  // Shadow on the ground below it.
  c.ellipse(cx, cy + 9 * s, 30 * s, 3 * s, BLACK);
  // Top face and hull.
  c.polygon(
      {{cx - 20 * s, cy - 4 * s}, {cx - 12 * s, cy - 8 * s}, {cx + 12 * s, cy - 8 * s}, {cx + 20 * s, cy - 4 * s}},
      LBLUE);
  c.rect(truncate(cx - 19 * s), truncate(cy - 4 * s), truncate(cx + 19 * s), truncate(cy + 4 * s), BLUE);
  c.hline(truncate(cx - 19 * s), truncate(cx + 19 * s), truncate(cy - 4 * s), LBLUE);
  c.rect(truncate(cx - 17 * s), truncate(cy + 4 * s), truncate(cx + 17 * s), truncate(cy + 6 * s), DGREY);
  c.rect(truncate(cx - 5 * s), truncate(cy - 0.5_r * s), truncate(cx + 5 * s), truncate(cy + 0.5_r * s), LGREY);
  c.disc(cx - 13 * s, cy, 1.2_r * s, LRED);
  c.disc(cx + 13 * s, cy, 1.2_r * s, LRED);
  // Canopy.
  c.ellipse(cx, cy - 8 * s, 8 * s, 5 * s, CYAN);
  c.ellipse(cx, cy - 8 * s, 7 * s, 4.2_r * s, LCYAN);
  c.ellipse(cx - 3 * s, cy - 10 * s, 2 * s, 1 * s, WHITE);
  c.rect(truncate(cx - 9 * s), truncate(cy - 4 * s) + 1, truncate(cx + 9 * s), truncate(cy - 3 * s), BLUE);
  c.hline(truncate(cx - 12 * s), truncate(cx + 12 * s), truncate(cy - 4 * s), LBLUE);
  // Pods.
  for (int side = -1; side <= 1; side += 2) {
    Real px = cx + side * 24 * s;
    c.disc(px, cy + 1 * s, 7 * s, PINK);
    c.disc(px, cy + 1 * s, 5.5_r * s, VIOLET);
    c.disc(px - 1.5_r * s, cy - 2.5_r * s, 1.2_r * s, WHITE);
    uint8_t arm = glow ? LRED : DGREY, heart = glow ? YELLOW : DGREY;
    c.rect(truncate(px - 4 * s), truncate(cy + 0.2_r * s), truncate(px + 4 * s), truncate(cy + 1.8_r * s), arm);
    c.rect(truncate(px - 0.8_r * s), truncate(cy - 3 * s), truncate(px + 0.8_r * s), truncate(cy + 5 * s), arm);
    c.disc(px, cy + 1 * s, 1.3_r * s, heart);
  }
}

// ---------------------------------------------------------------- backdrop

Canvas paint_backdrop() {
  Canvas c(139);
  // The star band (lines 14..57) is the deep sky the blue stars stream
  // across: black with a sparse sprinkle of still stars, none of them blue,
  // and one small planet, so the moving stars are what the eye finds there.
  constexpr int BAND_TOP = 14, BAND_BOTTOM = 57;
  // Below the horizon, seen only beside the road and through its gaps, the
  // nebula glows in violet and grey. The two lines where the ship's shadow
  // falls over a gap stay dark: the shadow recolours whatever it finds
  // there, and it must find nothing over empty space.
  constexpr int SHADOW_TOP = 113, SHADOW_BOTTOM = 114;
  struct Cloud {
    Real x, y, rx, ry;
    uint8_t tint, glow;
  };
  const Cloud clouds[] = {
      {30, 74, 60, 14, VIOLET, PINK},  {120, 96, 70, 12, DGREY, LGREY}, {292, 70, 48, 13, VIOLET, PINK},
      {70, 124, 70, 10, VIOLET, PINK}, {250, 126, 60, 9, DGREY, LGREY}, {200, 90, 40, 8, VIOLET, PINK},
  };
  Dice grain{99};
  for (int y = BAND_BOTTOM + 1; y < 139; ++y)
    for (int x = 0; x < 320; ++x) {
      Real density = 0, strongest = 0;
      const Cloud* own = &clouds[0];
      for (const Cloud& k : clouds) {
        Real dx = (x - k.x) / k.rx, dy = (y - k.y) / k.ry;
        Real w = exp(-(dx * dx + dy * dy)) * (0.8_r + 0.2_r * sin(x * 0.21_r + y * 0.37_r));
        density += w;
        if (w > strongest) strongest = w, own = &k;
      }
      // The clouds thin out toward the horizon, so the band above stays clean.
      density *= std::min(1.0_r, (y - BAND_BOTTOM) / 14.0_r);
      const int roll = grain.below(100);
      if (density > 0.95_r && roll < 6)
        c.set(x, y, own->glow);
      else if (roll < truncate(density * 26))
        c.set(x, y, own->tint);
    }
  starfield(c, BAND_BOTTOM + 1, 138, 110, 7, false);
  starfield(c, BAND_TOP, BAND_BOTTOM, 90, 17, false);
  // A small ringed planet far off to the upper right, in the margin right
  // of the hall of fame's road column (which ends at x 305), so no row of
  // the table is ever drawn over it.
  constexpr int PLANET_X = 313, PLANET_Y = 34, PLANET_R = 4, RING_HALF = 6;
  planet(c, PLANET_X, PLANET_Y, PLANET_R, LGREEN, GREEN, CYAN, 200);
  for (int x = PLANET_X - RING_HALF; x <= PLANET_X + RING_HALF; ++x) {
    Real t = (x - PLANET_X) / Real(RING_HALF);
    int y = round(PLANET_Y + 1 + 1.5_r * t);
    Real dist = abs(t);
    if (dist > 0.55_r || y > PLANET_Y + 1) c.set(x, y, dist > 0.85_r ? DGREY : LGREY);
  }
  for (int x = 0; x < 320; ++x)
    for (int y = SHADOW_TOP; y <= SHADOW_BOTTOM; ++y) c.set(x, y, BLACK);
  return c;
}

// -------------------------------------------------------------- play panel

// The dial faces the dashboard draws on: needles from these centres to tips
// at radius 16 must land on black.
constexpr int SPEED_X = 118, OXYGEN_X = 188, DIAL_Y = 172 - 139, DIAL_FACE = 18;
constexpr int FUEL_X = 153, FUEL_Y = 160 - 139;

void bevel_box(Canvas& c, int x0, int y0, int x1, int y1, uint8_t face, uint8_t light, uint8_t shade) {
  c.rect(x0, y0, x1, y1, face);
  c.hline(x0, x1, y0, light);
  c.vline(x0, y0, y1, light);
  c.hline(x0, x1, y1, shade);
  c.vline(x1, y0, y1, shade);
}

// A tiny 3 x 5 lettering for the panel's labels.
struct MicroGlyph {
  char ch;
  const char* rows[5];
};
// clang-format off
constexpr MicroGlyph MICRO[] = {
    {'S', {"###", "#..", "###", "..#", "###"}},
    {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
};
// clang-format on

void micro_text(Canvas& c, int x, int y, const char* s, uint8_t colour) {
  for (; *s; ++s, x += 4)
    for (const MicroGlyph& g : MICRO)
      if (g.ch == *s)
        for (int r = 0; r < 5; ++r)
          for (int i = 0; i < 3; ++i)
            if (g.rows[r][i] == '#') c.set(x + i, y + r, colour);
}

void dial(Canvas& c, int cx, int cy, const uint8_t* scale) {
  c.disc(cx + 1, cy + 1, DIAL_FACE + 4, BLACK);  // drop shadow in the panel
  c.disc(cx, cy, DIAL_FACE + 3.5_r, LGREY);
  c.ring(cx, cy, DIAL_FACE + 2.5_r, DIAL_FACE + 3.6_r, WHITE);
  for (int y = cy - 22; y <= cy + 22; ++y)  // the lower right of the bezel in shade
    for (int x = cx - 22; x <= cx + 22; ++x) {
      Real d = hypot(x - cx, y - cy);
      if (d > DIAL_FACE + 1.5_r && d <= DIAL_FACE + 3.6_r && (x - cx) + (y - cy) > 4) c.set(x, y, DGREY);
    }
  c.disc(cx, cy, DIAL_FACE + 1.5_r, BLACK);
  // The scale: 25 steps clockwise from lower left over the top to lower right.
  for (int v = 0; v <= 24; ++v) {
    Real a = (225.0_r - v * 11.25_r) * pi() / 180.0_r;
    Real r0 = v % 4 == 0 ? DIAL_FACE - 1.0_r : DIAL_FACE + 0.2_r, r1 = DIAL_FACE + 1.4_r;
    for (Real r = r0; r <= r1; r += 0.3_r) c.set(round(cx + r * cos(a)), round(cy - r * sin(a)), scale[v]);
  }
}

Canvas paint_play() {
  Canvas c(61);
  // The panel body: dark metal with a fine light brushing.
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < 320; ++x) c.dither(x, y, DGREY, LGREY, (x * 7 + y * 3) % 23 == 0 ? 6 : 0);
  // The top rim and a cyan trim line.
  c.hline(0, 319, 0, WHITE);
  c.hline(0, 319, 1, LGREY);
  c.hline(0, 319, 2, LGREY);
  c.hline(0, 319, 3, BLACK);
  c.hline(0, 319, 4, CYAN);
  c.hline(0, 319, 60, BLACK);
  // The raised instrument console in the middle.
  c.polygon({{84, 60}, {92, 8}, {228, 8}, {236, 60}}, DGREY);
  c.line(92, 8, 228, 8, LGREY);
  c.line(92, 8, 84, 60, LGREY);
  c.line(228, 8, 236, 60, BLACK);
  // Side wings: vent grilles and status lamps.
  for (int side = 0; side < 2; ++side) {
    int x0 = side == 0 ? 8 : 244, x1 = side == 0 ? 76 : 312;
    bevel_box(c, x0, 12, x1, 52, BLACK, BLACK, LGREY);
    for (int y = 15; y <= 49; y += 3) c.hline(x0 + 3, x1 - 3, y, side == 0 ? BLUE : VIOLET);
    // A small scope on the left, a row of lamps on the right.
    if (side == 0) {
      bevel_box(c, 14, 18, 70, 46, BLACK, DGREY, LGREY);
      for (int x = 18; x <= 66; x += 8) c.vline(x, 20, 44, GREEN);
      for (int y = 22; y <= 44; y += 6) c.hline(16, 68, y, GREEN);
      for (int x = 16; x <= 68; ++x) c.set(x, round(32 + 9 * sin((x - 16) * 0.24_r)), LGREEN);
    } else {
      const uint8_t lamps[6] = {LGREEN, YELLOW, LRED, LCYAN, LGREEN, PINK};
      for (int i = 0; i < 6; ++i) {
        int lx = 254 + i * 10;
        c.disc(lx, 22, 3, BLACK);
        c.disc(lx, 22, 2.2_r, lamps[i]);
        c.set(lx - 1, 21, WHITE);
      }
      bevel_box(c, 252, 30, 304, 46, BLACK, DGREY, LGREY);
      for (int i = 0; i < 12; ++i) c.rect(255 + i * 4, 40 - (i * 5 % 9), 256 + i * 4, 43, i < 8 ? LGREEN : LRED);
    }
  }
  // Speed dial: green, yellow, red toward the top speeds.
  uint8_t speed_scale[25], oxygen_scale[25];
  for (int v = 0; v <= 24; ++v) {
    speed_scale[v] = v < 14 ? LGREEN : v < 20 ? YELLOW : LRED;
    oxygen_scale[v] = v < 5 ? LRED : v < 10 ? YELLOW : LCYAN;
  }
  dial(c, SPEED_X, DIAL_Y, speed_scale);
  dial(c, OXYGEN_X, DIAL_Y, oxygen_scale);
  // The fuel gauge: a small half-moon window below its pivot, empty at the
  // left in red, full at the right in green.
  c.ellipse(FUEL_X, FUEL_Y + 1, 13, 11, LGREY);
  c.ellipse(FUEL_X, FUEL_Y + 1, 12, 10, BLACK);
  c.rect(FUEL_X - 14, FUEL_Y - 11, FUEL_X + 14, FUEL_Y - 3, DGREY);
  c.hline(FUEL_X - 13, FUEL_X + 13, FUEL_Y - 3, LGREY);
  for (int i = 0; i < 8; ++i) {
    Real a = (200.0_r + i * (140.0_r / 7)) * pi() / 180.0_r;
    uint8_t col = i < 2 ? LRED : i < 5 ? YELLOW : LGREEN;
    for (Real r = 9.0_r; r <= 10.5_r; r += 0.5_r) c.set(round(FUEL_X + r * cos(a)), round(FUEL_Y - r * sin(a)), col);
  }
  // Labels in the dial faces' unswept lower wedge, and the fuel gauge's ends
  // on its cover.
  micro_text(c, SPEED_X - 9, DIAL_Y + 11, "SPEED", LGREY);
  micro_text(c, OXYGEN_X - 5, DIAL_Y + 11, "OXY", LGREY);
  micro_text(c, FUEL_X - 11, FUEL_Y - 9, "E", LRED);
  micro_text(c, FUEL_X + 9, FUEL_Y - 9, "F", LGREEN);
  // The distance window below the fuel gauge.
  bevel_box(c, 141, 186 - 139, 166, 194 - 139, BLACK, BLACK, LGREY);
  c.hline(141, 166, 185 - 139, DGREY);
  // The jump-power stack: a black slot with a cyan frame.
  bevel_box(c, 213, 151 - 139, 223, 193 - 139, BLACK, BLACK, LGREY);
  c.vline(212, 150 - 139, 193 - 139, CYAN);
  // Rivets along the console.
  for (int x = 96; x <= 224; x += 16) {
    c.set(x, 11, LGREY);
    c.set(x + 1, 12, BLACK);
  }
  return c;
}

// -------------------------------------------------------------- hall panel

Canvas paint_hall() {
  Canvas c(61);
  starfield(c, 0, 18, 70, 11);
  // A reddish plain stretching to the horizon, darker and finer far off.
  for (int y = 14; y < 61; ++y)
    for (int x = 0; x < 320; ++x) {
      Real depth = (y - 14) / 46.0_r;
      int level = truncate(depth * 18);
      uint8_t a = y < 30 ? DRED : BROWN, b = y < 30 ? BROWN : LRED;
      if (y < 16)
        c.set(x, y, DRED);
      else
        c.dither(x, y, a, b, y < 30 ? level : level - 8);
    }
  // Furrows running to the vanishing point.
  for (int k = -10; k <= 10; ++k)
    if (k != 0)
      for (int y = 16; y < 61; ++y) {
        int x = round(160 + k * (y - 12) * 2.2_r);
        if (y % 2 == 0) c.set(x, y, DRED);
      }
  // Distant mesas on the horizon.
  c.polygon({{0, 14}, {0, 9}, {18, 9}, {26, 12}, {60, 12}, {70, 8}, {96, 8}, {104, 14}}, BROWN);
  c.polygon({{210, 14}, {222, 10}, {250, 10}, {258, 6}, {290, 6}, {300, 11}, {320, 11}, {320, 14}}, BROWN);
  c.hline(70, 96, 8, LRED);
  c.hline(258, 290, 6, LRED);
  // A few rocks.
  Dice d{3};
  for (int i = 0; i < 14; ++i) {
    int x = d.below(320), y = 24 + d.below(36);
    Real r = 1 + (y - 20) / 14.0_r;
    c.ellipse(x + 1, y + 1, r * 1.6_r, r * 0.7_r, DRED);
    c.ellipse(x, y, r * 1.5_r, r * 0.6_r, LRED);
  }
  big_ship(c, 160, 34, 1.35_r, false);
  return c;
}

// -------------------------------------------------------------- title

Canvas paint_title() {
  Canvas c(200);
  starfield(c, 0, 130, 420, 21);
  // The planet hanging on the horizon, ringed in cyan: the far side of the
  // ring passes behind the globe, the near side in front of it.
  planet(c, 246, 128, 40, YELLOW, BROWN, DRED, 131);
  for (int step = 0; step < 720; ++step) {
    Real a = step * pi() / 360;
    for (int w = 0; w < 3; ++w) {
      Real rx = 60 + w * 2.0_r, ry = 9 + w * 0.4_r;
      int x = round(246 + rx * cos(a)), y = round(122 - ry * sin(a));
      bool far_side = sin(a) > 0, on_globe = hypot(x - 246, y - 128) < 40;
      if (y < 132 && !(far_side && on_globe)) c.set(x, y, w == 1 ? LCYAN : CYAN);
    }
  }
  // The ground: a cratered grey-violet plain, lit from the right.
  for (int y = 132; y < 190; ++y)
    for (int x = 0; x < 320; ++x) {
      Real depth = (y - 132) / 58.0_r;
      int level = truncate(depth * 16 + 3 * sin(x * 0.07_r + y * 0.3_r));
      c.dither(x, y, y < 150 ? VIOLET : DGREY, y < 150 ? DGREY : LGREY, y < 150 ? 16 - level : level - 2);
    }
  c.hline(0, 319, 132, LGREY);
  // Hills on the horizon.
  for (int x = 0; x < 190; ++x) {
    int top = truncate(132 - 6 * abs(sin(x * 0.031_r)) - 3 * abs(sin(x * 0.11_r)));
    for (int y = top; y < 132; ++y) c.set(x, y, y == top ? LGREY : DGREY);
  }
  // Craters.
  const Real craters[6][3] = {{40, 150, 12},  {120, 176, 18}, {215, 160, 10},
                              {290, 180, 14}, {70, 184, 8},   {180, 142, 6}};
  for (auto& k : craters) {
    c.ellipse(k[0], k[1], k[2], k[2] * 0.32_r, BLACK);
    c.ellipse(k[0] + k[2] * 0.15_r, k[1] + 0.5_r, k[2] * 0.85_r, k[2] * 0.22_r, DGREY);
    for (int x = truncate(k[0] - k[2]); x <= k[0] + k[2]; ++x) {
      Real t = (x - k[0]) / k[2];
      c.set(x, round(k[1] + k[2] * 0.32_r * sqrt(std::max(0.0_r, 1 - t * t))), LGREY);
    }
  }
  // The ship resting on the plain, left of centre.
  big_ship(c, 112, 150, 1.9_r, true);
  // A figure in a space suit beside the planet's light: white suit, visor
  // in cyan, a pink patch, standing on the plain.
  const Real fx = 214, fy = 146;
  c.ellipse(fx + 7, fy + 38, 12, 2.5_r, BLACK);  // shadow
  c.rect(truncate(fx - 10), truncate(fy - 2), truncate(fx - 4), truncate(fy + 18),
         LGREY);                         // backpack
  c.ellipse(fx, fy + 10, 7, 11, WHITE);  // torso
  c.ellipse(fx + 2, fy + 12, 4, 8, LGREY);
  c.rect(truncate(fx - 6), truncate(fy + 18), truncate(fx - 1), truncate(fy + 36),
         WHITE);  // legs
  c.rect(truncate(fx + 1), truncate(fy + 18), truncate(fx + 6), truncate(fy + 36), LGREY);
  c.rect(truncate(fx - 7), truncate(fy + 34), truncate(fx - 1), truncate(fy + 37),
         DGREY);  // boots
  c.rect(truncate(fx + 1), truncate(fy + 34), truncate(fx + 8), truncate(fy + 37), DGREY);
  c.polygon({{fx + 5, fy + 2}, {fx + 9, fy + 1}, {fx + 18, fy - 10}, {fx + 16, fy - 12}, {fx + 7, fy - 2}},
            WHITE);  // raised arm
  c.disc(fx + 17, fy - 12, 2, LGREY);
  c.rect(truncate(fx - 9), truncate(fy + 2), truncate(fx - 5), truncate(fy + 17),
         WHITE);                                  // other arm
  c.disc(fx, fy - 6, 7, WHITE);                   // helmet
  c.ellipse(fx + 1.5_r, fy - 6, 5, 3.6_r, CYAN);  // visor
  c.ellipse(fx + 0.5_r, fy - 7, 3, 1.6_r, LCYAN);
  c.set(truncate(fx - 1), truncate(fy - 8), WHITE);
  c.rect(truncate(fx - 3), truncate(fy + 5), truncate(fx + 1), truncate(fy + 8),
         PINK);  // patch
  c.rect(truncate(fx + 2), truncate(fy + 6), truncate(fx + 4), truncate(fy + 7), LRED);
  // The lines under the help text are shown black by the game.
  c.rect(0, 190, 319, 199, BLACK);
  return c;
}

// -------------------------------------------------------------- credits

// The logo's letters as blocks of a 5 x 7 grid, drawn large and bevelled.
// clang-format off
constexpr const char* LOGO[7] = {
    "#...#..###..###.####..#...#..###..#...#",
    "#...#.#...#..#..#...#.#...#.#...#.#...#",
    "#...#.#...#..#..#...#.#...#.#...#..#.#.",
    "#...#.#...#..#..#...#.#.#.#.#####...#..",
    ".#.#..#...#..#..#...#.#.#.#.#...#...#..",
    ".#.#..#...#..#..#...#.#.#.#.#...#...#..",
    "..#....###..###.####...#.#..#...#...#..",
};
// clang-format on

Canvas paint_credits() {
  Canvas c(200);
  starfield(c, 0, 100, 160, 5);
  c.rect(0, 104, 319, 199, BLACK);
  const int cell_w = 7, cell_h = 8, left = 160 - 39 * cell_w / 2, top = 22;
  // Bands of the chrome, top to bottom of a letter block row.
  const uint8_t chrome[8] = {WHITE, LCYAN, LCYAN, CYAN, LBLUE, BLUE, LBLUE, LCYAN};
  for (int pass = 0; pass < 2; ++pass)
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 39; ++k) {
        if (LOGO[r][k] != '#') continue;
        int x0 = left + k * cell_w, y0 = top + r * cell_h;
        if (pass == 0) {  // the deep violet drop shadow, down and right
          c.rect(x0 + 3, y0 + 3, x0 + cell_w + 2, y0 + cell_h + 2, VIOLET);
          continue;
        }
        for (int y = 0; y < cell_h; ++y) {
          int band = (r * cell_h + y) * 8 / (7 * cell_h);
          for (int x = 0; x < cell_w; ++x) c.set(x0 + x, y0 + y, chrome[band]);
        }
      }
  // A bright edge on the top and left of every stroke.
  for (int y = top; y < top + 7 * cell_h; ++y)
    for (int x = left; x < left + 39 * cell_w; ++x) {
      uint8_t v = c.at(x, y);
      if (v == VIOLET || v == BLACK) continue;
      uint8_t up = c.at(x, y - 1), lf = c.at(x - 1, y);
      if (up == BLACK || up == VIOLET || lf == BLACK || lf == VIOLET) c.set(x, y, WHITE);
    }
  // The road streaking away below the logo, and a horizon glow.
  for (int y = 84; y <= 100; ++y) {
    Real t = (y - 84) / 16.0_r;
    int half = truncate(8 + t * 120);
    for (int x = 160 - half; x <= 160 + half; ++x) {
      int col = truncate((x - 160) * 6.0_r / half + 6);
      uint8_t slab = (col + truncate(t * t * 9)) % 2 ? LGREY : DGREY;
      c.set(x, y, (x == 160 - half || x == 160 + half) ? CYAN : slab);
    }
  }
  c.hline(40, 280, 101, BLUE);
  c.hline(80, 240, 102, VIOLET);
  return c;
}

// -------------------------------------------------------------- finale

Canvas paint_finale() {
  Canvas c(200);
  starfield(c, 0, 199, 300, 31);
  // The panel: a double frame of light grey and cyan over deep blue.
  c.rect(10, 22, 202, 178, BLACK);
  for (int y = 26; y <= 174; ++y)
    for (int x = 14; x <= 198; ++x) c.dither(x, y, BLACK, BLUE, 4 + (y - 26) * 6 / 148);
  for (int i = 0; i < 2; ++i) {
    uint8_t col = i == 0 ? LGREY : CYAN;
    int m = 10 + i * 3;
    c.hline(m, 202 - i * 3, 22 + i * 3, col);
    c.hline(m, 202 - i * 3, 178 - i * 3, col);
    c.vline(m, 22 + i * 3, 178 - i * 3, col);
    c.vline(202 - i * 3, 22 + i * 3, 178 - i * 3, col);
  }
  for (int k = 0; k < 4; ++k) c.disc(k % 2 ? 199 : 13, k < 2 ? 25 : 175, 2, YELLOW);
  const uint8_t gold[8] = {WHITE, YELLOW, YELLOW, YELLOW, BROWN, BROWN, BROWN, BROWN};
  const uint8_t cool[8] = {WHITE, LCYAN, LCYAN, LBLUE, LBLUE, LBLUE, LBLUE, LBLUE};
  c.text(42, 40, "CONGRATULATIONS", gold);
  c.hline(40, 162, 50, BROWN);
  const char* lines[] = {"You have flown",    "every road of the", "Voidway, one after",
                         "another, and come", "home again.",       "",
                         "The stars are",     "yours, pilot!"};
  int y = 62;
  for (const char* s : lines) {
    c.text(106 - static_cast<int>(std::string(s).size()) * 4, y, s, cool);
    y += 12;
  }
  // The portrait: a pilot in a helmet in an oval frame.
  const Real px = 262, py = 100;
  c.ellipse(px, py, 46, 62, LGREY);
  c.ellipse(px, py, 44, 60, DGREY);
  c.ellipse(px, py, 42, 58, BLACK);
  for (int yy = truncate(py - 58); yy <= py + 58; ++yy)
    for (int xx = truncate(px - 42); xx <= px + 42; ++xx) {
      Real dx = (xx - px) / 42, dy = (yy - py) / 58;
      if (dx * dx + dy * dy <= 1) c.dither(xx, yy, BLACK, VIOLET, truncate(8 - 8 * dy));
    }
  // Shoulders in the flight suit.
  c.ellipse(px, py + 56, 36, 22, BLUE);
  c.ellipse(px, py + 54, 30, 16, LBLUE);
  c.rect(truncate(px - 7), truncate(py + 36), truncate(px + 7), truncate(py + 46),
         LGREY);  // collar ring
  // Helmet and face.
  c.disc(px, py - 4, 30, WHITE);
  c.disc(px + 3, py - 2, 27, LGREY);
  // The face, lit from the upper left: light red shading into brown on the
  // right, with a fringe of brown hair under the visor.
  for (int yy = truncate(py - 22); yy <= py + 22; ++yy)
    for (int xx = truncate(px - 20); xx <= px + 20; ++xx) {
      Real dx = (xx - px) / 20, dy = (yy - py) / 22;
      if (dx * dx + dy * dy > 1) continue;
      c.dither(xx, yy, LRED, BROWN, truncate((dx + 0.2_r * dy - 0.25_r) * 24));
    }
  for (int xx = truncate(px - 18); xx <= px + 18; ++xx)
    for (int yy = truncate(py - 20); yy <= py - 15 + ((xx * 7) % 3); ++yy)
      if (hypot((xx - px) / 20, (yy - py) / 22) <= 1) c.set(xx, yy, BROWN);
  c.ellipse(px - 11, py + 4, 3, 2, PINK);  // cheeks
  c.ellipse(px + 10, py + 4, 3, 2, PINK);
  c.ellipse(px - 8, py - 4, 3.5_r, 2, WHITE);  // eyes
  c.ellipse(px + 7, py - 4, 3.5_r, 2, WHITE);
  c.disc(px - 7, py - 4, 1.4_r, BLUE);
  c.disc(px + 8, py - 4, 1.4_r, BLUE);
  c.hline(truncate(px - 12), truncate(px - 4), truncate(py - 9), DRED);  // brows
  c.hline(truncate(px + 3), truncate(px + 11), truncate(py - 9), DRED);
  c.vline(truncate(px), truncate(py - 3), truncate(py + 4), BROWN);  // nose
  c.set(truncate(px + 1), truncate(py + 4), BROWN);
  for (int xx = -7; xx <= 7; ++xx) c.set(truncate(px + xx), truncate(py + 12 - xx * xx / 14), DRED);  // smile
  // The raised visor over the brow, tinted cyan, with a glint.
  c.ellipse(px, py - 24, 24, 8, CYAN);
  c.ellipse(px - 2, py - 25, 20, 5, LCYAN);
  c.hline(truncate(px - 14), truncate(px - 6), truncate(py - 27), WHITE);
  c.disc(px - 26, py - 2, 4, PINK);  // helmet studs
  c.disc(px + 28, py - 2, 4, PINK);
  // Suit details: a yellow stripe and a badge on the chest.
  c.hline(truncate(px - 28), truncate(px + 28), truncate(py + 52), YELLOW);
  c.disc(px + 16, py + 46, 4, PINK);
  c.disc(px + 16, py + 46, 2.5_r, VIOLET);
  c.set(truncate(px + 16), truncate(py + 46), YELLOW);
  // The bust stays inside its oval frame.
  for (int yy = truncate(py - 64); yy <= py + 80; ++yy)
    for (int xx = truncate(px - 48); xx <= px + 48; ++xx) {
      Real dx = (xx - px) / 46, dy = (yy - py) / 62;
      Real inner = hypot((xx - px) / 42.0_r, (yy - py) / 58.0_r);
      if (dx * dx + dy * dy > 1)
        c.set(xx, yy, BLACK);
      else if (inner > 1)
        c.set(xx, yy, inner > 1.035_r ? LGREY : DGREY);
    }
  return c;
}

// -------------------------------------------------------------- output

void write_planar(FILE* f, const char* name, const Canvas& c) {
  std::fprintf(f, "const uint8_t %s[4 * 40 * %d] = {\n", name, c.h);
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < c.h; ++y) {
      std::fprintf(f, "   ");
      for (int b = 0; b < 40; ++b) {
        uint8_t byte = 0;
        for (int i = 0; i < 8; ++i)
          if (c.at(b * 8 + i, y) & (1 << k)) byte |= static_cast<uint8_t>(0x80 >> i);
        std::fprintf(f, " 0x%02x,", byte);
      }
      std::fprintf(f, "\n");
    }
  std::fprintf(f, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_pictures OUT.cpp\n");
    return 2;
  }
  FILE* f = std::fopen(argv[1], "w");
  if (!f) return 1;
  std::fprintf(
      f, "// Painted by src/data/art/paint_pictures.cpp at build time.\n#include \"data/pictures.h\"\n\nnamespace {\n");
  write_planar(f, "HALL", paint_hall());
  write_planar(f, "PLAY", paint_play());
  write_planar(f, "TITLE", paint_title());
  write_planar(f, "CREDITS", paint_credits());
  write_planar(f, "FINALE", paint_finale());
  write_planar(f, "STARS", paint_backdrop());
  std::fprintf(
      f,
      "}  // namespace\n\nconst PlanarPicture PICTURES[5] = {{61, HALL}, {61, PLAY}, {200, TITLE}, {200, CREDITS}, "
      "{200, FINALE}};\nconst PlanarPicture BACKDROP = {139, STARS};\n");
  return std::fclose(f) == 0 ? 0 : 1;
}
