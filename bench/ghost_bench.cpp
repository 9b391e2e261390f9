// The ghost's cost to the player: the full tour flown again with its own
// kept replay in the folder, the ghost on and off. Each road's pause is the
// longest wait between two ticks while that road is in hand (the ghost is
// made ready before a road's first tick); the pauses before roads 1, 13 and
// 26 and the whole tour's time are reported. With the ghost off the pauses
// are what the game itself takes between roads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay/replay_session.h"
#include "shell/ghost.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "shell/snapshot.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct GhostMachine : test_support::FakeMachine {
  std::string kept;  // the replay handed over at the tour's end
  bool wanted = true;
  Clock::time_point last{};
  double pause_ms[27] = {};
  void keep_replay(const std::string& text, const platform::ReplaySummary&) override { kept = text; }
  bool ghost_wanted() override { return wanted; }
  void idle() override {
    const Clock::time_point now = Clock::now();
    if (last != Clock::time_point{} && run.road_no >= 1 && run.road_no <= 26) {
      const double ms = std::chrono::duration<double, std::milli>(now - last).count();
      if (ms > pause_ms[run.road_no]) pause_ms[run.road_no] = ms;
    }
    FakeMachine::idle();
    last = Clock::now();
  }
};

GhostMachine machine;
std::string hall_name;

void note_tour_start() { platform::session_tour_start(snapshot_save()); }

// Plays the full tour as the window does; the ghost comes from `folder`
// (empty: none).
void fly(const std::string& folder, bool wanted) {
  fs::remove(hall_name);
  machine.reset();
  machine.kept.clear();
  machine.wanted = wanted;
  machine.last = {};
  for (double& p : machine.pause_ms) p = 0;
  machine.load_keys(VOIDWAY_TEST_DATA "/golden/full-tour.keys");
  machine.before_tick = [](uint32_t) {
    if (!machine.kept.empty()) platform::exit_program(0, "tour kept");
  };
  platform::set_backend(&machine);
  set_ghost_folder(folder.empty() ? nullptr : folder.c_str());
  platform::session_record(hall_file_path(), platform::game_version(), "", "", builtin_roads_digest());
  tour_start_hook = note_tour_start;
  platform::reset_seam();
  reset_program_state();
  platform::run_program(program_entry);
  tour_start_hook = nullptr;
  set_ghost_folder(nullptr);
}

// A folder holding the full tour's replay, as the game keeps it.
const std::string& kept_folder() {
  static std::string folder;
  static struct Tidy {
    ~Tidy() {
      if (!folder.empty()) fs::remove_all(folder);
    }
  } tidy;
  if (!folder.empty()) return folder;
  const std::string stamp = std::to_string(Clock::now().time_since_epoch().count());
  hall_name = (fs::temp_directory_path() / ("ghost_bench_hall_" + stamp + ".dat")).string();
  set_hall_file_path(hall_name.c_str(), false);
  folder = (fs::temp_directory_path() / ("ghost_bench_kept_" + stamp)).string();
  fs::create_directories(folder);
  fly("", false);
  std::ofstream(folder + "/20270101-000000-00001-Ace.replay", std::ios::binary) << machine.kept;
  return folder;
}

void tour(benchmark::State& state, bool ghost) {
  const std::string& folder = kept_folder();
  double pauses[27] = {};
  for (auto _ : state) {
    fly(folder, ghost);
    if (machine.kept.empty()) {
      state.SkipWithError("the tour was not kept");
      return;
    }
    for (int r = 1; r <= 26; ++r) pauses[r] += machine.pause_ms[r];
  }
  const double n = static_cast<double>(state.iterations());
  for (int r : {1, 13, 26}) state.counters["road" + std::to_string(r) + "_ms"] = pauses[r] / n;
  fs::remove(hall_name);
  fs::remove(hall_name + ".lock");
}

void BM_TourGhostOff(benchmark::State& state) { tour(state, false); }
void BM_TourGhostOn(benchmark::State& state) { tour(state, true); }
BENCHMARK(BM_TourGhostOff)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TourGhostOn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
