// The road tools' flight: the game's own run loop a frame at a time with
// the keys a command holds, nothing drawn and no pacing, and the whole run
// kept and put back as one snapshot (the run record and whether the road's
// flashing slabs are on). The solver and the beginners' rating fly by it.
#pragma once

#include <cstdint>

#include "sim/run_state.h"
#include "tools/roads/solver.h"

namespace road_solver {

// Holds the keys of a command (solutions.h) for the next frame.
void hold_keys(uint8_t cmd);

struct Snapshot {
  RunState run;
  bool flash_shown;
};
Snapshot take();
void put(const Snapshot& s);

enum class Step { goes_on, won, lost };
// One frame with the command's keys held.
Step step(uint8_t cmd);
// What the last frame ended with (RUN_GOES_ON or a RunOutcome).
int16_t last_outcome();

// Puts road n in the road buffer (its flashing cells on).
void load_road_cells(int n);
// Sets up road n as a tour would and plays the start of its run.
Snapshot start_road(int n);

// What lost the run, in the order the game's own result message tests;
// none when nothing did.
LossCause loss_cause();

}  // namespace road_solver
