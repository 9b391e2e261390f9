// The instruments on the cockpit panel (speed, fuel and oxygen needles, the
// jump-power bars, the distance counter) and the progress bars at the top,
// drawn with the primitives on both pages so the renderer's flips keep them.
#include "gfx/dashboard.h"

#include "gfx/dial_tips.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"

// The gauges scale raw readings down to small levels and compare them with what hud says was last
// drawn, so an unchanged instrument costs no drawing unless a full draw is asked for. Needles are
// erased by drawing the old line again in the face colour. The progress bars keep no state here:
// draw_progress_frame clears the track, and advance_progress_bar then adds the stretch between two
// positions, so the frame has to come first.
HudState hud;

namespace {

constexpr int NEEDLE_COLOUR = 10, DIAL_FACE = 0;
constexpr int16_t SPEED_X = 118, DIAL_Y = 172, OXYGEN_X = 188, OXYGEN_OFFSET = 70;
constexpr int16_t FUEL_X = 153, FUEL_Y = 160;
constexpr int PROGRESS_COLOUR = 7;

// Levels outside the tables are kept to their ends.
int clamp_index(int v, int last) { return v < 0 ? 0 : v > last ? last : v; }

void dial_needle(int16_t centre_x, int16_t tip_offset, int level, int colour) {
  const int i = clamp_index(level, 25);
  set_color(colour);
  draw_line(centre_x, DIAL_Y, static_cast<int16_t>(DIAL_TIP_X[i] + tip_offset), DIAL_TIP_Y[i]);
}

void fuel_needle(int level, int colour) {
  const int i = clamp_index(level, 7);
  set_color(colour);
  draw_line(FUEL_X, FUEL_Y, FUEL_TIP_X[i], FUEL_TIP_Y[i]);
}

// The old needle goes first because both lines start at the dial's centre; erasing last would cut
// pixels out of the new one. A forced draw at an unchanged level erases and restores the same
// line.
void move_dial(int16_t centre_x, int16_t tip_offset, int16_t level, int16_t& drawn, bool redraw) {
  if (!redraw) return;
  dial_needle(centre_x, tip_offset, drawn, DIAL_FACE);
  dial_needle(centre_x, tip_offset, level, NEEDLE_COLOUR);
  drawn = level;
}

// Bar i takes rows 190 - 3i and 189 - 3i, which leaves one untouched row between bars; i = 12 ends
// at rows 154 and 153. Unlit bars are repainted too, so a falling level puts them out.
void jump_bars(int lit) {
  for (int i = 0; i < 13; ++i) {
    const int dark = i < lit ? 6 : 15, light = i < lit ? 7 : 13;
    const int16_t lower = static_cast<int16_t>(190 - 3 * i), upper = static_cast<int16_t>(189 - 3 * i);
    set_color(dark);
    draw_line(216, lower, 220, lower);
    draw_line(219, upper, 220, upper);
    // The light stroke follows the dark one because it covers column 219 again, leaving the dark
    // edge of the upper row at column 220.
    set_color(light);
    draw_line(216, upper, 219, upper);
  }
}

}  // namespace

void update_dashboard(const DashboardReadings& readings, int16_t all) {
  const bool force = all != 0;

  hud.speed_level = static_cast<int16_t>(readings.speed / 10);
  move_dial(SPEED_X, 0, hud.speed_level, hud.speed_drawn, force || hud.speed_level != hud.speed_drawn);

  // The largest reading, 32767, has high byte 127, and 127 / 5 = 25 is the last entry of the tip
  // tables.
  hud.oxygen_level = static_cast<int16_t>((readings.oxygen >> 8) / 5);
  move_dial(OXYGEN_X, OXYGEN_OFFSET, hud.oxygen_level, hud.oxygen_drawn, force || hud.oxygen_level != hud.oxygen_drawn);

  // An empty tank leaves the needle where it is.
  hud.fuel_level = static_cast<int16_t>(readings.fuel >> 12);
  // Readings from 0 to 32767 give levels 0 to 7, one for each fuel tip. On a forced draw
  // clamp_index holds a negative level at the empty end.
  if (force || (hud.fuel_level != hud.fuel_drawn && hud.fuel_level >= 0 && hud.fuel_drawn >= 0)) {
    fuel_needle(hud.fuel_drawn, DIAL_FACE);
    fuel_needle(hud.fuel_level, NEEDLE_COLOUR);
    hud.fuel_drawn = hud.fuel_level;
  }

  // All 13 bars are lit from a jump power of 117 upwards.
  hud.jump_level = static_cast<int16_t>(readings.jump_power / 9);
  if (force || hud.jump_level != hud.jump_drawn) {
    jump_bars(hud.jump_level);
    hud.jump_drawn = hud.jump_level;
  }

  hud.distance = readings.distance;
  // Digits are peeled off from the right, each 4 pixels left of the last: 305 puts 5 at x = 160, 0
  // at 156, 3 at 152, then leading zeros.
  for (int i = 0; i < 5; ++i) {
    const int digit = hud.distance % 10;
    if (digit != hud.distance_drawn % 10 || hud.digits_all || force) {
      const int16_t x = static_cast<int16_t>(160 - 4 * i);
      // draw_glyph leaves the clear bits of a glyph alone, so glyph 11 is laid down before the new
      // digit. Digits here are glyphs 1 to 10, not the ones glyph_of_char returns.
      draw_glyph(x, 188, 11, 1);
      draw_glyph(x, 188, digit + 1, 2);
    }
    hud.distance = static_cast<int16_t>(hud.distance / 10);
    hud.distance_drawn = static_cast<int16_t>(hud.distance_drawn / 10);
  }
}

void draw_progress_frame(int16_t ship_z, int16_t demo_mode) {
  if (demo_mode) return;
  set_color(0);
  draw_line(0, 3, 319, 3);
  set_color(13);
  draw_line(23, 2, 157, 2);
  draw_line(23, 4, 157, 4);
  plot_pixel(23, 3);
  plot_pixel(157, 3);
  draw_line(178, 2, 297, 2);
  draw_line(178, 4, 297, 4);
  plot_pixel(178, 3);
  plot_pixel(297, 3);
  set_color(8);
  draw_line(23, 1, 158, 1);
  draw_line(158, 2, 158, 4);
  draw_line(178, 1, 298, 1);
  draw_line(298, 2, 298, 4);
  set_color(15);
  draw_line(22, 5, 158, 5);
  draw_line(22, 1, 22, 4);
  draw_line(177, 5, 298, 5);
  draw_line(177, 1, 177, 5);
  if (ship_z >= 400) {  // restarted at the checkpoint
    set_color(PROGRESS_COLOUR);
    draw_line(24, 3, 156, 3);
  }
}

void advance_progress_bar(int16_t prev_z, int16_t ship_z) {
  set_color(PROGRESS_COLOUR);
  // Three units of z make one column. Going from 397 to 400 draws columns 155 to 156, the end of
  // the first bar; past 400 the count restarts at column 179 in the second.
  if (ship_z > 4 && ship_z <= 400)
    draw_line(static_cast<int16_t>(prev_z / 3 + 23), 3, static_cast<int16_t>(ship_z / 3 + 23), 3);
  else if (ship_z > 400)
    draw_line(static_cast<int16_t>((prev_z - 400) / 3 + 179), 3, static_cast<int16_t>((ship_z - 400) / 3 + 179), 3);
}
