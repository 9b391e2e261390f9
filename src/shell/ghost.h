// The ghost of the player's best run of a road. Before a road starts, the
// fastest kept run of it (platform/replay/ghost_pick.h) is played unseen
// from its tour's snapshot and the view of each of its frames noted; while
// the player flies the road, the noted view of the same frame becomes a
// marker on the picture and, at the checkpoint and the road's end, the time
// against that run, both handed to the back end to lay over its copy of the
// picture (platform::show_ghost). The game never sees any of it: the
// machine is put back from a snapshot taken before, and the back end, the
// trace and the replay being recorded are set aside meanwhile, so the
// trace, the pictures and the replays are the same with the ghost or
// without it. Its record stands outside the machine, as the trace does.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "sim/run_state.h"

// Where the kept replays are (nullptr: no ghost), the ghost as at the
// program's start. Set once at start.
void set_ghost_folder(const char* folder);

// The run driver's and the tour's calls: before each attempt at a road
// (the preparing, which costs a tour's replay at most), once a run has
// begun, before each view of a run is drawn, and at the end of each frame
// with its outcome (RUN_GOES_ON or how the run ended).
void ghost_before_road(const RunState& run);
void ghost_run_begins(const RunState& run);
void ghost_view(int16_t ship_x, int16_t z, int16_t height);
void ghost_frame_ends(const RunState& run, int16_t outcome);

// Where a view of the ship at (ship_x, z, height) lies on the picture seen
// from the player's view at z `camera_z`: the marker's place and size, or
// false when it is out of sight (too far ahead, or behind the camera).
bool ghost_marker_place(int16_t camera_z, int16_t ship_x, int16_t z, int16_t height, platform::GhostOverlay* out);
// The time of `frames` frames against the best run as the line shows it:
// "CHECKPOINT -0.4 S" (what comes before the time, then its sign).
void ghost_time_line(const char* where, int frames, platform::GhostOverlay* out);
