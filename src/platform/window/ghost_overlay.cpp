#include "platform/window/ghost_overlay.h"

#include <cstring>

#include "platform/replay/watch_line.h"

namespace platform {
namespace {

constexpr int W = 320;
// Light cyan on a dark rim: apart from the stars and from every face of the road.
constexpr uint32_t OUTLINE = 0xff55ffffu, SHADOW = 0xff000000u;

void put(uint32_t* pixels, int x, int y, uint32_t colour) {
  if (x < 0 || x >= W || y < GHOST_FIRST_LINE || y > GHOST_LAST_LINE) return;
  pixels[y * W + x] = colour;
}

// A ship seen from behind, in outline: narrower at its top than at its
// foot, drawn `grow` pixels larger all round (the dark rim under the white).
void outline(uint32_t* pixels, const GhostOverlay& o, int grow, uint32_t colour) {
  const int h = o.height + 2 * grow;
  const int top = o.bottom + grow - h + 1;
  for (int row = 0; row < h; ++row) {
    const int y = top + row;
    const int foot = o.width / 2 + grow, head = o.width / 4 + grow;
    const int half = h > 1 ? head + (foot - head) * row / (h - 1) : foot;
    const int left = o.x - half, right = o.x + half - 1;
    if (row == 0 || row == h - 1) {
      for (int x = left; x <= right; ++x) put(pixels, x, y, colour);
    } else {
      put(pixels, left, y, colour);
      put(pixels, right, y, colour);
    }
  }
}

}  // namespace

bool GhostShown::take(const GhostOverlay& next, uint32_t now) {
  const bool new_line = next.line[0] != '\0' && std::strcmp(next.line, overlay.line) != 0;
  if (new_line) line_from = now;
  const bool gone = next.line[0] == '\0' && overlay.line[0] != '\0';
  overlay = next;
  return new_line || (gone && line_up);
}

bool GhostShown::clear(uint32_t now) {
  const bool marker = overlay.marker;
  return take({}, now) || marker;
}

bool GhostShown::line_expired(uint32_t now) const { return line_up && now - line_from >= GHOST_LINE_TICKS; }

void GhostShown::draw(uint32_t* pixels, uint32_t now, bool watching) {
  if (overlay.marker) {
    outline(pixels, overlay, 1, SHADOW);
    outline(pixels, overlay, 0, OUTLINE);
  }
  line_up = overlay.line[0] != '\0' && now - line_from < GHOST_LINE_TICKS;
  if (line_up)
    draw_watch_line(pixels, overlay.line,
                    overlay.lead < 0   ? GHOST_AHEAD_INK
                    : overlay.lead > 0 ? GHOST_BEHIND_INK
                                       : GHOST_LEVEL_INK,
                    watching ? 1 : 0);
}

}  // namespace platform
