// The ship and explosion sprites. The ship is drawn once as text pixel art in
// layers (the two engine pods, the hull, the canopy with the hull's top face)
// and each frame is composed from them: the view slides the canopy and top
// face toward the road's vanishing point and shows a strip of the flank that
// faces it; the tilt lifts or dips the nose; the flame stage colours the
// cross-shaped nozzles. The explosion is painted from a table of fireball
// sizes with a fixed scatter of flicker and sparks, so it replays alike, and
// every stage is ringed in soot so that it shows on any slab.
#include "data/sprites.h"

#include <array>

namespace {

// clang-format off
// Pixel letters of the art, mapped to colour numbers by ART_COLOUR.
//   B blue hull   L light blue top face   D dark grey underside and flank
//   C light cyan canopy   c cyan canopy frame   W white glint
//   P pink pod rim   V violet pod face   x nozzle arm   X nozzle centre
//   R light red tail lamp   g light grey trim
constexpr const char* PODS[9] = {
    "..........................",
    "..........................",
    "..PPP................PPP..",
    ".PVVVP..............PVVVP.",
    "PVVxVVP............PVVxVVP",
    "PVxXxVP............PVxXxVP",
    "PVVxVVP............PVVxVVP",
    ".PVVVP..............PVVVP.",
    "..PPP................PPP..",
};
constexpr const char* HULL[9] = {
    "..........................",
    "..........................",
    "..........................",
    "......LLLLLLLLLLLLLL......",
    ".......BBBBBBBBBBBB.......",
    ".......BRBBggggBBRB.......",
    ".......BBBBBBBBBBBB.......",
    ".......DDDDDDDDDDDD.......",
    "........DDDDDDDDDD........",
};
constexpr const char* CANOPY[9] = {
    "...........cCCc...........",
    ".........cCWCCCCc.........",
    "........LcCCCCCCcL........",
    "..........................",
    "..........................",
    "..........................",
    "..........................",
    "..........................",
    "..........................",
};
// clang-format on

// Canopy and top-face shift toward the vanishing point by view, and the
// width of the flank strip that the turn reveals (positive: right flank).
constexpr int VIEW_SHIFT[7] = {3, 2, 1, 0, -1, -2, -3};
constexpr int VIEW_FLANK[7] = {2, 1, 1, 0, -1, -1, -2};

// Nozzle colours by flame stage: arm, centre. Stage 3 is the engine off.
constexpr uint8_t FLAME[4][2] = {
    {7, 10},   // light red arms round a yellow heart
    {10, 8},   // yellow arms, white-hot heart
    {8, 10},   // white arms, yellow heart
    {15, 15},  // cold: dark grey
};

constexpr uint8_t art_colour(char ch, int flame) {
  switch (ch) {
    case 'B': return 9;
    case 'L': return 3;
    case 'D': return 15;
    case 'C': return 12;
    case 'c': return 14;
    case 'W': return 8;
    case 'P': return flame == 3 ? 4 : 2;  // dark pods when the engine is off
    case 'V': return flame == 3 ? 15 : 4;
    case 'x': return FLAME[flame][0];
    case 'X': return FLAME[flame][1];
    case 'R': return 7;
    case 'g': return 13;
    default: return 0;
  }
}

using Frame = std::array<uint8_t, SPRITE_FRAME_BYTES>;

constexpr void put(Frame& f, int x, int y, uint8_t c) {
  if (x >= 0 && x < SPRITE_WIDTH && y >= 0 && y < SPRITE_HEIGHT && c != 0) f[x * SPRITE_HEIGHT + y] = c;
}

constexpr void layer(Frame& f, const char* const* art, int dx, int dy, int flame) {
  for (int y = 0; y < SPRITE_HEIGHT; ++y)
    for (int x = 0; x < SPRITE_WIDTH; ++x) put(f, x + dx, y + dy, art_colour(art[y][x], flame));
}

// tilt 0 level, 1 rising (nose up: the canopy stands a line higher and the
// top face hides), 2 falling (nose down: the canopy sinks toward the rear).
constexpr Frame ship_frame(int view, int tilt, int flame) {
  Frame f{};
  const int s = VIEW_SHIFT[view];
  layer(f, HULL, 0, 0, flame);
  // The flank facing the vanishing point: the top face runs on past the rear
  // face and a dark strip of side shows under it, in front of the pod.
  const int flank = VIEW_FLANK[view];
  for (int i = 1; i <= (flank < 0 ? -flank : flank); ++i) {
    const int x = flank > 0 ? 18 + i : 7 - i;
    put(f, x, 3, 3);
    for (int y = 4; y <= 6; ++y) put(f, x, y, 15);
  }
  const int dy = tilt == 1 ? -1 : tilt == 2 ? 1 : 0;
  if (tilt == 2)  // falling: more of the top face shows ahead of the canopy
    for (int x = 8; x < 18; ++x) put(f, x + s, 2, 3);
  if (tilt == 1)  // rising: the canopy's rear glass stands taller over the hull
    for (int x = 9; x < 17; ++x) put(f, x + s, 2, 14);
  layer(f, CANOPY, s, dy, flame);
  if (tilt == 1)  // rising: the underside catches the eye below the pods' line
    for (int x = 9; x < 17; ++x) put(f, x, 8, 15);
  layer(f, PODS, 0, 0, flame);
  // The near pod's rim catches the light of the side being shown.
  if (flank != 0) put(f, flank > 0 ? 20 : 5, 3, flame == 3 ? 4 : 2);
  return f;
}

// --- the explosion ---------------------------------------------------------

// A small fixed scatter: the same frame always flickers the same way.
constexpr unsigned scatter(int frame, int x, int y) {
  unsigned h = static_cast<unsigned>(frame * 7919 + x * 131 + y * 977 + 12345);
  h ^= h >> 7;
  h *= 2654435761u;
  h ^= h >> 13;
  return h % 100;
}

struct Blast {
  int rx, ry;   // fireball half-width and half-height
  int hot;      // size of the white-hot heart, in the distance units below
  int holes;    // per cent of the ball already torn into gaps
  int sparks;   // per cent chance of a spark outside the ball
  int flicker;  // per cent of yellow and pink flecks in the ball
};

// Frames 2..13: the fireball swells white-hot, flickers, tears open and
// falls to sparks; frame 12 is a few sparks, frame 13 a small glowing
// remnant. The ball stays within x 1..23 and y 1..7, so that its ring of
// soot fits in the frame.
constexpr Blast BLASTS[12] = {
    // rx  ry  hot holes sparks flicker
    {3, 1, 40, 0, 0, 0},    // 2
    {5, 2, 30, 0, 2, 10},   // 3
    {7, 3, 25, 0, 3, 15},   // 4
    {9, 3, 20, 0, 4, 20},   // 5
    {11, 3, 12, 5, 5, 25},  // 6
    {11, 3, 6, 15, 6, 30},  // 7
    {11, 3, 0, 30, 7, 30},  // 8
    {11, 3, 0, 50, 7, 25},  // 9
    {11, 3, 0, 70, 6, 15},  // 10
    {11, 3, 0, 88, 5, 10},  // 11
    {0, 0, 0, 100, 4, 0},   // 12
    {2, 1, 0, 0, 0, 0},     // 13
};

// Soot round the fire: every clear pixel beside a burning one turns dark
// grey, a colour no slab has, so each stage keeps its outline on every
// ground, the light red of a burning slab included.
constexpr void soot(Frame& f) {
  const Frame fire = f;
  auto lit = [&](int x, int y) {
    return x >= 0 && x < SPRITE_WIDTH && y >= 0 && y < SPRITE_HEIGHT && fire[x * SPRITE_HEIGHT + y] != 0 &&
           fire[x * SPRITE_HEIGHT + y] != 15;
  };
  for (int y = 0; y < SPRITE_HEIGHT; ++y)
    for (int x = 0; x < SPRITE_WIDTH; ++x)
      if (fire[x * SPRITE_HEIGHT + y] == 0 && (lit(x - 1, y) || lit(x + 1, y) || lit(x, y - 1) || lit(x, y + 1)))
        put(f, x, y, 15);
}

constexpr Frame blast_frame(int n) {
  Frame f{};
  const Blast b = BLASTS[n - 2];
  const int cx = 12, cy = 4;
  for (int y = 0; y < SPRITE_HEIGHT; ++y)
    for (int x = 0; x < SPRITE_WIDTH; ++x) {
      const int ex = x - cx, ey = y - cy;
      const unsigned r = scatter(n, x, y);
      // Squared distance in units of the ball's size, times 100.
      const int d = b.rx == 0 ? 1000 : (ex * ex * 100) / (b.rx * b.rx + 1) + (ey * ey * 100) / (b.ry * b.ry + 1);
      if (d <= 100) {
        if (static_cast<int>(scatter(n + 50, x, y)) < b.holes) continue;
        // White-hot heart, yellow, light red, and a dark red rim.
        uint8_t c = d < b.hot ? 8 : d < 35 ? 10 : d < 70 ? 7 : 6;
        if (n == 13)
          c = d < 30 ? 10 : 7;  // the last embers
        else if (c != 8 && static_cast<int>(r) < b.flicker)
          c = (r % 2) ? 2 : 10;
        put(f, x, y, c);
      } else if (x > 0 && x < SPRITE_WIDTH - 1 && y > 0 && y < SPRITE_HEIGHT - 1 && static_cast<int>(r) < b.sparks) {
        put(f, x, y, r % 3 == 0 ? 8 : r % 3 == 1 ? 10 : 7);
      }
    }
  soot(f);
  return f;
}

// Frames 0 and 1: the ship bursts. The hull splits down the middle with fire
// in the crack, the pods are thrown outward and the canopy upward; in the
// second frame the pieces are further apart and the fire has grown.
constexpr Frame breakup_frame(int n) {
  Frame f{};
  const int spread = 1 + n;
  // Left and right halves of the hull and top face, drifting apart and
  // twisting: the left half sinks, the right half rises.
  for (int y = 0; y < SPRITE_HEIGHT; ++y)
    for (int x = 0; x < SPRITE_WIDTH; ++x) {
      const uint8_t c = art_colour(HULL[y][x], 1);
      if (c == 0) continue;
      if (x < 13)
        put(f, x - spread, y + n, c);
      else
        put(f, x + spread, y - n, c);
    }
  layer(f, CANOPY, n, -spread, 1);
  // The pods, torn off to the sides; their flames gutter out.
  for (int y = 0; y < SPRITE_HEIGHT; ++y)
    for (int x = 0; x < SPRITE_WIDTH; ++x) {
      const uint8_t c = art_colour(PODS[y][x], n == 0 ? 2 : 3);
      if (c == 0) continue;
      if (x < 13)
        put(f, x - 2 * spread + 1, y + n, c);
      else
        put(f, x + 2 * spread - 1, y - n, c);
    }
  // Fire in the crack: a white-hot heart in yellow and light red, ringed in
  // dark red.
  const int rx = 2 + 2 * n, ry = 1 + n;
  for (int y = 4 - ry - 1; y <= 4 + ry + 1; ++y)
    for (int x = 12 - rx - 1; x <= 13 + rx + 1; ++x) {
      const int ex = x < 12 ? 12 - x : x > 13 ? x - 13 : 0, ey = y > 4 ? y - 4 : 4 - y;
      const int d = ex * ex * (ry + 1) * (ry + 1) + ey * ey * (rx + 1) * (rx + 1),
                r2 = (rx + 1) * (rx + 1) * (ry + 1) * (ry + 1);
      if (d * 10 <= r2)
        put(f, x, y, 8);
      else if (d * 4 <= r2)
        put(f, x, y, 10);
      else if (d * 3 <= r2 * 2)
        put(f, x, y, 7);
      else if (d <= r2)
        put(f, x, y, 6);
    }
  if (n == 1)  // the first sparks
    for (int y = 1; y < SPRITE_HEIGHT - 1; ++y)
      for (int x = 1; x < SPRITE_WIDTH - 1; ++x)
        if (f[x * SPRITE_HEIGHT + y] == 0 && scatter(1, x, y) < 4) put(f, x, y, scatter(2, x, y) % 2 ? 10 : 8);
  soot(f);
  return f;
}

constexpr std::array<uint8_t, SPRITE_STORE_SIZE> build_store() {
  std::array<uint8_t, SPRITE_STORE_SIZE> s{};
  for (int n = 0; n < SPRITE_FRAME_COUNT; ++n) {
    Frame f{};
    if (n < 2)
      f = breakup_frame(n);
    else if (n < 14)
      f = blast_frame(n);
    else {
      const int k = n - 14;
      const int view = k / 12, tilt = (k % 12) / 4, flame = k % 4;
      f = ship_frame(view, tilt, flame);
    }
    for (int i = 0; i < SPRITE_FRAME_BYTES; ++i) s[1 + n * SPRITE_FRAME_BYTES + i] = f[i];
  }
  return s;
}

}  // namespace

constinit const std::array<uint8_t, SPRITE_STORE_SIZE> SPRITE_FRAMES = build_store();
