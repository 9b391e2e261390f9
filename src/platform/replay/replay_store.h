// The folder of kept replays: one file per finished tour, named by the time
// it ended, its score and its name ("20261218-223750-747-ALICE.replay"). The
// last REPLAYS_KEPT and the first tour of each row of the hall of fame are
// kept, as long as they fit the folder's size budget: the newest and the
// rows' tours fill it first, then the others newest first; the rest go.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/replay/replay_session.h"

namespace platform {

constexpr int REPLAYS_KEPT = 50;
// The replays folder's size budget in MB: its default and its bounds.
constexpr int REPLAYS_BUDGET_MB_DEFAULT = 300;
constexpr int REPLAYS_BUDGET_MB_MIN = 1;
constexpr int REPLAYS_BUDGET_MB_MAX = 1000000;
constexpr const char* REPLAY_EXTENSION = ".replay";

// A hall-of-fame name as it stands in a replay's file name: letters and
// digits kept, every other run of characters one '_', none at either end;
// "_" for no name.
std::string replay_file_name_part(const std::string& name);

// What the store keeps in a folder: the first tour of each row of the hall of
// fame, as its test tells them (nullptr: none), within the folder's size
// budget in bytes.
struct ReplayKeeping {
  HallPlaceTest hall_place_test = nullptr;
  uint64_t budget = uint64_t{REPLAYS_BUDGET_MB_DEFAULT} << 20;
};
// The keeping the options ask for: the hall's test and --replays-budget.
ReplayKeeping replay_keeping(const Options& options);

struct KeptReplayName {
  int score = 0;
  std::string name_part;
};
// Parses a kept replay's file name; false for any other file.
bool parse_replay_file_name(const std::string& file, KeptReplayName* out);

struct ReplayPruning;
// Writes the replay into `folder` (made if missing) under its name for the
// time `when`, then prunes the folder (what it did in *pruning, if given).
// The path written, or empty with the reason in *error.
std::string keep_replay_file(const std::string& folder, const std::string& text, const ReplaySummary& summary,
                             const ReplayKeeping& keeping, std::time_t when, std::string* error,
                             ReplayPruning* pruning = nullptr);
// The back ends' way to keep a finished tour: keep_replay_file into the
// options' replays folder at the present time, as they ask; a failure, and
// what pruning removed, are told in one line on stderr and the game goes on.
// The path written, or empty.
std::string keep_replay_now(const Options& options, const std::string& text, const ReplaySummary& summary);

struct ReplayPruning {
  std::vector<std::string> removed;  // oldest first
  uint64_t removed_bytes = 0;
  size_t kept = 0;  // replays left
  uint64_t kept_bytes = 0;
  uint64_t budget = 0;  // the folder's
};
// Removes what writes of replays into `folder` by games now gone (killed
// in the middle) left behind.
void remove_stale_replay_temps(const std::string& folder);
// Removes the replays of `folder` that the rule does not keep.
ReplayPruning prune_replays(const std::string& folder, const ReplayKeeping& keeping);
// What a pruning that removed something did, in one line without its line
// feed ("" when it removed nothing).
std::string pruning_text(const ReplayPruning& pruning);

}  // namespace platform
