// The span engine: copies a prepared shape onto the hidden page. One table
// serves both halves of the road: the right pass walks each span right to
// left from the mirrored byte and bit-reverses the two edge masks.
#include "gfx/draw.h"
#include "gfx/shapes.h"
#include "gfx/video.h"

namespace {

// A shape is one or more runs, or a lone end byte when empty. The returned pointer lies just past
// it, on the list's next shape, so draw_cells can chain faces.
template <bool Right, bool Title>
const uint8_t* draw_shape_t(const uint8_t* pos, int floor_colour) {
  for (;;) {
    uint8_t colour = *pos++;
    if (colour == SHAPE_END) return pos;
    if (colour == RUN_END) colour = *pos++;
    if (colour == SIDE_COLOUR) colour = Right ? 15 : 14;
    if (floor_colour >= 0) colour = static_cast<uint8_t>(floor_colour);
    const uint32_t ink = colour_word(colour);
    int reference = pos[0] | pos[1] << 8;
    const int b = pos[2];
    pos += 3;
    if (Title) reference = 3240 - reference;
    // With reference 420 and b = 9, the left half starts at byte 410 and the right at its mirror,
    // 429.
    int start = Right ? reference + b : reference - b - 1;
    for (;;) {
      // step counts bytes outward to the next line's start, with inward moves stored as 40 less
      // the distance: 39 is one byte inward, adding 41 on the left and 39 on the right.
      const uint8_t m0 = pos[0], n = pos[1], m1 = pos[2], step = pos[3];
      pos += 4;
      const uint16_t at = static_cast<uint16_t>(draw_state.shape_base + start);
      if (!Right) {
        colour_write_word(at, m0, ink);
        colour_fill_word(static_cast<uint16_t>(at + 1), n, ink);
        colour_write_word(static_cast<uint16_t>(at + n + 1), m1, ink);
      } else {
        colour_write_word(at, BIT_REVERSE[m0], ink);
        colour_fill_word(static_cast<uint16_t>(at - n), n, ink);
        colour_write_word(static_cast<uint16_t>(at - n - 1), BIT_REVERSE[m1], ink);
      }
      if (step == SHAPE_END) return pos;
      if (step == RUN_END) break;
      if (!Right)
        start += step < 20 ? 40 - step : 80 - step;
      else
        start += step < 20 ? 40 + step : step;
      // Two lines back turns the step down into a step up, keeping the sideways shift.
      if (Title) start -= 80;
    }
  }
}

constexpr ShapeDrawer DRAWERS[2][2] = {{draw_shape_t<false, false>, draw_shape_t<false, true>},
                                       {draw_shape_t<true, false>, draw_shape_t<true, true>}};

}  // namespace

// Must follow each page flip, before any shape is drawn.
void set_shape_target(uint16_t road_area_base) { draw_state.shape_base = road_area_base; }

ShapeDrawer shape_drawer(int pass, bool title) { return DRAWERS[pass == RIGHT_PASS][title]; }

const uint8_t* draw_shape(const uint8_t* pos, int pass, bool title, int floor_colour) {
  return shape_drawer(pass, title)(pos, floor_colour);
}

const uint8_t* skip_shape(const uint8_t* pos) {
  if (*pos == SHAPE_END) return pos + 1;
  // A later run's header is also four bytes and ends in an offset of 0..19, so the loop passes it
  // like a span.
  pos += 4;
  while (pos[3] != SHAPE_END) pos += 4;
  return pos + 4;
}
