// The PC speaker as a sound source: a square wave of PIT_HZ / divisor while
// the gate is on, as a small speaker would give it.
//
// Edges are band-limited (placed at their exact sub-sample time), so high
// tones do not alias into whistles; the phase runs on while the divisor stays
// the same; gate changes fade over a millisecond, so they do not click; a
// high-pass near 100 Hz (which also removes DC) and a low-pass near 5 kHz give
// the small speaker's colour. Tones above the audible range, divisor 2 among
// them, are silent.
//
// Everything is computed in whole numbers (fixed point with explicit
// rounding), so every compiler, optimisation and processor makes the same
// samples. Times are in timer-input counts times the sample rate: a
// timer-input count is `rate` of these units and a sample is PIT_HZ of them,
// so both the changes' times and the samples' times are whole.
//
// Changes are timestamped in timer-input counts so that they land at their
// own sample, not at a buffer boundary. change() may be called from one
// producer thread while render() runs on another (the audio callback): the
// queue between them is lock-free. Used by the window's audio callback, the
// page and the headless --audio recording alike.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

namespace platform {

class SpeakerSynth {
 public:
  // One sample at the nominal rate, in the synthesiser's time units.
  static constexpr int64_t SAMPLE_STEP = PIT_HZ;
  // The time of sample `s` of a recording that starts at timer-input count 0.
  static constexpr int64_t sample_time(uint64_t s) { return static_cast<int64_t>(s) * SAMPLE_STEP; }

  explicit SpeakerSynth(int sample_rate);
  // The speaker state from time `pit_time` (timer-input counts) on. Times must
  // not decrease.
  void change(uint64_t pit_time, uint16_t divisor, bool gate);
  // Renders `count` samples; sample i lies at time start + i * step (in
  // timer-input counts times the sample rate; `step` is SAMPLE_STEP, or near
  // it for a caller that follows another clock). Changes due inside a sample
  // take effect at their fraction of it.
  void render(int16_t* out, int count, int64_t start, int64_t step);
  // 0 to 100.
  void set_volume(int percent) { volume_.store(percent, std::memory_order_relaxed); }
  int sample_rate() const { return rate_; }

 private:
  struct Change {
    uint64_t pit_time;
    uint16_t divisor;
    bool gate;
  };
  void apply(uint16_t divisor, bool gate);
  void run_oscillator(int64_t from, int64_t to);
  void add_step(int64_t offset, int delta);

  static constexpr uint32_t QUEUE = 4096;
  Change queue_[QUEUE];
  std::atomic<uint32_t> write_{0};
  std::atomic<uint32_t> read_{0};
  // The last state handed in, for when the queue overflowed.
  std::atomic<uint32_t> latest_{0};
  std::atomic<bool> overflow_{false};

  int rate_;
  int64_t step_ = SAMPLE_STEP;  // of the render() under way
  std::atomic<int> volume_{60};

  // oscillator: position within the period, in time units
  uint32_t divisor_ = 65536;
  int64_t period_;
  int64_t phase_ = 0;
  bool running_ = false;  // the tone is within the audible range
  bool gate_ = false;
  int level_ = 1;  // +1 first half of the period, -1 second half

  // band-limited steps: deltas spread by the kernel, then integrated
  static constexpr int RING = 64;
  int64_t ring_[RING] = {};
  int64_t integral_ = 0;
  int64_t sample_ = 0;  // samples rendered so far

  // gate fade, 1 << 30 is full
  int64_t gain_ = 0;
  int64_t gain_step_;

  // small-speaker filters: coefficients with 1 << 30 as one, signals with
  // 1 << 24 as the square's peak
  int64_t hp_a_, hp_prev_in_ = 0, hp_prev_out_ = 0;
  int64_t lp_b0_, lp_b1_, lp_b2_, lp_a1_, lp_a2_;
  int64_t lp_x1_ = 0, lp_x2_ = 0, lp_y1_ = 0, lp_y2_ = 0;
};

}  // namespace platform
