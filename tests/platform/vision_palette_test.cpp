// Every two slabs that do different things must look different to a player
// with the colour vision a palette is made for: under the simulation of that
// dichromacy (the matrices of Machado, Oliveira and Fernandes, 2009, at full
// severity, applied to linear sRGB) their CIEDE2000 difference is at least
// 15. The table of docs/palettes.md is this test's own output.
#include "platform/window/vision_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::PALETTE_COUNT;

// The game's own colours as the adapter shows them.
constexpr uint32_t GAME[16] = {0x000000, 0x55ff55, 0xff55ff, 0x5555ff, 0xaa00aa, 0xaa5500, 0xaa0000, 0xff5555,
                               0xffffff, 0x0000aa, 0xffff55, 0x00aa00, 0x55ffff, 0xaaaaaa, 0x00aaaa, 0x555555};

const uint32_t* colours_of(int palette) {
  const uint32_t* p = platform::vision_palette(palette);
  return p != nullptr ? p : GAME;
}

// By palette number: none (normal vision), then deuteranopia, protanopia,
// tritanopia.
constexpr double SIMULATION[PALETTE_COUNT][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};
constexpr const char* VISION[PALETTE_COUNT] = {"normal", "deuteranopia", "protanopia", "tritanopia"};

struct Lab {
  double l, a, b;
};

double linear(uint32_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Lab seen(uint32_t rgb, int vision) {
  const double in[3] = {linear(rgb >> 16 & 255), linear(rgb >> 8 & 255), linear(rgb & 255)};
  double c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = 0;
    for (int j = 0; j < 3; ++j) c[i] += SIMULATION[vision][i][j] * in[j];
    c[i] = c[i] < 0 ? 0 : c[i] > 1 ? 1 : c[i];
  }
  const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
  const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389 / 27 / 116 + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double ciede2000(const Lab& p, const Lab& q) {
  constexpr double PI = 3.14159265358979323846;
  auto rad = [](double d) { return d * PI / 180; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
  const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = std::atan2(b, a) * 180 / PI;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dl = q.l - p.l, dc = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dhh = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
  const double lm = (p.l + q.l) / 2, cmp = (c1p + c2p) / 2;
  double hm = h1 + h2;
  if (c1p * c2p != 0)
    hm = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2 : h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
                   0.20 * std::cos(rad(4 * hm - 63));
  const double dtheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
  const double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
  const double rt = -std::sin(rad(2 * dtheta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dhh / sh, 2) + rt * (dc / sc) * (dhh / sh));
}

double difference(int palette, int vision, int m, int n) {
  return ciede2000(seen(colours_of(palette)[m], vision), seen(colours_of(palette)[n], vision));
}

// The floor colours and what a slab of each does; yellow and green do the
// same (nothing). A gap shows the black behind the road.
struct Kind {
  int colour;
  const char* name;
  const char* does;
};
constexpr Kind KINDS[] = {
    {0, "black", "gap"},        {1, "light green", "fuel"}, {2, "pink", "slower"},        {3, "light blue", "oxygen"},
    {4, "violet", "slippery"},  {5, "brown", "jump up"},    {6, "dark red", "jump down"}, {7, "light red", "burns"},
    {8, "white", "refill all"}, {9, "blue", "faster"},      {10, "yellow", "none"},       {11, "green", "none"},
};
struct Pair {
  const Kind* a;
  const Kind* b;
};
std::vector<Pair> pairs_that_play_differently() {
  std::vector<Pair> out;
  for (const Kind& a : KINDS)
    for (const Kind& b : KINDS)
      if (a.colour < b.colour && std::string(a.does) != b.does) out.push_back({&a, &b});
  return out;
}

// The dashboard's pairs: lit and unlit jump bars, the needles on the black
// dial face, the progress bar on it.
constexpr int DIAL_PAIRS[][2] = {{6, 15}, {7, 13}, {10, 0}, {7, 0}};

std::string table() {
  std::ostringstream out;
  out << "| floor colours (what they do) |";
  for (int p = 0; p < PALETTE_COUNT; ++p)
    for (int v = 0; v < PALETTE_COUNT; ++v)
      out << " " << platform::vision_palette_name(p)[0] << "/" << VISION[v][0] << " |";
  out << "\n|---|";
  for (int i = 0; i < PALETTE_COUNT * PALETTE_COUNT; ++i) out << "---:|";
  out << "\n";
  double least[PALETTE_COUNT][PALETTE_COUNT];
  for (auto& row : least)
    for (double& d : row) d = 1e9;
  char cell[32];
  for (const Pair& pair : pairs_that_play_differently()) {
    out << "| " << pair.a->name << " (" << pair.a->does << ") / " << pair.b->name << " (" << pair.b->does << ") |";
    for (int p = 0; p < PALETTE_COUNT; ++p)
      for (int v = 0; v < PALETTE_COUNT; ++v) {
        const double d = difference(p, v, pair.a->colour, pair.b->colour);
        least[p][v] = std::min(least[p][v], d);
        std::snprintf(cell, sizeof cell, " %.1f |", d);
        out << (p == v && p != 0 ? " **" + std::string(cell + 1, std::strlen(cell) - 3) + "** |" : std::string(cell));
      }
    out << "\n";
  }
  out << "| **least** |";
  for (int p = 0; p < PALETTE_COUNT; ++p)
    for (int v = 0; v < PALETTE_COUNT; ++v) {
      std::snprintf(cell, sizeof cell, " %.1f |", least[p][v]);
      out << cell;
    }
  out << "\n";
  return out.str();
}

TEST(VisionPalettes, EverySlabPairStandsApartUnderItsColourVision) {
  for (int p = 1; p < PALETTE_COUNT; ++p) {
    SCOPED_TRACE(VISION[p]);
    for (const Pair& pair : pairs_that_play_differently())
      EXPECT_GE(difference(p, p, pair.a->colour, pair.b->colour), 15.0) << pair.a->name << " / " << pair.b->name;
    for (const auto& dial : DIAL_PAIRS)
      EXPECT_GE(difference(p, p, dial[0], dial[1]), 15.0) << dial[0] << " / " << dial[1];
    // Colours no slab has stay the game's.
    for (int n = 12; n < 16; ++n) EXPECT_EQ(colours_of(p)[n], GAME[n]);
  }
  // The measure itself: the game's closest pair for normal vision, and two
  // of the pairs the game's colours lose to a dichromat.
  EXPECT_NEAR(difference(0, 0, 5, 6), 18.0, 0.05);
  EXPECT_NEAR(difference(0, 2, 1, 10), 3.8, 0.05);
  EXPECT_NEAR(difference(0, 1, 11, 5), 9.9, 0.05);
}

// docs/palettes.md shows the figures as this test computes them;
// VOIDWAY_WRITE_DOCS=1 writes them there.
TEST(VisionPalettes, TheDocsTableIsTheTestsOwn) {
  const std::string path = std::string(VOIDWAY_TEST_DATA) + "/../docs/palettes.md";
  std::ifstream in(path, std::ios::binary);
  std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string begin = "<!-- table: VisionPalettes -->\n", end = "<!-- end of table -->";
  const size_t from = doc.find(begin), to = doc.find(end);
  ASSERT_NE(from, std::string::npos) << path;
  ASSERT_NE(to, std::string::npos) << path;
  const std::string now = table();
  if (std::getenv("VOIDWAY_WRITE_DOCS") != nullptr) {
    doc.replace(from + begin.size(), to - from - begin.size(), now);
    std::ofstream(path, std::ios::binary) << doc;
    return;
  }
  EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), now)
      << "run with VOIDWAY_WRITE_DOCS=1 to write the table";
}

}  // namespace
