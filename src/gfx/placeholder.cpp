// PLACEHOLDER until the renderer, stars and dashboard land.
#include "gfx/dashboard.h"
#include "gfx/renderer.h"
#include "gfx/shapes.h"
#include "gfx/sprite.h"
#include "gfx/stars.h"
#include "sound/timer.h"

// Defines the dashboard's level and drawn values, and gives the drawing calls bodies that draw
// nothing. A frame call does no more than wait in pace_frame.
int16_t hud_speed_level, hud_speed_drawn;
int16_t hud_oxygen_level, hud_oxygen_drawn;
int16_t hud_fuel_level, hud_fuel_drawn;
int16_t hud_jump_level, hud_jump_drawn;
int16_t hud_distance, hud_distance_drawn;
int16_t hud_digits_all;
namespace {
bool pacing_on = true;
}
void prepare_road_shapes() {}
void render_frame(int16_t, int16_t, int16_t, int16_t) {
  if (pacing_on) pace_frame();
}
void render_title_road(int16_t, int16_t, int16_t) { pace_frame(); }
// The first argument is ignored; the second only governs render_frame, as render_title_road waits
// regardless.
void set_render_enabled(bool, bool pacing) { pacing_on = pacing; }
void select_ship_frame(int16_t) {}
void restore_backdrop(int) {}
void update_dashboard(int16_t) {}
void draw_progress_frame() {}
void advance_progress_bar() {}
