// PLACEHOLDER until the graphics subsystem lands: these keep every path of
// the program running (the renderer only paces) but draw nothing.
#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/screen.h"
#include "gfx/shapes.h"
#include "gfx/sprite.h"
#include "gfx/stars.h"
#include "platform/platform.h"
#include "sound/timer.h"

int16_t hud_speed_level, hud_speed_drawn;
int16_t hud_oxygen_level, hud_oxygen_drawn;
int16_t hud_fuel_level, hud_fuel_drawn;
int16_t hud_jump_level, hud_jump_drawn;
int16_t hud_distance, hud_distance_drawn;
int16_t hud_digits_all;

namespace {
bool pacing_on = true;
void read_black(uint8_t* out) {
  for (int i = 0; i < 320 * 200; ++i) out[i] = 0;
}
void read_black_rgba(uint32_t* out) {
  for (int i = 0; i < 320 * 200; ++i) out[i] = 0xff000000u;
}
uint32_t palette_black(int) { return 0; }
}  // namespace

void set_video_mode_and_palette() {
  platform::set_display_source(platform::DisplaySource{read_black, read_black_rgba, palette_black});
}
void set_graphics_mode() {}
void set_text_mode() { platform::set_text_mode(true); }
void prepare_road_shapes() {}
void render_frame(int16_t, int16_t, int16_t, int16_t) {
  if (pacing_on) pace_frame();
}
void render_title_road(int16_t, int16_t, int16_t) { pace_frame(); }
void set_render_enabled(bool, bool pacing) { pacing_on = pacing; }
void select_ship_frame(int16_t) {}
void restore_backdrop(int) {}
void set_color(int) {}
void draw_glyph(int16_t, int16_t, int, int) {}
void draw_char(int16_t, int16_t, uint8_t, int) {}
void draw_text(int16_t, int16_t, const char*, int) {}
void restore_cell(int16_t, int16_t) {}
void draw_line(int16_t, int16_t, int16_t, int16_t) {}
void plot_pixel(int16_t, int16_t) {}
void show_picture(int, int) {}
void update_dashboard(int16_t) {}
void draw_progress_frame() {}
void advance_progress_bar() {}
