// The folder of kept replays: one file per finished tour, named by the time
// it ended, its score and its name ("20261218-223750-747-ALICE.replay"), the
// last REPLAYS_KEPT and every tour that holds a place in the hall of fame
// kept, the rest removed.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/replay/replay_session.h"

namespace platform {

constexpr int REPLAYS_KEPT = 50;
constexpr const char* REPLAY_EXTENSION = ".replay";

// A hall-of-fame name as it stands in a replay's file name: letters and
// digits kept, every other run of characters one '_', none at either end;
// "_" for no name.
std::string replay_file_name_part(const std::string& name);

// The question the hall of fame answers for pruning: does a row hold this
// score under this name (as replay_file_name_part gives it)? Set by the
// program entry; without it only the last REPLAYS_KEPT are kept.
using HallPlaceTest = bool (*)(int score, const std::string& name_part);
void set_hall_place_test(HallPlaceTest test);

struct KeptReplayName {
  int score = 0;
  std::string name_part;
};
// Parses a kept replay's file name; false for any other file.
bool parse_replay_file_name(const std::string& file, KeptReplayName* out);

// Writes the replay into `folder` (made if missing) under its name for the
// time `when`, then prunes the folder. The path written, or empty with the
// reason in *error.
std::string keep_replay_file(const std::string& folder, const std::string& text, const ReplaySummary& summary,
                             std::time_t when, std::string* error);
// The back ends' way to keep a finished tour: keep_replay_file at the present
// time; a failure is told in one line on stderr and the game goes on. The
// path written, or empty.
std::string keep_replay_now(const char* folder, const std::string& text, const ReplaySummary& summary);
// Removes the replays of `folder` that the rule does not keep; the names
// removed, oldest first.
std::vector<std::string> prune_replays(const std::string& folder);

}  // namespace platform
