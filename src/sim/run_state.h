// The state of a run: one record of signed 16-bit fields that the run step
// writes and the dashboard and the shell read. The program's own run is the
// shell's (shell/run_driver.h); the step and its parts take the one they work on.
#pragma once

#include <cstdint>

// Where the run's next step goes on: the start of a frame, the rest of it
// after its view, a loss sequence, the pause's two waits, the frame's end.
enum RunPhase : int16_t {
  PHASE_FRAME_START = 0,
  PHASE_FRAME_REST,
  PHASE_CRASH,
  PHASE_TOP_LANDING,
  PHASE_PAUSE_HELD,
  PHASE_PAUSED,
  PHASE_FRAME_END,
};

struct RunState {
  int16_t ship_z;       // quarter rows: start 4, checkpoint 400, end 752
  int16_t ship_z_frac;  // 1/255 of a z unit, 0..254
  int16_t ship_x;       // lateral units; the road spans 42..341
  int16_t ship_y;       // height units: 9 road surface, 25 top of a block
  int16_t prev_z, prev_x, prev_y;
  int16_t speed;         // ship_z_frac units per frame, 0..255 (+ assist_speed)
  int16_t vel_x;         // lateral units per frame
  int16_t vel_y;         // 1/8 height unit per frame
  int16_t steer;         // -1, 0, +1
  int16_t throttle;      // -5, 0, +5
  int16_t jump_impulse;  // 0 or jump_power
  int16_t jump_power;    // 0..125
  int16_t fuel;          // 0..32000
  int16_t oxygen;        // 0..32000
  int16_t no_turn;
  int16_t assist_speed;  // -55..55
  int16_t assist_active;
  int16_t bounce_offset;
  int16_t bounce_vel;
  int16_t bounce_amp;
  // results of the last position probe (cell_mid is CELL_MID_AIRBORNE in
  // the air from the slab step on)
  int16_t cell_mid, cell_left, cell_right, floor_under, column_offset, tunnel_clash;
  int16_t dying;
  int16_t dying_frames;
  int16_t crash_frame;   // 0..35, 0 = no explosion
  int16_t wreck_frozen;  // the wreck on a top has met its first hit
  int16_t landed_on_top, out_of_fuel, out_of_oxygen, burnt, fell;
  int16_t checkpoint_reached;
  int16_t checkpoint_jump_power;
  int16_t idle_frames;
  int16_t player_active;
  int16_t anim_counter;  // 0..4
  int16_t flash_timer, flash_phase, flash_in_view;
  int16_t caption_index;  // 0..22
  int16_t road_no;        // 1..26; 1 while the demo plays
  int16_t demo_mode;
  RunPhase phase;
  // score bookkeeping shared with the shell and the dashboard
  int16_t distance_base;  // grows by ROAD_SCORE per road of a tour
  int16_t reached_z;      // ship_z at the last dashboard update while alive
  // joystick direction memories (not reset between runs)
  int16_t joy_left_now, joy_left_prev, joy_left;
  int16_t joy_right_now, joy_right_prev, joy_right;
  int16_t joy_up_now, joy_up_prev, joy_up;
  int16_t joy_down_now, joy_down_prev, joy_down;

  bool operator==(const RunState&) const = default;
};

// RunOutcome values of run_road.
enum RunOutcome : int16_t {
  RUN_COMPLETED = 0,  // z 752 reached alive, or the demo left with Space
  RUN_LOST = 1,
  RUN_ABANDONED = 3,  // Esc, or 790 frames without control input
};

// Where every run starts (and the tour's distance counts from).
constexpr int16_t START_Z = 4;
// The slab step's cell_mid for a ship in the air: a floor without effect, so
// that the vertical move catches every descent from above the surface.
constexpr int16_t CELL_MID_AIRBORNE = 10;

// The speed the ship makes by itself, without the landing assist's share.
int16_t own_speed(const RunState& run);
// The tour's distance, and its score, with the ship at z: the roads won
// before this one and the way along this one.
int16_t tour_distance(const RunState& run, int16_t z);
