// The road run loop: one attempt at the road in the road buffer.
//
// run_road() plays the road to its end. Tools that drive runs themselves use
// the two halves: run_begin() does the start of a run (including its wait,
// the dashboard and the "Road" caption), then run_frame() plays one frame
// and returns RUN_GOES_ON, or the RunOutcome once the run has ended. Inputs
// come from the key table (set key_table bytes before each frame); with
// set_render_enabled(false, false) a frame neither draws nor waits. A frame
// allocates nothing and does work bounded by the frame alone (a hit runs its
// whole loss sequence inside the frame that finds it).
#pragma once

#include <cstdint>

// Plays the road to its end and returns a RunOutcome (0 completed or demo
// left, 1 lost, 3 abandoned).
int16_t run_road();

constexpr int16_t RUN_GOES_ON = -1;
constexpr int16_t IDLE_LIMIT = 790;
constexpr int16_t CHECKPOINT_Z = 400;
constexpr int16_t ROAD_END_Z = 752;
// Frames a lost ship goes on for, counted from the frame that lost it.
constexpr int16_t DYING_FRAMES = 36;

void run_begin();
int16_t run_frame();
// The dashboard as this frame's run state gives it (all = 1 draws every
// gauge); also where the run's reached_z follows the living ship.
void show_dashboard(int16_t all);

// Called once in every frame that goes on, after the pause and before the
// dashboard; the demo shows its captions from here. nullptr: nothing.
extern void (*run_frame_hook)();
