/*
 * Renders a square wave sample by sample from queued speaker changes. change appends to a ring
 * buffer, and render takes entries off its head as their time comes, so they must arrive in time
 * order.
 */
#include "platform/speaker_synth.h"

#include "platform/platform.h"

namespace platform {

SpeakerSynth::SpeakerSynth(int sample_rate) : rate_(sample_rate) {}

void SpeakerSynth::change(uint64_t pit_time, uint16_t divisor, bool gate) {
  if (count_ == QUEUE) {  // never expected: apply the oldest change at once
    divisor_ = queue_[head_].divisor;
    gate_ = queue_[head_].gate;
    head_ = (head_ + 1) % QUEUE;
    --count_;
  }
  queue_[(head_ + count_) % QUEUE] = Change{pit_time, divisor, gate};
  ++count_;
}

void SpeakerSynth::render(int16_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    // Apply every change due at or before this sample.
    uint64_t pit_now = (sample_ * PIT_HZ) / static_cast<uint64_t>(rate_);
    while (count_ > 0 && queue_[head_].pit_time <= pit_now) {
      divisor_ = queue_[head_].divisor;
      gate_ = queue_[head_].gate;
      head_ = (head_ + 1) % QUEUE;
      --count_;
    }
    // A divisor of 0 counts as 65536, the timer's longest period.
    double freq = static_cast<double>(PIT_HZ) / (divisor_ == 0 ? 65536.0 : divisor_);
    int16_t v = 0;
    // Tones at or above half the sample rate are silent, as samples cannot carry them.
    if (gate_ && freq < rate_ / 2.0) {
      phase_ += freq / rate_;
      if (phase_ >= 1.0) phase_ -= static_cast<int>(phase_);
      int amp = 8000 * volume_ / 100;
      v = static_cast<int16_t>(phase_ < 0.5 ? amp : -amp);
    }
    out[i] = v;
    ++sample_;
  }
}

}  // namespace platform
