// Bare simulation frames: the run loop with drawing and pacing off, on a
// road long enough that the ship keeps flying, refuelling and jumping.
#include <benchmark/benchmark.h>

#include "gfx/renderer.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/timer.h"
#include "test_support.h"

namespace {

// The clock only has to move for the start-of-run wait.
using BenchMachine = test_support::FakeMachine;

// Plain slabs with rows of fuel, oxygen, white, blue and pink ones between:
// the ship flies the whole road, jumping as it goes.
void build_road() {
  constexpr uint8_t EVERY_FIFTH_ROW[5] = {13, 1, 3, 9, 2};
  for (int row = 0; row < ROAD_ROWS; ++row)
    for (int c = 0; c < ROAD_COLUMNS; ++c) road_buffer[row * ROAD_COLUMNS + c] = EVERY_FIFTH_ROW[row % 5];
}

void hold_key(int key, bool down) { key_table[key] = static_cast<uint8_t>(KEY_TABLE_INIT[key] | (down ? 0x80 : 0)); }

void start_run() {
  run.checkpoint_reached = 0;
  run_begin(run);
  hold_key(KEY_UP, true);
}

void BM_SimulationFrames(benchmark::State& state) {
  static BenchMachine machine;
  platform::set_backend(&machine);
  reset_program_state();
  platform::install_tick_handler(timer_handler);
  run = {};
  run.road_no = 1;
  build_road();
  start_run();
  int64_t frames = 0, runs = 0;
  for (auto _ : state) {
    // Jump now and then; the assist steers the landings over the gaps.
    hold_key(KEY_SPACE, (frames & 15) == 0);
    int16_t outcome = run_frame_unshown(run, sample_run_input(run));
    ++frames;
    if (outcome != RUN_GOES_ON) {
      // The start of a run waits 25 units of virtual time: not a frame.
      state.PauseTiming();
      ++runs;
      build_road();
      start_run();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(run.ship_z);
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_SimulationFrames);

}  // namespace
