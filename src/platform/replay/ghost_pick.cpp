/*
 * Finds the fastest completed run of a road among the replay files of a folder. pick_ghost_run
 * lists the folder, carries over what the index holds for a file of the same name and size, and
 * loads the others, turning their claims into runs. It then replaces the index and leaves the
 * choice to best_ghost_run, which reads no file and can be called alone.
 */
#include "platform/replay/ghost_pick.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/replay/replay_store.h"
#include "platform/system.h"

namespace platform {
namespace {

int field_number(const std::string& fields, const char* key, int otherwise) {
  std::string v;
  return claim_field(fields, key, &v) ? std::atoi(v.c_str()) : otherwise;
}

bool serves(const Replay& replay, const GhostRoads& roads) {
  if (replay.snapshot.empty()) return false;  // a session from the program's start
  if (!roads.pack_digest.empty()) return replay.pack_digest == roads.pack_digest;
  // A replay that holds no roads digest cannot be matched to the built-in roads, so two empty
  // digests do not count as equal.
  return replay.pack_digest.empty() && !replay.roads_digest.empty() && replay.roads_digest == roads.roads_digest;
}

// Only a replay of one tour, which begins from a snapshot, can serve: an
// older one of a whole session (up to many MB) is not read beyond its first
// line.
bool holds_one_tour(const std::string& path) {
  int error = 0;
  std::FILE* f = open_regular_file(path.c_str(), &error);
  if (f == nullptr) return false;
  char head[32] = {};
  const size_t got = std::fread(head, 1, sizeof head - 1, f);
  std::fclose(f);
  const std::string first(head, got);
  const std::string want = "voidway replay " + std::to_string(REPLAY_FORMAT_VERSION);
  // The line must end right after the version, so that 3 does not match 30.
  return first.compare(0, want.size(), want) == 0 && first.size() > want.size() &&
         (first[want.size()] == '\n' || first[want.size()] == '\r');
}

}  // namespace

std::vector<GhostIndex::Run> completed_runs(const Replay& replay) {
  std::vector<GhostIndex::Run> runs;
  const ReplayClaim* start = nullptr;
  for (const ReplayClaim& claim : replay.claims) {
    if (claim.event == "run_start") {
      // A missing field gets a fallback that fails its test: demo reads 1, z reads 0, and a
      // missing outcome below reads -1.
      const bool from_start = field_number(claim.fields, "demo", 1) == 0 && field_number(claim.fields, "z", 0) == 4;
      start = from_start ? &claim : nullptr;
    } else if (claim.event == "run_end" && start != nullptr) {
      // A start at tick 100 and a completed end at 3700 give a run of 3600 ticks; an end without
      // an open start is passed over.
      if (field_number(claim.fields, "outcome", -1) == 0 && claim.tick > start->tick)
        runs.push_back({field_number(start->fields, "road", 0), start->tick, claim.tick - start->tick});
      start = nullptr;
    }
  }
  return runs;
}

bool pick_ghost_run(GhostIndex* index, const std::string& folder, const GhostRoads& roads, int road,
                    const Replay* passed_over, GhostPick* out) {
  std::vector<std::string> names;
  for (std::string& name : folder_names(folder.c_str())) {
    KeptReplayName parsed;
    if (parse_replay_file_name(name, &parsed)) names.push_back(std::move(name));
  }
  // Oldest first: the names begin with the time.
  std::sort(names.begin(), names.end());
  std::vector<GhostIndex::File> files;
  files.reserve(names.size());
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const long long size = file_size(path.c_str());
    if (size < 0) continue;
    auto known = std::find_if(index->files.begin(), index->files.end(),
                              [&](const GhostIndex::File& f) { return f.name == name && f.size == size; });
    // Names are unique in a folder, so an old entry is moved out at most once. Its runs were
    // judged by the roads of the call that loaded it, so an index goes with one GhostRoads.
    if (known != index->files.end()) {
      files.push_back(std::move(*known));
      continue;
    }
    // A replay that does not read (damaged, cut short) serves no ghost.
    GhostIndex::File file{name, size, 0, 0, {}};
    Replay replay;
    std::string error;
    if (holds_one_tour(path) && load_replay_file(path.c_str(), replay, error) && serves(replay, roads)) {
      file.from = replay.from;
      file.end = replay.end;
      file.runs = completed_runs(replay);
    }
    // Kept even without runs, so a file that cannot serve is not loaded again at the next look.
    files.push_back(std::move(file));
  }
  index->files = std::move(files);
  return best_ghost_run(*index, folder, road, passed_over, out);
}

bool best_ghost_run(const GhostIndex& index, const std::string& folder, int road, const Replay* passed_over,
                    GhostPick* out) {
  bool found = false;
  for (const GhostIndex::File& file : index.files) {
    if (passed_over != nullptr && file.from == passed_over->from && file.end == passed_over->end) continue;
    // The files stand in name order and the comparison is strict, so of two runs of 3600 ticks the
    // older file's stays.
    for (const GhostIndex::Run& run : file.runs)
      if (run.road == road && (!found || run.ticks < out->ticks)) {
        *out = GhostPick{folder + "/" + file.name, road, run.start, run.ticks};
        found = true;
      }
  }
  return found;
}

}  // namespace platform
