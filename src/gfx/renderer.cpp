// render_frame: the road view drawn on the hidden page in painter's order,
// far rows first, each half outer columns first, with the ship placed at its
// depth among the cells, then the flip and the pacing.
#include "gfx/renderer.h"

#include "gfx/renderer_state.h"
#include "gfx/shapes.h"
#include "gfx/stars.h"
#include "gfx/video.h"
#include "road/road.h"
#include "road/world.h"

RendererState renderer;

namespace {

// The slab-edge rule tests the inner front neighbour against this floor
// colour, one below a block, as it always has (docs/FAITHFUL.md).
constexpr uint8_t EDGE_TEST_CELL = 14;

// Rows in front of the buffer are a light green apron; rows behind it gaps.
inline uint8_t road_row_cell(int row, int column) {
  if (row < 0) return 1;
  if (row >= ROAD_ROWS) return 0;
  return road_buffer[row * ROAD_COLUMNS + column];
}

void repeated_frame_test(int16_t x, int16_t z, int16_t y, int16_t force) {
  // Each value compared is stored whatever the outcome, but nothing after the
  // first difference is compared or stored; last_z belongs to the stars.
  bool same = false;
  if (z == renderer.last_z) {
    const bool x_same = x == renderer.last_x;
    renderer.last_x = x;
    if (x_same) {
      const bool y_same = y == renderer.last_y;
      renderer.last_y = y;
      if (y_same) {
        const bool frame_same = renderer.ship_frame == renderer.last_frame;
        renderer.last_frame = renderer.ship_frame;
        same = frame_same && (force & 0xFF) != 1;
      }
    }
  }
  renderer.repeat_count = same ? static_cast<int16_t>(renderer.repeat_count + 1) : int16_t{0};
}

template <bool Right>
void draw_cells(int phase, int row_of_slot0) {
  const ShapeDrawer draw = shape_drawer(Right ? RIGHT_PASS : LEFT_PASS, renderer.title_mode);
  for (int slot = 0; slot < ROW_SLOTS; ++slot) {
    const int row = row_of_slot0 - slot;
    for (int k = 0; k < COLUMNS_IN_PASS; ++k) {
      const int column = Right ? 5 - k : k;
      const int inner = Right ? column - 1 : column + 1;
      const uint8_t v = road_row_cell(row, column);
      const uint8_t f = road_row_cell(row - 1, column);
      const uint8_t n = road_row_cell(row, inner);
      const uint8_t nf = road_row_cell(row - 1, inner);
      const uint8_t* const* lists = &ROAD_SHAPES[shape_entry(phase, slot, k, FLOOR_LIST)];

      if (v & 15) {
        const uint8_t* pos = lists[FLOOR_LIST];
        bool edges = true;
        if (v == CELL_BLOCK || (v > CELL_BLOCK && has_roof(f)))
          pos = skip_shape(pos);  // a solid block, or a tunnel floor hidden by the block in front
        else if (*pos == SHAPE_END)
          edges = false;  // the row lies wholly outside the road area
        else
          pos = draw(pos, v & 15);
        // The front shows when nothing lies in front; the inner side when the
        // inner neighbour has no floor, unless a block in front of it covers it.
        if (edges && (f == 0 || nf == EDGE_TEST_CELL || (nf < EDGE_TEST_CELL && !has_floor(n)))) draw(pos, -1);
      }
      const uint8_t* upper = lists[UPPER_LIST];
      if (has_roof(v)) upper = !has_roof(f) ? draw(upper, -1) : skip_shape(upper);

      if (--renderer.ship_slot == 0) {
        if (renderer.shadow_pending)
          draw_shadow();
        else
          draw_ship();
      }

      if (has_roof(v)) {
        upper = draw(upper, -1);
        if (!has_roof(n)) draw(upper, -1);
        if (!has_roof(f)) {
          const uint8_t* fill = draw(lists[FRONT_LIST], -1);
          if (v == CELL_BLOCK) draw(fill, -1);
        }
      }
    }
  }
}

void frame_sequence(int16_t x, int16_t z, int16_t y, int16_t force) {
  renderer.frame_x = x;
  renderer.frame_z = z;
  renderer.frame_y = y;
  repeated_frame_test(x, z, y, force);

  const uint16_t page = page_base(renderer.draw_page);
  const int first_line = renderer.title_mode ? 0 : ROAD_AREA_FIRST_LINE;
  star_frame_step();
  if (renderer.repeat_count < 2)
    latched_copy(road_area_base(), static_cast<uint16_t>(STAGING_PAGE + first_line * 40), ROAD_AREA_BYTES);

  renderer.straddle = 0;
  renderer.ship_slot = compute_ship_slot(x, z, y);
  set_shape_target(road_area_base());
  const int phase = z & 3;
  const int row_of_slot0 = (z >> 2) + 8;

  renderer.pass = LEFT_PASS;
  draw_stars(LEFT_PASS, page);
  draw_cells<false>(phase, row_of_slot0);
  renderer.pass = RIGHT_PASS;
  draw_stars(RIGHT_PASS, page);
  draw_cells<true>(phase, row_of_slot0);

  renderer.draw_page = static_cast<int16_t>(renderer.draw_page ^ 1);
  renderer.shown_page = static_cast<uint8_t>(renderer.shown_page ^ 1);
  bios_show_page(renderer.shown_page);
}

}  // namespace

uint16_t road_area_base() {
  return static_cast<uint16_t>(page_base(renderer.draw_page) + (renderer.title_mode ? 0 : ROAD_AREA_FIRST_LINE * 40));
}

uint8_t compute_ship_slot(int16_t x, int16_t z, int16_t y) {
  int q = (x + 22) / 50;
  if (q >= 4) {
    const int a = (x + 3) / 50;
    if (a == 3) {
      renderer.straddle = 2;  // the ship lies across the centre line
      q = 3;
    } else {
      q = 40 - a;  // right half, drawn in the right pass
    }
  }
  int s = q + 21;
  if (static_cast<int8_t>(y + 7) >= 0) {
    s -= 1;
    if (static_cast<int8_t>(y - 9) >= 0) s += 1;
    s += 3;
    if (y >= 24 || (z & 3) == 0) s += 3;
  }
  return static_cast<uint8_t>(s);
}

void render_frame(int16_t x, int16_t z, int16_t y, int16_t force) { frame_sequence(x, z, y, force); }

void render_run_view(int16_t ship_x, int16_t z, int16_t y, int16_t force) {
  frame_sequence(static_cast<int16_t>(ship_x - SHIP_SPRITE_OFFSET), z, y, force);
}

void render_title_road(int16_t x, int16_t z, int16_t y) {
  renderer.title_mode = true;
  frame_sequence(x, z, y, 0);
  renderer.title_mode = false;
}
