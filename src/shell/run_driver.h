// The run as the player sees and hears it: the start of a run drawn, then
// the simulation's steps played back in order (tones queued, views drawn and
// paced, the pause's waits, the dashboard), and the trace of every frame.
#pragma once

#include <cstdint>

#include "sim/run_effects.h"
#include "sim/run_input.h"
#include "sim/run_state.h"

// The program's run: the one the menu, the tour and the demo play.
extern RunState run;

// Plays the road in the road buffer to its end and returns a RunOutcome
// (0 completed or demo left, 1 lost, 3 abandoned).
int16_t run_road();
// The start of a run: the run state, the dashboard, the "Road" caption and
// its wait, the mouse centred; then the run_start event.
void begin_shown_run();
// One frame played back; RUN_GOES_ON or the outcome.
int16_t play_frame();
// The keys a run looks at, from the key table as it stands.
RunKeys run_keys();
// The keys and the device selection; with_devices, the joystick and the
// mouse read once as well (the joystick's centre and no mouse without).
RunInput read_run_input(bool with_devices);
// The input of the next step of `state`: the keys, the device selection,
// and the joystick and mouse read once when the step will look at them.
RunInput sample_run_input(const RunState& state);
// Does what one effect of a step asks.
void perform_run_effect(const RunEffect& effect);
// The dashboard as the run state gives it now (all = 1 draws every gauge).
void show_dashboard(int16_t all);

// Called once in every frame that goes on, after the pause and before the
// dashboard; the demo shows its captions from here. nullptr: nothing.
extern void (*run_frame_hook)();
