// What one second of speaker sound costs: the synthesiser playing the engine
// cycle (a new divisor every second tick, rendered tick by tick as the
// recorder and the page do), beside a plain square wave through the same two
// filters, the least a speaker model can do. Each iteration is one second of
// sound at 44,100 Hz, so the time per iteration is the cost per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/audio/speaker_synth.h"
#include "platform/platform.h"

namespace {

constexpr int RATE = 44100;
constexpr uint64_t TICKS_PER_SECOND = 146;
constexpr uint16_t ENGINE[4] = {5000, 4500, 4000, 7500};

// Samples up to the start of `tick`, on the recorder's clock.
uint64_t samples_before(uint64_t tick) { return tick * platform::PIT_COUNTS_PER_TICK * RATE / platform::PIT_HZ; }

void BM_SpeakerSynth(benchmark::State& state) {
  platform::SpeakerSynth synth(RATE);
  int16_t buffer[1024];
  uint64_t tick = 0, samples = 0;
  for (auto _ : state) {
    for (uint64_t end = tick + TICKS_PER_SECOND; tick < end; ++tick) {
      if (tick % 2 == 0)
        synth.change(tick * platform::PIT_COUNTS_PER_TICK, ENGINE[(tick / 2) % 4], (tick / 2) % 64 != 63);
      uint64_t target = samples_before(tick + 1);
      int n = static_cast<int>(target - samples);
      synth.render(buffer, n, platform::SpeakerSynth::sample_time(samples), platform::SpeakerSynth::SAMPLE_STEP);
      samples = target;
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(samples));
}
BENCHMARK(BM_SpeakerSynth)->Unit(benchmark::kMillisecond);

// A naive square wave (no band-limiting, no fade) through a one-pole
// high-pass near 100 Hz and a second-order low-pass near 5 kHz.
void BM_FilteredSquare(benchmark::State& state) {
  const double pi = 3.14159265358979323846;
  double dt = 1.0 / RATE, rc = 1.0 / (2 * pi * 100.0), hp_a = rc / (rc + dt);
  double w0 = 2 * pi * 5000.0 / RATE, alpha = std::sin(w0) / (2 * std::sqrt(0.5)), c = std::cos(w0);
  double a0 = 1 + alpha, b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  double hp_in = 0, hp_out = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0, phase = 0;
  const double pit_step = static_cast<double>(platform::PIT_HZ) / RATE;
  int16_t buffer[1024];
  uint64_t tick = 0, samples = 0;
  for (auto _ : state) {
    for (uint64_t end = tick + TICKS_PER_SECOND; tick < end; ++tick) {
      double period = ENGINE[(tick / 2) % 4];
      bool gate = (tick / 2) % 64 != 63;
      uint64_t target = samples_before(tick + 1);
      int n = static_cast<int>(target - samples);
      for (int i = 0; i < n; ++i) {
        phase += pit_step;
        if (phase >= period) phase -= period;
        double x = gate ? (phase < period / 2 ? 1.0 : -1.0) : 0.0;
        double hp = hp_a * (hp_out + x - hp_in);
        hp_in = x;
        hp_out = hp;
        double lp = b0 * hp + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = hp, y2 = y1, y1 = lp;
        // rounded as the synthesiser rounds, ties to even
        double v = lp * 0.42 * 0.6 * 32767.0;
        buffer[i] = static_cast<int16_t>(static_cast<int>((v + 6755399441055744.0) - 6755399441055744.0));
      }
      samples = target;
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(samples));
}
BENCHMARK(BM_FilteredSquare)->Unit(benchmark::kMillisecond);

}  // namespace
