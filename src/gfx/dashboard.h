// The dashboard on the cockpit panel and the progress bars at the top.
#pragma once

#include <cstdint>

extern int16_t hud_speed_level, hud_speed_drawn;
extern int16_t hud_oxygen_level, hud_oxygen_drawn;
extern int16_t hud_fuel_level, hud_fuel_drawn;
extern int16_t hud_jump_level, hud_jump_drawn;
extern int16_t hud_distance, hud_distance_drawn;
extern int16_t hud_digits_all;

// all = 1 draws every gauge.
void update_dashboard(int16_t all);
void draw_progress_frame();
void advance_progress_bar();
