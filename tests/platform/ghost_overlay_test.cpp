// The ghost as the window and the page lay it over their picture: a new
// line asks for the picture again and stands for three seconds, a marker
// that moves waits for the next picture, and the marker never leaves the
// road's part of the picture.
#include "platform/window/ghost_overlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using platform::GhostOverlay;
using platform::GhostShown;

GhostOverlay with_line(const char* text, int8_t lead) {
  GhostOverlay o;
  std::snprintf(o.line, sizeof o.line, "%s", text);
  o.lead = lead;
  return o;
}

TEST(GhostShown, ALineComesAtOnceAndGoesAfterItsTime) {
  GhostShown shown;
  std::vector<uint32_t> pixels(320 * 200, 0xff000000u);
  EXPECT_TRUE(shown.take(with_line("CHECKPOINT -0.4 S", -1), 1000));
  shown.draw(pixels.data(), 1000);
  // The same line again is no news; a marker that moves waits for the picture.
  GhostOverlay moved = with_line("CHECKPOINT -0.4 S", -1);
  moved.marker = true;
  moved.x = 100, moved.bottom = 100, moved.width = 26, moved.height = 9;
  EXPECT_FALSE(shown.take(moved, 1100));
  EXPECT_FALSE(shown.line_expired(1000 + platform::GHOST_LINE_TICKS - 1));
  EXPECT_TRUE(shown.line_expired(1000 + platform::GHOST_LINE_TICKS));
  shown.draw(pixels.data(), 1000 + platform::GHOST_LINE_TICKS);
  EXPECT_FALSE(shown.line_expired(1000 + platform::GHOST_LINE_TICKS + 1));
  // Taken away while it stands, the line asks for the picture again.
  EXPECT_TRUE(shown.take(with_line("ROAD END +1.2 S", 1), 2000));
  shown.draw(pixels.data(), 2000);
  EXPECT_TRUE(shown.take({}, 2001));
  // Turned off with only a marker on the picture (a paused run draws no
  // picture to take it away), the picture is shown again without it.
  GhostOverlay marker_only = moved;
  marker_only.line[0] = '\0';
  EXPECT_FALSE(shown.take(marker_only, 3000 + platform::GHOST_LINE_TICKS));
  EXPECT_TRUE(shown.clear(3001 + platform::GHOST_LINE_TICKS));
  EXPECT_FALSE(shown.clear(3002 + platform::GHOST_LINE_TICKS));
}

// Ahead of the best run the line is green, behind it red.
TEST(GhostShown, TheLinesColourSaysAheadOrBehind) {
  const struct {
    int8_t lead;
    uint32_t ink;
  } CASES[] = {{-1, platform::GHOST_AHEAD_INK}, {1, platform::GHOST_BEHIND_INK}, {0, platform::GHOST_LEVEL_INK}};
  for (const auto& c : CASES) {
    GhostShown shown;
    std::vector<uint32_t> pixels(320 * 200, 0xff000000u);
    shown.take(with_line("END +0.1 S", c.lead), 0);
    shown.draw(pixels.data(), 0);
    int inked = 0;
    for (uint32_t p : pixels) inked += p == c.ink;
    EXPECT_GT(inked, 20) << int(c.lead);
  }
}

// A marker low on the road or off its side is cut where the road's lines
// end and at the picture's edges.
TEST(GhostShown, TheMarkerStaysOnTheRoadsLines) {
  GhostShown shown;
  std::vector<uint32_t> pixels(320 * 200, 0xff000000u);
  GhostOverlay o;
  o.marker = true;
  o.x = 2, o.bottom = platform::GHOST_LAST_LINE + 4, o.width = 40, o.height = 12;
  shown.take(o, 0);
  shown.draw(pixels.data(), 0);
  int drawn = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (pixels[y * 320 + x] != 0xff000000u) {
        ++drawn;
        EXPECT_GE(y, platform::GHOST_FIRST_LINE);
        EXPECT_LE(y, platform::GHOST_LAST_LINE);
      }
  EXPECT_GT(drawn, 0);
}

}  // namespace
