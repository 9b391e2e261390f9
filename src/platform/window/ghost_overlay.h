// The ghost of the player's best run as the window and the page lay it over
// their copy of the shown page, never into the game's video memory: the
// marker, the outline of a ship of its size where the best run was, and the
// time against it in the viewer's line.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// What a back end keeps of the ghost: the overlay the game last handed on
// and the tick its line was first given at, so that the line stands for
// GHOST_LINE_TICKS.
struct GhostShown {
  GhostOverlay overlay;
  uint32_t line_from = 0;
  bool line_up = false;  // the line was on the last picture
  // Takes the game's overlay; true when the picture must be shown again
  // (a line came or went), as a marker moves only with the picture.
  bool take(const GhostOverlay& overlay, uint32_t now);
  // Takes nothing, as when the player turns the ghost off; true when the
  // picture must be shown again (a marker or a line was on it), even while
  // the game draws no picture (paused).
  bool clear(uint32_t now);
  // True once the line's time is up and the picture still shows it.
  bool line_expired(uint32_t now) const;
  // The marker and the line over a 320x200 picture of 0xAARRGGBB pixels;
  // the line above the viewer's while a replay is watched.
  void draw(uint32_t* pixels, uint32_t now, bool watching = false);
};

// The line's colours: ahead of the best run, behind it, level.
constexpr uint32_t GHOST_AHEAD_INK = 0xff55ff55u, GHOST_BEHIND_INK = 0xffff5555u, GHOST_LEVEL_INK = 0xffffff55u;

}  // namespace platform
