// Which kept run a ghost follows: of the replays kept in a folder and flown
// on the roads in play, the fastest run from the start of a road to its end,
// by the runs each replay claims (none is played to find it). The folder's
// replays are read once each and remembered by name and size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/replay/replay.h"

namespace platform {

// The roads a replay must have been flown on: the built-in ones by their
// digest, or a pack by its file's SHA-256.
struct GhostRoads {
  std::string roads_digest;  // with the built-in roads
  std::string pack_digest;   // with a pack; empty for the built-in roads
};

struct GhostPick {
  std::string path;
  int road = 0;
  uint32_t run_start = 0;  // the tick of the run's start
  uint32_t ticks = 0;      // from its start to its end
};

// What the folder's replays claim, kept between looks.
struct GhostIndex {
  struct Run {
    int road;
    uint32_t start, ticks;
  };
  struct File {
    std::string name;
    long long size;
    uint32_t from, end;     // the tour's first and last tick
    std::vector<Run> runs;  // none for a replay that cannot serve
  };
  std::vector<File> files;
};

// The runs a replay's claims hold: a run of the player's from a road's
// start (z 4) that ended completed.
std::vector<GhostIndex::Run> completed_runs(const Replay& replay);

// The fastest run of `road` (fewest ticks; of two equal, the older file's)
// among the replays of `folder` that hold one tour (a snapshot at its
// start) and were flown on `roads`, but not a copy of `passed_over` (the
// tour being watched: the same tour from the same tick to the same end);
// false when there is none.
bool pick_ghost_run(GhostIndex* index, const std::string& folder, const GhostRoads& roads, int road,
                    const Replay* passed_over, GhostPick* out);
// The same pick among the replays `index` knows as they stood at its last
// look, without looking at the folder again.
bool best_ghost_run(const GhostIndex& index, const std::string& folder, int road, const Replay* passed_over,
                    GhostPick* out);

}  // namespace platform
