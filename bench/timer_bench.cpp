// The tick handler runs 145.65 times a second beside the game; this measures
// what one tick costs with the engine cycle and a tune playing.
#include <benchmark/benchmark.h>

#include "app/options.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

void BM_TimerTick(benchmark::State& state) {
  static platform::Options options;
  static platform::Backend* backend = platform::make_headless_backend(options);
  platform::set_backend(backend);
  engine_tones(5000, 4500, 4000, 7500);
  if (state.range(0) != 0) play_tune(1);
  for (auto _ : state) timer_handler();
  play_tune(0);
}
BENCHMARK(BM_TimerTick)->Arg(0)->Arg(1);

}  // namespace
