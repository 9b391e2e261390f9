// The viewer's jumps on the full tour's replay, as the window and the page
// make them: from a paused picture, 10 seconds back (the tour played again
// from its snapshot, unseen, up to the tick asked for) and then on to the
// start of the next road (the ticks between run unseen). Each jump's time to
// its picture is measured, and the picture is checked against the one a
// straight replay of the tour shows at that tick: a jump that shows another
// picture fails the benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay/replay.h"
#include "platform/replay/replay_session.h"
#include "platform/replay/watch_speed.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/shell.h"
#include "shell/snapshot.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Picture = std::vector<uint8_t>;

struct SeekMachine : test_support::FakeMachine {
  std::string kept;  // the replay the game handed over at the tour's end
  void keep_replay(const std::string& text, const platform::ReplaySummary&) override { kept = text; }
};

SeekMachine machine;
std::string hall_name;

Picture shown_picture() {
  Picture p(320 * 200);
  platform::display_source().read_indexed(p.data());
  return p;
}

// The replay and the pictures a straight replay of it shows at the ticks
// the jumps land on.
struct Tour {
  platform::Replay replay;
  std::vector<uint32_t> pauses;    // where the viewer paused
  std::map<uint32_t, Picture> at;  // the straight replay's pictures
  std::string fault;
};
Tour tour;

void note_tour_start() { platform::session_tour_start(snapshot_save()); }

[[noreturn]] void replay_entry() {
  install_handlers();
  platform::session_play(&tour.replay, hall_file_path());
  if (!replay_tour_from(tour.replay.snapshot)) platform::exit_program(2, "snapshot refused");
  for (;;) platform::idle();
}

// Plays the replay from its snapshot; `each_tick` runs before every tick,
// after the replay's input of that tick.
void play_replay(std::function<void(uint32_t)> each_tick) {
  machine.reset();
  machine.before_tick = [each_tick](uint32_t tick) {
    platform::session_deliver_due(tick);
    if (tick >= tour.replay.end) platform::exit_program(0, "replay end");
    each_tick(tick);
  };
  platform::set_backend(&machine);
  platform::reset_seam();
  reset_program_state();
  platform::run_program(replay_entry);
}

const Tour& the_tour() {
  static bool made = false;
  if (made) return tour;
  made = true;
  hall_name = (fs::temp_directory_path() /
               ("seek_bench_hall_" + std::to_string(Clock::now().time_since_epoch().count()) + ".dat"))
                  .string();
  fs::remove(hall_name);
  set_hall_file_path(hall_name.c_str(), false);
  // The full tour, recorded as the window records it.
  machine.reset();
  machine.load_keys(VOIDWAY_TEST_DATA "/golden/full-tour.keys");
  machine.before_tick = [](uint32_t) {
    if (!machine.kept.empty()) platform::exit_program(0, "tour kept");
  };
  platform::set_backend(&machine);
  platform::session_record(hall_file_path(), platform::game_version(), "", "", builtin_roads_digest());
  tour_start_hook = note_tour_start;
  platform::reset_seam();
  reset_program_state();
  platform::run_program(program_entry);
  tour_start_hook = nullptr;
  // The hall of fame the tour was saved in is not needed again.
  fs::remove(hall_name);
  fs::remove(hall_name + ".lock");
  const std::string text = machine.kept;
  platform::ReplayFault fault;
  if (text.empty() || !platform::read_replay(text, tour.replay, fault)) {
    tour.fault = "no replay of the full tour";
    return tour;
  }
  // Paused at a quarter, at half and near the end of the tour; each jump
  // back lands 10 s earlier, and the next road's start is found from there.
  const platform::Replay& r = tour.replay;
  std::vector<uint32_t> targets;
  for (int share : {25, 50, 90}) {
    const uint32_t pause = r.watch_from + static_cast<uint32_t>(uint64_t(r.end - r.watch_from) * share / 100);
    const uint32_t back = platform::watch_jump_target(platform::WatchKey::back, r, pause);
    tour.pauses.push_back(pause);
    targets.push_back(back);
    targets.push_back(platform::watch_jump_target(platform::WatchKey::next_road, r, back));
  }
  play_replay([&targets](uint32_t tick) {
    for (uint32_t t : targets)
      if (t == tick) tour.at[tick] = shown_picture();
  });
  return tour;
}

// One seek: played straight to the pause, then back 10 s, then on to the
// next road's start; the time from each key to its picture.
void BM_Seek(benchmark::State& state) {
  const Tour& t = the_tour();
  if (!t.fault.empty()) {
    state.SkipWithError(t.fault.c_str());
    return;
  }
  const platform::Replay& r = t.replay;
  const uint32_t pause = t.pauses[static_cast<size_t>(state.range(0))];
  const uint32_t back = platform::watch_jump_target(platform::WatchKey::back, r, pause);
  const uint32_t next = platform::watch_jump_target(platform::WatchKey::next_road, r, back);
  double back_ms = 0, next_ms = 0;
  std::string differs;
  for (auto _ : state) {
    int phase = 0;
    Clock::time_point asked;
    double seconds = 0;
    play_replay([&](uint32_t tick) {
      const auto arrived = [&](uint32_t target, double* ms) {
        const double s = std::chrono::duration<double>(Clock::now() - asked).count();
        seconds += s;
        *ms = s * 1000;
        if (shown_picture() != t.at.at(target))
          differs = "the picture at tick " + std::to_string(target) + " differs from the straight replay's";
      };
      if (phase == 0 && tick == pause) {
        phase = 1;
        asked = Clock::now();
        platform::restart_program();  // the jump back
      }
      if (phase == 1 && tick == back) {
        arrived(back, &back_ms);
        phase = 2;
        asked = Clock::now();
      }
      if (phase == 2 && tick == next) {
        arrived(next, &next_ms);
        platform::exit_program(0, "seek done");
      }
    });
    state.SetIterationTime(seconds);
    if (!differs.empty()) {
      state.SkipWithError(differs.c_str());
      return;
    }
  }
  state.counters["back_ms"] = back_ms;
  state.counters["next_ms"] = next_ms;
  state.counters["pause_tick"] = pause;
  state.SetLabel("pictures as the straight replay's");
}
BENCHMARK(BM_Seek)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
