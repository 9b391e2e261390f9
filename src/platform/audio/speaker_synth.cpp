#include "platform/audio/speaker_synth.h"

#include <cmath>

#include "platform/platform.h"

namespace platform {
namespace {

// The band-limited impulse that spreads each edge over TAPS samples, in PHASES
// sub-sample positions. Every phase sums to exactly KERNEL_SUM, so the
// integrated wave returns to its exact level after each edge and never drifts.
constexpr int PHASES = 64;
constexpr int TAPS = 16;
constexpr int KERNEL_SUM = 1 << 15;

struct Kernel {
  int32_t tap[PHASES][TAPS];
  Kernel() {
    const double pi = 3.14159265358979323846;
    const double cutoff = 0.90;  // of the Nyquist frequency
    for (int p = 0; p < PHASES; ++p) {
      double f = static_cast<double>(p) / PHASES;
      double v[TAPS];
      double sum = 0.0;
      for (int j = 0; j < TAPS; ++j) {
        double x = j - f - (TAPS / 2 - 1);  // distance from the edge in samples
        double s = x == 0.0 ? 1.0 : std::sin(pi * cutoff * x) / (pi * cutoff * x);
        double w = (x + TAPS / 2) / TAPS;  // 0..1 across the window
        double blackman = 0.42 - 0.5 * std::cos(2 * pi * w) + 0.08 * std::cos(4 * pi * w);
        v[j] = s * (w <= 0.0 || w >= 1.0 ? 0.0 : blackman);
        sum += v[j];
      }
      int32_t total = 0;
      int biggest = 0;
      for (int j = 0; j < TAPS; ++j) {
        tap[p][j] = static_cast<int32_t>(std::lround(v[j] / sum * KERNEL_SUM));
        total += tap[p][j];
        if (tap[p][j] > tap[p][biggest]) biggest = j;
      }
      tap[p][biggest] += KERNEL_SUM - total;
    }
  }
};

const Kernel& kernel() {
  static const Kernel k;
  return k;
}

constexpr double PI = 3.14159265358979323846;
constexpr double HIGH_PASS_HZ = 100.0;
constexpr double LOW_PASS_HZ = 5000.0;
constexpr double FADE_SECONDS = 0.001;
// Peak of the square at full volume, leaving room for the high-pass overshoot.
constexpr double FULL_SCALE = 0.42 * 32767.0;

// Rounds to the nearest integer, ties to even, as lrint does in the default
// rounding mode, without a library call: adding 1.5 * 2^52 leaves no bits
// below the point. Exact for |v| < 2^51.
inline int round_to_even(double v) {
  constexpr double SHIFT = 6755399441055744.0;
  return static_cast<int>((v + SHIFT) - SHIFT);
}

uint32_t pack(uint16_t divisor, bool gate) { return divisor | (gate ? 0x10000u : 0u); }

}  // namespace

SpeakerSynth::SpeakerSynth(int sample_rate) : rate_(sample_rate) {
  kernel();
  pit_step_ = nominal_pit_step();
  gain_step_ = 1.0 / (FADE_SECONDS * rate_);
  double dt = 1.0 / rate_;
  double rc = 1.0 / (2 * PI * HIGH_PASS_HZ);
  hp_a_ = rc / (rc + dt);
  // Second-order Butterworth low-pass.
  double w0 = 2 * PI * LOW_PASS_HZ / rate_;
  double alpha = std::sin(w0) / (2 * std::sqrt(0.5));
  double c = std::cos(w0);
  double a0 = 1 + alpha;
  lp_b0_ = (1 - c) / 2 / a0;
  lp_b1_ = (1 - c) / a0;
  lp_b2_ = (1 - c) / 2 / a0;
  lp_a1_ = -2 * c / a0;
  lp_a2_ = (1 - alpha) / a0;
  integral_ = static_cast<int64_t>(level_) * KERNEL_SUM;
}

double SpeakerSynth::nominal_pit_step() const { return static_cast<double>(PIT_HZ) / rate_; }

void SpeakerSynth::change(uint64_t pit_time, uint16_t divisor, bool gate) {
  latest_.store(pack(divisor, gate), std::memory_order_relaxed);
  uint32_t w = write_.load(std::memory_order_relaxed);
  uint32_t r = read_.load(std::memory_order_acquire);
  if (w - r == QUEUE) {  // the renderer is not running: it catches up from latest_
    overflow_.store(true, std::memory_order_release);
    return;
  }
  queue_[w % QUEUE] = Change{pit_time, divisor, gate};
  write_.store(w + 1, std::memory_order_release);
}

void SpeakerSynth::apply(uint16_t divisor, bool gate) {
  double period = divisor == 0 ? 65536.0 : divisor;
  // Keep the position within the period, so the wave's level does not jump.
  phase_ = phase_ / period_ * period;
  period_ = period;
  gate_ = gate;
  running_ = period_ > 2.2 * pit_step_;
}

void SpeakerSynth::add_step(int64_t sample, double frac, int delta) {
  int p = static_cast<int>(frac * PHASES);
  if (p >= PHASES) p = PHASES - 1;
  const int32_t* k = kernel().tap[p];
  for (int j = 0; j < TAPS; ++j) ring_[(sample + j) & (RING - 1)] += static_cast<int64_t>(delta) * k[j];
}

// Runs the square wave from fraction `from` to `to` of the current sample,
// placing each edge at its exact position.
void SpeakerSynth::run_oscillator(double from, double to) {
  if (!running_ || to <= from) return;
  double remaining = (to - from) * pit_step_;
  double pos = from;
  double half = period_ / 2;
  for (;;) {
    double edge = phase_ < half ? half : period_;
    double until = edge - phase_;
    if (until > remaining) {
      phase_ += remaining;
      return;
    }
    remaining -= until;
    pos += until / pit_step_;
    phase_ = edge >= period_ ? 0.0 : edge;
    level_ = -level_;
    add_step(sample_, pos < 1.0 ? pos : 0.999999, 2 * level_);
  }
}

void SpeakerSynth::render(int16_t* out, int count, double pit_start, double pit_step) {
  pit_step_ = pit_step;
  running_ = period_ > 2.2 * pit_step_;
  double amplitude = FULL_SCALE * volume_.load(std::memory_order_relaxed) / 100.0;
  // The changes handed in before this call; later ones wait for the next, so
  // the samples cost no atomic operation each.
  uint32_t r = read_.load(std::memory_order_relaxed);
  const uint32_t w = write_.load(std::memory_order_acquire);
  bool caught_up = false;
  // A block at a time: first the wave (queue, edges, fade), then the filters
  // in a loop without calls, so their chain stays in registers.
  constexpr int BLOCK = 256;
  double wave[BLOCK];
  for (int done = 0; done < count; done += BLOCK) {
    const int n = count - done < BLOCK ? count - done : BLOCK;
    // The wave's running values in locals; they go back to the members
    // around each call that uses them (a change, an edge).
    double phase = phase_, gain = gain_;
    int64_t integral = integral_;
    for (int k = 0; k < n; ++k) {
      double t = pit_start + (done + k) * pit_step;
      double at = 0.0;
      // Changes due within this sample, at their own fraction of it.
      while (r != w) {
        const Change& c = queue_[r % QUEUE];
        double frac = (static_cast<double>(c.pit_time) - t) / pit_step;
        if (frac >= 1.0) break;
        phase_ = phase;
        if (frac > at) {
          run_oscillator(at, frac);
          at = frac;
        }
        apply(c.divisor, c.gate);
        phase = phase_;
        ++r;
      }
      // Once the queue is drained, the state handed in while it was full.
      if (r == w && !caught_up) {
        caught_up = true;
        if (overflow_.load(std::memory_order_relaxed) && overflow_.exchange(false, std::memory_order_acq_rel)) {
          uint32_t s = latest_.load(std::memory_order_relaxed);
          phase_ = phase;
          apply(static_cast<uint16_t>(s & 0xffff), (s & 0x10000u) != 0);
          phase = phase_;
        }
      }
      // Most samples hold no edge: the phase just moves on, without the call.
      if (running_ && at < 1.0) {
        double remaining = (1.0 - at) * pit_step_;
        double edge = phase < period_ / 2 ? period_ / 2 : period_;
        if (edge - phase > remaining) {
          phase += remaining;
        } else {
          phase_ = phase;
          run_oscillator(at, 1.0);
          phase = phase_;
        }
      }

      int64_t& slot = ring_[sample_ & (RING - 1)];
      integral += slot;
      slot = 0;
      ++sample_;

      double target = gate_ && running_ ? 1.0 : 0.0;
      if (gain < target) gain = std::fmin(target, gain + gain_step_);
      if (gain > target) gain = std::fmax(target, gain - gain_step_);
      wave[k] = gain * static_cast<double>(integral) / KERNEL_SUM;
    }
    phase_ = phase, gain_ = gain, integral_ = integral;

    double hp_in = hp_prev_in_, hp_out = hp_prev_out_;
    double x1 = lp_x1_, x2 = lp_x2_, y1 = lp_y1_, y2 = lp_y2_;
    const double hp_a = hp_a_, b0 = lp_b0_, b1 = lp_b1_, b2 = lp_b2_, a1 = lp_a1_, a2 = lp_a2_;
    int16_t* o = out + done;
    for (int k = 0; k < n; ++k) {
      double x = wave[k];
      double hp = hp_a * (hp_out + x - hp_in);
      hp_in = x;
      hp_out = hp;
      double lp = b0 * hp + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = hp;
      y2 = y1;
      y1 = lp;
      double v = lp * amplitude;
      if (v > 32767.0) v = 32767.0;
      if (v < -32768.0) v = -32768.0;
      o[k] = static_cast<int16_t>(round_to_even(v));
    }
    hp_prev_in_ = hp_in, hp_prev_out_ = hp_out;
    lp_x1_ = x1, lp_x2_ = x2, lp_y1_ = y1, lp_y2_ = y2;
  }
  read_.store(r, std::memory_order_release);
}

}  // namespace platform
