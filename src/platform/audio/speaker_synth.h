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
// Changes are timestamped in timer-input counts so that they land at their
// own sample, not at a buffer boundary. change() may be called from one
// producer thread while render() runs on another (the audio callback): the
// queue between them is lock-free. Used by the window's audio callback and by
// the headless --audio recording alike.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sample_rate);
  // The speaker state from time `pit_time` (timer-input counts) on. Times must
  // not decrease.
  void change(uint64_t pit_time, uint16_t divisor, bool gate);
  // Renders `count` samples; sample i lies at timer-input time
  // pit_start + i * pit_step. Changes due inside a sample take effect at their
  // fraction of it.
  void render(int16_t* out, int count, double pit_start, double pit_step);
  void set_volume(int percent) { volume_.store(percent, std::memory_order_relaxed); }
  int sample_rate() const { return rate_; }

  // Timer-input counts per output sample at this rate.
  double nominal_pit_step() const;

 private:
  struct Change {
    uint64_t pit_time;
    uint16_t divisor;
    bool gate;
  };
  void apply(uint16_t divisor, bool gate);
  void run_oscillator(double from, double to);
  void add_step(int64_t sample, double frac, int delta);

  static constexpr uint32_t QUEUE = 4096;
  Change queue_[QUEUE];
  std::atomic<uint32_t> write_{0};
  std::atomic<uint32_t> read_{0};
  // The last state handed in, for when the queue overflowed.
  std::atomic<uint32_t> latest_{0};
  std::atomic<bool> overflow_{false};

  int rate_;
  double pit_step_ = 1.0;
  std::atomic<int> volume_{60};

  // oscillator: position within the period in timer-input counts
  double period_ = 65536.0;
  double phase_ = 0.0;
  bool running_ = false;  // the tone is within the audible range
  bool gate_ = false;
  int level_ = 1;  // +1 first half of the period, -1 second half

  // band-limited steps: deltas spread by the kernel, then integrated
  static constexpr int RING = 64;
  int64_t ring_[RING] = {};
  int64_t integral_ = 0;
  int64_t sample_ = 0;  // samples rendered so far

  // gate fade
  double gain_ = 0.0;
  double gain_step_;

  // small-speaker filters
  double hp_a_, hp_prev_in_ = 0.0, hp_prev_out_ = 0.0;
  double lp_b0_, lp_b1_, lp_b2_, lp_a1_, lp_a2_;
  double lp_x1_ = 0.0, lp_x2_ = 0.0, lp_y1_ = 0.0, lp_y2_ = 0.0;
};

}  // namespace platform
