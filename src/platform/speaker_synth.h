// The PC speaker as a sound source: a square wave of PIT_HZ / divisor while
// the gate is on. Changes are timestamped in timer-input counts so that they
// land at their own sample, not at a buffer boundary. Used by the window's
// audio callback and by the headless --audio recording alike.
#pragma once

#include <cstdint>

namespace platform {

class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sample_rate);
  // The speaker state from time `pit_time` (timer-input counts) on. Times must
  // not decrease.
  void change(uint64_t pit_time, uint16_t divisor, bool gate);
  // Renders `count` samples that start at the synth's current sample; changes
  // up to the end of the span are applied at their own sample position.
  void render(int16_t* out, int count);
  uint64_t sample_position() const { return sample_; }
  void set_volume(int percent) { volume_ = percent; }

 private:
  struct Change {
    uint64_t pit_time;
    uint16_t divisor;
    bool gate;
  };
  static constexpr int QUEUE = 1024;
  Change queue_[QUEUE];
  int head_ = 0;
  int count_ = 0;
  int rate_;
  uint64_t sample_ = 0;
  // current state
  uint16_t divisor_ = 0;
  bool gate_ = false;
  double phase_ = 0.0;  // 0..1 within the square wave's period
  int volume_ = 60;
};

}  // namespace platform
