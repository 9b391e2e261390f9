#include "platform/audio/speaker_synth.h"

namespace platform {
namespace {

// The band-limited impulse that spreads each edge over TAPS samples, in PHASES
// sub-sample positions: a Blackman-windowed sinc cut off at 0.9 of the
// Nyquist frequency, written out by tools/speaker_kernel.py. Every phase sums
// to exactly KERNEL_SUM, so the integrated wave returns to its exact level
// after each edge and never drifts.
constexpr int PHASES = 64;
constexpr int TAPS = 16;
constexpr int KERNEL_SUM = 1 << 15;
constexpr int KERNEL_SHIFT = 15;
constexpr int32_t KERNEL[PHASES][TAPS] = {
    {18, -110, 359, -843, 1561, -2371, 3025, 29490, 3025, -2371, 1561, -843, 359, -110, 18, 0},
    {18, -109, 353, -820, 1492, -2199, 2566, 29481, 3495, -2543, 1628, -866, 364, -110, 18, 0},
    {17, -108, 347, -795, 1421, -2025, 2117, 29452, 3974, -2714, 1693, -887, 369, -111, 18, 0},
    {17, -107, 340, -769, 1349, -1852, 1679, 29400, 4463, -2883, 1757, -906, 373, -111, 18, 0},
    {17, -105, 332, -742, 1276, -1679, 1252, 29332, 4960, -3051, 1818, -925, 376, -110, 17, 0},
    {17, -104, 324, -715, 1202, -1507, 837, 29242, 5467, -3215, 1876, -941, 378, -110, 17, 0},
    {16, -102, 315, -686, 1128, -1335, 434, 29131, 5981, -3378, 1932, -956, 380, -109, 17, 0},
    {16, -100, 306, -657, 1052, -1165, 43, 29003, 6502, -3537, 1986, -970, 381, -108, 16, 0},
    {16, -98, 297, -627, 977, -997, -336, 28853, 7031, -3693, 2036, -982, 381, -106, 16, 0},
    {15, -95, 287, -597, 900, -830, -702, 28688, 7565, -3845, 2083, -991, 380, -105, 15, 0},
    {15, -93, 277, -566, 824, -665, -1055, 28499, 8106, -3992, 2127, -999, 378, -103, 15, 0},
    {14, -90, 267, -535, 748, -503, -1395, 28293, 8652, -4135, 2167, -1005, 376, -100, 14, 0},
    {14, -87, 256, -503, 672, -343, -1721, 28067, 9203, -4273, 2204, -1009, 372, -97, 13, 0},
    {13, -85, 245, -471, 597, -187, -2034, 27825, 9759, -4405, 2237, -1011, 367, -94, 12, 0},
    {13, -82, 234, -439, 522, -34, -2334, 27565, 10317, -4531, 2266, -1011, 362, -91, 11, 0},
    {12, -79, 223, -407, 447, 116, -2619, 27287, 10879, -4652, 2291, -1008, 355, -87, 10, 0},
    {12, -76, 211, -375, 374, 262, -2891, 26992, 11444, -4765, 2311, -1004, 348, -83, 8, 0},
    {11, -73, 200, -343, 301, 405, -3149, 26678, 12010, -4871, 2328, -997, 339, -78, 7, 0},
    {10, -69, 188, -311, 229, 543, -3394, 26350, 12577, -4970, 2339, -987, 330, -73, 6, 0},
    {10, -66, 177, -279, 159, 677, -3624, 26005, 13145, -5061, 2346, -976, 319, -68, 4, 0},
    {9, -63, 165, -248, 90, 807, -3840, 25646, 13712, -5144, 2348, -962, 308, -62, 2, 0},
    {9, -60, 153, -217, 22, 932, -4042, 25268, 14279, -5218, 2346, -945, 295, -56, 1, 1},
    {8, -56, 142, -186, -44, 1052, -4231, 24877, 14845, -5283, 2338, -926, 282, -50, -1, 1},
    {8, -53, 130, -156, -108, 1167, -4405, 24473, 15409, -5339, 2325, -905, 267, -43, -3, 1},
    {7, -50, 119, -126, -171, 1277, -4566, 24057, 15970, -5386, 2307, -881, 251, -36, -5, 1},
    {7, -47, 107, -96, -232, 1382, -4713, 23625, 16527, -5422, 2284, -854, 235, -28, -8, 1},
    {6, -44, 96, -68, -291, 1482, -4846, 23182, 17081, -5448, 2255, -825, 217, -21, -10, 2},
    {6, -40, 85, -39, -348, 1577, -4966, 22723, 17630, -5463, 2221, -794, 198, -12, -12, 2},
    {5, -37, 74, -12, -403, 1666, -5072, 22257, 18174, -5467, 2182, -760, 178, -4, -15, 2},
    {5, -34, 64, 15, -456, 1750, -5165, 21777, 18711, -5460, 2137, -724, 158, 5, -17, 2},
    {4, -31, 53, 41, -506, 1828, -5246, 21289, 19243, -5441, 2086, -685, 136, 14, -20, 3},
    {4, -28, 43, 66, -554, 1901, -5313, 20790, 19767, -5411, 2030, -644, 114, 23, -23, 3},
    {3, -25, 33, 90, -600, 1968, -5368, 20283, 20283, -5368, 1968, -600, 90, 33, -25, 3},
    {3, -23, 23, 114, -644, 2030, -5411, 19767, 20790, -5313, 1901, -554, 66, 43, -28, 4},
    {3, -20, 14, 136, -685, 2086, -5441, 19243, 21289, -5246, 1828, -506, 41, 53, -31, 4},
    {2, -17, 5, 158, -724, 2137, -5460, 18711, 21777, -5165, 1750, -456, 15, 64, -34, 5},
    {2, -15, -4, 178, -760, 2182, -5467, 18174, 22257, -5072, 1666, -403, -12, 74, -37, 5},
    {2, -12, -12, 198, -794, 2221, -5463, 17630, 22723, -4966, 1577, -348, -39, 85, -40, 6},
    {2, -10, -21, 217, -825, 2255, -5448, 17081, 23182, -4846, 1482, -291, -68, 96, -44, 6},
    {1, -8, -28, 235, -854, 2284, -5422, 16527, 23625, -4713, 1382, -232, -96, 107, -47, 7},
    {1, -5, -36, 251, -881, 2307, -5386, 15970, 24057, -4566, 1277, -171, -126, 119, -50, 7},
    {1, -3, -43, 267, -905, 2325, -5339, 15409, 24473, -4405, 1167, -108, -156, 130, -53, 8},
    {1, -1, -50, 282, -926, 2338, -5283, 14845, 24877, -4231, 1052, -44, -186, 142, -56, 8},
    {1, 1, -56, 295, -945, 2346, -5218, 14279, 25268, -4042, 932, 22, -217, 153, -60, 9},
    {0, 2, -62, 308, -962, 2348, -5144, 13712, 25646, -3840, 807, 90, -248, 165, -63, 9},
    {0, 4, -68, 319, -976, 2346, -5061, 13145, 26005, -3624, 677, 159, -279, 177, -66, 10},
    {0, 6, -73, 330, -987, 2339, -4970, 12577, 26350, -3394, 543, 229, -311, 188, -69, 10},
    {0, 7, -78, 339, -997, 2328, -4871, 12010, 26678, -3149, 405, 301, -343, 200, -73, 11},
    {0, 8, -83, 348, -1004, 2311, -4765, 11444, 26992, -2891, 262, 374, -375, 211, -76, 12},
    {0, 10, -87, 355, -1008, 2291, -4652, 10879, 27287, -2619, 116, 447, -407, 223, -79, 12},
    {0, 11, -91, 362, -1011, 2266, -4531, 10317, 27565, -2334, -34, 522, -439, 234, -82, 13},
    {0, 12, -94, 367, -1011, 2237, -4405, 9759, 27825, -2034, -187, 597, -471, 245, -85, 13},
    {0, 13, -97, 372, -1009, 2204, -4273, 9203, 28067, -1721, -343, 672, -503, 256, -87, 14},
    {0, 14, -100, 376, -1005, 2167, -4135, 8652, 28293, -1395, -503, 748, -535, 267, -90, 14},
    {0, 15, -103, 378, -999, 2127, -3992, 8106, 28499, -1055, -665, 824, -566, 277, -93, 15},
    {0, 15, -105, 380, -991, 2083, -3845, 7565, 28688, -702, -830, 900, -597, 287, -95, 15},
    {0, 16, -106, 381, -982, 2036, -3693, 7031, 28853, -336, -997, 977, -627, 297, -98, 16},
    {0, 16, -108, 381, -970, 1986, -3537, 6502, 29003, 43, -1165, 1052, -657, 306, -100, 16},
    {0, 17, -109, 380, -956, 1932, -3378, 5981, 29131, 434, -1335, 1128, -686, 315, -102, 16},
    {0, 17, -110, 378, -941, 1876, -3215, 5467, 29242, 837, -1507, 1202, -715, 324, -104, 17},
    {0, 17, -110, 376, -925, 1818, -3051, 4960, 29332, 1252, -1679, 1276, -742, 332, -105, 17},
    {0, 18, -111, 373, -906, 1757, -2883, 4463, 29400, 1679, -1852, 1349, -769, 340, -107, 17},
    {0, 18, -111, 369, -887, 1693, -2714, 3974, 29452, 2117, -2025, 1421, -795, 347, -108, 17},
    {0, 18, -110, 364, -866, 1628, -2543, 3495, 29481, 2566, -2199, 1492, -820, 353, -109, 18},
};

constexpr bool rows_sum_to_one() {
  for (const auto& row : KERNEL) {
    int32_t sum = 0;
    for (int32_t tap : row) sum += tap;
    if (sum != KERNEL_SUM) return false;
  }
  return true;
}
static_assert(rows_sum_to_one(), "a kernel row that does not sum to KERNEL_SUM drifts the wave");

constexpr int HIGH_PASS_HZ = 100;
constexpr int LOW_PASS_HZ = 5000;
constexpr int FADE_PER_SECOND = 1000;  // the gate fades over 1 ms
// Peak of the square at full volume, leaving room for the high-pass
// overshoot: 0.42 of full scale, in hundredths.
constexpr int64_t FULL_SCALE_HUNDREDTHS = 1376214;

// Fixed-point scales: signals, filter coefficients and gain, and the
// arithmetic that makes the coefficients.
constexpr int SIGNAL_SHIFT = 24;
constexpr int COEF_SHIFT = 30;
constexpr int64_t COEF_ONE = int64_t{1} << COEF_SHIFT;
constexpr int TRIG_SHIFT = 28;
constexpr int64_t TRIG_ONE = int64_t{1} << TRIG_SHIFT;
constexpr int64_t PI_Q40 = 3454217652358;     // pi * 2^40
constexpr int64_t SQRT_HALF_Q30 = 759250125;  // sqrt(1/2) * 2^30

// v / 2^shift, to the nearest whole number, halves upward (>> of a negative
// number is arithmetic).
constexpr int64_t round_shift(int64_t v, int shift) { return (v + (int64_t{1} << (shift - 1))) >> shift; }
// n / d for d > 0, to the nearest whole number, halves away from zero.
constexpr int64_t div_round(int64_t n, int64_t d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); }

// sin and cos of x (radians scaled by TRIG_ONE, |x| <= 3) by their series,
// summed until the terms vanish. Terms stay below 5 * TRIG_ONE, so their
// products with x^2 stay far inside 64 bits.
void sin_cos(int64_t x, int64_t& s, int64_t& c) {
  const int64_t x2 = round_shift(x * x, TRIG_SHIFT);
  s = 0;
  for (int64_t term = x, k = 1; term != 0; k += 2) {
    s += term;
    term = -div_round(round_shift(term * x2, TRIG_SHIFT), (k + 1) * (k + 2));
  }
  c = 0;
  for (int64_t term = TRIG_ONE, k = 0; term != 0; k += 2) {
    c += term;
    term = -div_round(round_shift(term * x2, TRIG_SHIFT), (k + 1) * (k + 2));
  }
}

uint32_t pack(uint16_t divisor, bool gate) { return divisor | (gate ? 0x10000u : 0u); }

}  // namespace

SpeakerSynth::SpeakerSynth(int sample_rate) : rate_(sample_rate) {
  const int64_t rate = rate_;
  period_ = int64_t{divisor_} * rate;
  gain_step_ = div_round(COEF_ONE * FADE_PER_SECOND, rate);
  // One-pole high-pass: a = rc / (rc + dt) = 1 - w / (rate + w), w = 2 pi f.
  const int64_t w_q20 = div_round(2 * HIGH_PASS_HZ * PI_Q40, int64_t{1} << 20);
  hp_a_ = COEF_ONE - div_round(w_q20 * COEF_ONE, (rate << 20) + w_q20);
  // Second-order Butterworth low-pass, its corner kept below the Nyquist
  // frequency for low rates.
  int64_t w0 = div_round(2 * LOW_PASS_HZ * PI_Q40, rate << (40 - TRIG_SHIFT));
  const int64_t w0_max = div_round(9 * PI_Q40, int64_t{10} << (40 - TRIG_SHIFT));
  if (w0 > w0_max) w0 = w0_max;
  int64_t sin_w0 = 0, cos_w0 = 0;
  sin_cos(w0, sin_w0, cos_w0);
  const int64_t alpha = round_shift(sin_w0 * SQRT_HALF_Q30, COEF_SHIFT);  // sin(w0) / (2 sqrt(1/2))
  const int64_t a0 = TRIG_ONE + alpha;
  lp_b0_ = div_round((TRIG_ONE - cos_w0) * (COEF_ONE / 2), a0);
  lp_b1_ = div_round((TRIG_ONE - cos_w0) * COEF_ONE, a0);
  lp_b2_ = lp_b0_;
  lp_a1_ = div_round(-2 * cos_w0 * COEF_ONE, a0);
  lp_a2_ = div_round((TRIG_ONE - alpha) * COEF_ONE, a0);
  integral_ = int64_t{level_} * KERNEL_SUM;
}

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
  const uint32_t d = divisor == 0 ? 65536u : divisor;
  // Keep the position within the period, so the wave's level does not jump;
  // rounded to the nearest unit, so that many changes do not drag the phase
  // back. phase_ < 65536 * rate, so the product stays far inside 64 bits.
  phase_ = (phase_ * d + divisor_ / 2) / divisor_;
  if (phase_ >= int64_t{d} * rate_) phase_ = int64_t{d} * rate_ - 1;
  divisor_ = d;
  period_ = int64_t{d} * rate_;
  gate_ = gate;
  running_ = 5 * period_ > 11 * step_;  // period above 2.2 samples
}

// An edge `offset` time units into the current sample.
void SpeakerSynth::add_step(int64_t offset, int delta) {
  int64_t p = offset * PHASES / step_;
  if (p >= PHASES) p = PHASES - 1;
  const int32_t* k = KERNEL[p];
  for (int j = 0; j < TAPS; ++j) ring_[(sample_ + j) & (RING - 1)] += int64_t{delta} * k[j];
}

// Runs the square wave from `from` to `to` time units into the current
// sample, placing each edge at its exact position.
void SpeakerSynth::run_oscillator(int64_t from, int64_t to) {
  if (!running_ || to <= from) return;
  int64_t remaining = to - from;
  int64_t pos = from;
  const int64_t half = period_ / 2;
  for (;;) {
    const int64_t edge = phase_ < half ? half : period_;
    const int64_t until = edge - phase_;
    if (until > remaining) {
      phase_ += remaining;
      return;
    }
    remaining -= until;
    pos += until;
    phase_ = edge >= period_ ? 0 : edge;
    level_ = -level_;
    add_step(pos, 2 * level_);
  }
}

void SpeakerSynth::render(int16_t* out, int count, int64_t start, int64_t step) {
  step_ = step;
  running_ = 5 * period_ > 11 * step_;
  int64_t volume = volume_.load(std::memory_order_relaxed);
  volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
  // The output scale: the signal's peak (1 << SIGNAL_SHIFT) times this,
  // shifted down by SIGNAL_SHIFT + 16, gives the sample.
  const int64_t amplitude = div_round(FULL_SCALE_HUNDREDTHS * volume * 65536, 100 * 100);
  const int64_t rate = rate_;
  // The changes handed in before this call; later ones wait for the next, so
  // the samples cost no atomic operation each.
  uint32_t r = read_.load(std::memory_order_relaxed);
  const uint32_t w = write_.load(std::memory_order_acquire);
  bool caught_up = false;
  // A block at a time: first the wave (queue, edges, fade), then the filters
  // in a loop without calls, so their chain stays in registers.
  constexpr int BLOCK = 256;
  int64_t wave[BLOCK];
  for (int done = 0; done < count; done += BLOCK) {
    const int n = count - done < BLOCK ? count - done : BLOCK;
    // The wave's running values in locals; they go back to the members
    // around each call that uses them (a change, an edge).
    int64_t phase = phase_, gain = gain_;
    int64_t integral = integral_;
    for (int k = 0; k < n; ++k) {
      const int64_t t = start + (done + k) * step;
      int64_t at = 0;  // time units into this sample
      // Changes due within this sample, at their own place in it.
      while (r != w) {
        const Change& c = queue_[r % QUEUE];
        const int64_t offset = static_cast<int64_t>(c.pit_time) * rate - t;
        if (offset >= step) break;
        phase_ = phase;
        if (offset > at) {
          run_oscillator(at, offset);
          at = offset;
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
      if (running_) {
        const int64_t remaining = step - at;
        const int64_t edge = phase < period_ / 2 ? period_ / 2 : period_;
        if (edge - phase > remaining) {
          phase += remaining;
        } else {
          phase_ = phase;
          run_oscillator(at, step);
          phase = phase_;
        }
      }

      int64_t& slot = ring_[sample_ & (RING - 1)];
      integral += slot;
      slot = 0;
      ++sample_;

      const int64_t target = gate_ && running_ ? COEF_ONE : 0;
      if (gain < target) gain = gain + gain_step_ < target ? gain + gain_step_ : target;
      if (gain > target) gain = gain - gain_step_ > target ? gain - gain_step_ : target;
      // |integral| stays near KERNEL_SUM (the kernel's ripple on top), so
      // the product is below 2^47.
      wave[k] = round_shift(gain * integral, COEF_SHIFT + KERNEL_SHIFT - SIGNAL_SHIFT);
    }
    phase_ = phase, gain_ = gain, integral_ = integral;

    // The signals stay within a few times 1 << SIGNAL_SHIFT (the high-pass
    // at most doubles an edge), the coefficients below 2 << COEF_SHIFT: each
    // product is below 2^58 and their sum inside 64 bits.
    int64_t hp_in = hp_prev_in_, hp_out = hp_prev_out_;
    int64_t x1 = lp_x1_, x2 = lp_x2_, y1 = lp_y1_, y2 = lp_y2_;
    const int64_t hp_a = hp_a_, b0 = lp_b0_, b1 = lp_b1_, b2 = lp_b2_, a1 = lp_a1_, a2 = lp_a2_;
    int16_t* o = out + done;
    for (int k = 0; k < n; ++k) {
      const int64_t x = wave[k];
      const int64_t hp = round_shift(hp_a * (hp_out + x - hp_in), COEF_SHIFT);
      hp_in = x;
      hp_out = hp;
      const int64_t lp = round_shift(b0 * hp + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2, COEF_SHIFT);
      x2 = x1;
      x1 = hp;
      y2 = y1;
      y1 = lp;
      int64_t v = round_shift(lp * amplitude, SIGNAL_SHIFT + 16);
      if (v > 32767) v = 32767;
      if (v < -32768) v = -32768;
      o[k] = static_cast<int16_t>(v);
    }
    hp_prev_in_ = hp_in, hp_prev_out_ = hp_out;
    lp_x1_ = x1, lp_x2_ = x2, lp_y1_ = y1, lp_y2_ = y2;
  }
  read_.store(r, std::memory_order_release);
}

}  // namespace platform
