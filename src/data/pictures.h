// The stored pictures in planar form: four planes in order 0..3, each plane
// its lines top to bottom at 40 bytes per line (pixel x is bit 7 - x % 8 of
// byte x / 8; plane k holds bit k of the colour number).
#pragma once

#include <cstdint>

struct PlanarPicture {
  int lines;
  const uint8_t* planes;  // 4 * 40 * lines bytes
};

// By picture id: PIC_HALL (61 lines), PIC_PLAY (61), PIC_TITLE (200),
// PIC_CREDITS (200), PIC_FINALE (200).
extern const PlanarPicture PICTURES[5];
// The star backdrop behind the road view, 139 lines.
extern const PlanarPicture BACKDROP;
