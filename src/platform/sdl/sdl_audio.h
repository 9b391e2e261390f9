// The SDL audio path: the speaker synthesiser in the audio callback.
//
// Speaker changes are stamped in timer-input counts of the tick clock. The
// callback maps its own sample clock onto that clock, a fixed latency behind
// the present (so every change of a tick is known before its samples are
// made), and slews the mapping to follow the drift between the sound card's
// clock and the steady clock. The callback never waits for the game.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "platform/audio/speaker_synth.h"

namespace platform {

class SdlAudio {
 public:
  // `clock_start_ns`: steady-clock nanoseconds of tick 0 (shared with the
  // tick clock). False when there is no usable device: the game runs silent.
  bool open(int volume, const std::atomic<int64_t>* clock_start_ns);
  void close();
  // A device went away: if it was ours, go on silently.
  void device_removed(SDL_AudioDeviceID id);
  void speaker_changed(uint64_t pit_time, uint16_t divisor, bool gate);
  bool active() const { return device_ != 0; }
  void set_volume(int percent) {
    if (synth_ != nullptr) synth_->set_volume(percent);
  }
  // From a speaker change to the sound leaving the device, in milliseconds.
  double latency_ms() const { return latency_ms_; }

 private:
  static void callback(void* self, Uint8* stream, int len);
  void fill(int16_t* out, int count);

  SDL_AudioDeviceID device_ = 0;
  SpeakerSynth* synth_ = nullptr;
  const std::atomic<int64_t>* clock_start_ns_ = nullptr;
  // Times in the synthesiser's units (timer-input counts times the rate).
  int64_t rate_ = 0;
  int64_t lag_ = 0;       // how far behind the present the callback renders
  int64_t position_ = 0;  // time of the next sample
  bool started_ = false;
  double latency_ms_ = 0.0;
};

}  // namespace platform
