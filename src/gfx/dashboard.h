// The dashboard on the cockpit panel and the progress bars at the top.
#pragma once

#include <cstdint>

// What the instruments show now (levels) and what they last drew, so a frame
// redraws only what changed.
struct HudState {
  int16_t speed_level, speed_drawn;
  int16_t oxygen_level, oxygen_drawn;
  int16_t fuel_level, fuel_drawn;
  int16_t jump_level, jump_drawn;
  int16_t distance, distance_drawn;
  int16_t digits_all;  // 1: the next update draws every digit

  bool operator==(const HudState&) const = default;
};
extern HudState hud;

// The run's values that the instruments show.
struct DashboardReadings {
  int16_t speed;  // the ship's own speed, without the landing assist's share
  int16_t oxygen;
  int16_t fuel;
  int16_t jump_power;
  int16_t distance;  // the tour's distance to the last position reached alive
};

// all = 1 draws every gauge.
void update_dashboard(const DashboardReadings& readings, int16_t all);
// The frame of the two bars, the first one full for a run restarted at the
// checkpoint; nothing in the demo, whose captions use the top lines.
void draw_progress_frame(int16_t ship_z, int16_t demo_mode);
void advance_progress_bar(int16_t prev_z, int16_t ship_z);
